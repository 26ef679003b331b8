#pragma once
#include "game/core/State.h"

namespace Vellox::StateMachines {

// The base of the global game states.
class GameState : public State {
public:
    virtual void Next() {}
};

} // namespace Vellox::StateMachines
