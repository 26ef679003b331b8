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
// Pages named as held keep the screen until the player answers them: a request for another page made
// meanwhile waits in a small queue and opens, in order, once the held page is gone.
class BaseUIStateMachine : public StateMachines::StateMachine<StateMachines::UIState>,
                           public Presentations::IUIStateMachine {
public:
    static constexpr std::string_view noPopupName = "null";
    static constexpr std::size_t popupsStackCapacity = 6;

    std::vector<std::string> screenNames;
    std::vector<std::string> popupNames;
    // The open popup states, bottom first.
    std::vector<StateMachines::UIState*> popupsStack;
    // The list popupsStack trades its room with when every popup closes at once.
    std::vector<StateMachines::UIState*> closingPopups_;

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
    // Runs the current state's update handlers, then opens the first waiting page if it may.
    void Update() override;
    // Asks for a popup from outside the interface's own flow: it opens on a later frame, in turn,
    // unless that popup has opened by then.
    void RequestPopup(std::string_view popupName) override;

    // Names a page that, once open, keeps the screen until it is answered (hidden or left).
    void HoldUntilAnswered(std::string_view stateName);
    // The held page that is open now, or nullptr.
    StateMachines::UIState* HeldPage() const;
    // The names of the pages waiting for the screen, first first.
    std::vector<std::string> WaitingPages() const;

    // Puts `state` under its class name, replacing a state of that name or adding it.
    void OverrideState(std::unique_ptr<StateMachines::UIState> state);
    // The popup state on top of the stack, or nullptr.
    StateMachines::UIState* TopPopup() const { return popupsStack.empty() ? nullptr : popupsStack.back(); }

protected:
    // Registers a plain state for every screen and popup name, then the machine's own states over them.
    BaseUIStateMachine(std::string className, std::vector<std::string> screens, std::vector<std::string> popups,
                       std::vector<std::unique_ptr<StateMachines::UIState>> ownStates);

    void Announce(std::string_view screen, std::string_view popup) { stateChanging_.Invoke(screen, popup); }

    // The operations themselves, past the queue.
    void SwitchScreen(std::string_view screenName);
    void OpenPopup(std::string_view popupName);
    // The game's flow (a change of the global state) has moved on already: its screen comes at once,
    // and screens still waiting, asked for over the page it left, are dropped (popups keep their turn).
    void FollowFlow(std::string_view screenName);

private:
    struct Link {
        BaseUIStateMachine* machine;
        Presentations::Presentation* presentation;
    };
    struct Request {
        std::string name;
        bool popup;
        int notBeforeFrame;
    };
    static void ShowLinked(Link* link);
    static void LeaveLinked(Link* link);
    bool MustWait() const;
    bool IsOpen(std::string_view name) const;
    void Enqueue(std::string_view name, bool popup, int delayFrames);
    void Served(std::string_view name);

    StateChanging stateChanging_;
    std::vector<std::unique_ptr<StateMachines::UIState>> overrides_;
    std::vector<std::unique_ptr<Link>> links_;
    std::vector<std::string> held_;
    std::vector<Request> waiting_;
    int frame_ = 0;
    // Set while one screen replaces another: the pages it closes go at once, never drawn under it.
    bool replacing_ = false;
};

} // namespace Vellox::Controllers
