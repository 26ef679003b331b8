#pragma once
#include "game/core/Delegate.h"
#include "game/core/TypeNames.h"
#include "game/core/UIState.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

    // Screens and popups by state name, for the parts that cannot name the screen classes. A
    // machine that offers only linking (a test's) reports the operation it lacks.
    virtual void ChangeScreen(std::string_view screenName) { Unsupported("ChangeScreen", screenName); }
    virtual void ShowPopup(std::string_view popupName) { Unsupported("ShowPopup", popupName); }
    // A popup asked for from outside the interface's flow (a platform kit): it may open later, in turn.
    virtual void RequestPopup(std::string_view popupName) { ShowPopup(popupName); }
    virtual void ClosePopup() { Unsupported("ClosePopup", {}); }
    virtual void CloseAllPopups() { Unsupported("CloseAllPopups", {}); }
    virtual void CloseScreen() { Unsupported("CloseScreen", {}); }
    virtual void BackToPreviousScreen() { Unsupported("BackToPreviousScreen", {}); }
    // The screen or popup state of that name, to hang enter and exit handlers on.
    virtual StateMachines::UIState& GetUIState(std::string_view stateName) { Unsupported("GetUIState", stateName); }
    // The current screen state's name ("" before the first screen).
    virtual std::string_view CurrentScreenName() const { return {}; }
    virtual std::vector<std::string> GetScreenNames() const { return {}; }
    virtual std::vector<std::string> GetPopupNames() const { return {}; }
    // Runs the current state's update handlers; called once per frame.
    virtual void Update() {}

    template <class T> void ChangeScreen() { ChangeScreen(TypeNames::ShortName<T>()); }
    template <class T> void ShowPopup() { ShowPopup(TypeNames::ShortName<T>()); }

private:
    [[noreturn]] static void Unsupported(const char* operation, std::string_view argument)
    {
        throw std::logic_error(std::string("This interface state machine does not offer ") + operation +
                               (argument.empty() ? "" : " (" + std::string(argument) + ")"));
    }
};

} // namespace Vellox::Presentations
