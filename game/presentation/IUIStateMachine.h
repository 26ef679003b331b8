#pragma once
#include "game/core/Delegate.h"

#include <string_view>

namespace Vellox::Presentations {

class Presentation;

// What the game's screens, popups and panels need of the interface state machine.
class IUIStateMachine {
public:
    // Announces each transition: (next screen name, next popup name or "null").
    using StateChanging = Delegate<std::string_view, std::string_view>;

    virtual ~IUIStateMachine() = default;
    // Links the presentation to the state named after its class: entering shows it, leaving hides it.
    virtual void LinkToState(Presentation& presentation) = 0;
    virtual StateChanging& stateChanging() = 0;
};

} // namespace Vellox::Presentations
