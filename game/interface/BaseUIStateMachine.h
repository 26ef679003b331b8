#pragma once
#include "game/core/StateMachine.h"
#include "game/core/UIState.h"
#include "game/presentation/IUIStateMachine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vellox::Controllers {

// The interface state machine: one state per screen and popup class, named after the class.
// Screens replace one another through ordinary switches (with history); popups stack above the
// current screen without changing it. Every transition is announced as (screen, popup or "null").
class BaseUIStateMachine : public StateMachines::StateMachine<StateMachines::UIState>,
                           public Presentations::IUIStateMachine {
public:
    static constexpr std::string_view noPopupName = "null";
    static constexpr std::size_t popupsStackCapacity = 6;

    std::vector<std::string> screenNames;
    std::vector<std::string> popupNames;
    // The open popup states, bottom first.
    std::vector<StateMachines::UIState*> popupsStack;

    using IUIStateMachine::ChangeScreen;
    using IUIStateMachine::ShowPopup;

    // --- IUIStateMachine
    void LinkToState(Presentations::Presentation& presentation) override;
    StateChanging& stateChanging() override { return stateChanging_; }
    void ChangeScreen(std::string_view screenName) override;
    void ShowPopup(std::string_view popupName) override;
    void ClosePopup() override;
    void CloseAllPopups() override;
    void CloseScreen() override;
    void BackToPreviousScreen() override;
    StateMachines::UIState& GetUIState(std::string_view stateName) override { return GetState(stateName); }
    std::string_view CurrentScreenName() const override { return currentStateName; }
    std::vector<std::string> GetScreenNames() const override { return screenNames; }
    std::vector<std::string> GetPopupNames() const override { return popupNames; }
    void Update() override { StateMachine::Update(); }

    // Puts `state` under its class name, replacing a state of that name or adding it.
    void OverrideState(std::unique_ptr<StateMachines::UIState> state);
    // The popup state on top of the stack, or nullptr.
    StateMachines::UIState* TopPopup() const { return popupsStack.empty() ? nullptr : popupsStack.back(); }

protected:
    // Registers a plain state for every screen and popup name, then the machine's own states over them.
    BaseUIStateMachine(std::string className, std::vector<std::string> screens, std::vector<std::string> popups,
                       std::vector<std::unique_ptr<StateMachines::UIState>> ownStates);

    void Announce(std::string_view screen, std::string_view popup) { stateChanging_.Invoke(screen, popup); }

private:
    StateChanging stateChanging_;
    std::vector<std::unique_ptr<StateMachines::UIState>> overrides_;
};

} // namespace Vellox::Controllers
