#pragma once
#include "game/core/State.h"

namespace Vellox::Presentations {
class Presentation;
}

namespace Vellox::StateMachines {

// The base of the interface states: a screen or popup state with its linked presentation.
class UIState : public State {
public:
    Presentations::Presentation* screen = nullptr;

    virtual void CloseState()
    {
        if (machine()) machine()->BackToPreviousState();
    }
};

} // namespace Vellox::StateMachines
