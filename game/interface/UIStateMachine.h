#pragma once
#include "game/interface/BaseUIStateMachine.h"

#include <string_view>

namespace Vellox::Application::Controllers {

class GameStateMachine;

// The game's interface state machine: it follows the global game state, each global state
// selecting its screen when entered; the finish shows the complete or the lose screen.
class UIStateMachine : public Vellox::Controllers::BaseUIStateMachine {
public:
    class DressRoom : public StateMachines::UIState {};
    class NewSkin : public StateMachines::UIState {};
    // No screen bears this name; closing it returns the game to the menu.
    class Finish : public StateMachines::UIState {
    public:
        void CloseState() override;
        GameStateMachine* global = nullptr;
    };

    // Whether the level just played succeeded, asked when the finish is entered.
    using LevelSucceeded = bool (*)();

    UIStateMachine(GameStateMachine& global, LevelSucceeded levelSucceeded);

    // Handlers bound to the global states by their names ("GlobalState" + state + event).
    void GlobalStateMenuEnter();
    void GlobalStateMenuExit() {}
    void GlobalStateMenuUpdate() {}
    void GlobalStateTutorialEnter();
    void GlobalStateTutorialExit() {}
    void GlobalStateTutorialUpdate() {}
    void GlobalStateCountdownEnter();
    void GlobalStateCountdownExit() {}
    void GlobalStateCountdownUpdate() {}
    void GlobalStateGameEnter();
    void GlobalStateGameExit() {}
    void GlobalStateGameUpdate() {}
    void GlobalStateFinishEnter();
    void GlobalStateFinishExit() {}
    void GlobalStateFinishUpdate() {}

    // Binds one handler by its name: "GlobalStateCountdownEnter" → the enter handlers of Countdown.
    // Errors: "Unrecognized prefix in <class>.<handler>", "There is no global state <name>"; an
    // event other than enter, exit or update is only logged and left unbound.
    void BindGlobalStateHandler(std::string_view handlerName, Action::Subscriber handler);
    // Splits a handler name into (state, event): "GlobalStateCountdownEnter" → ("Countdown", "enter").
    // Throws std::invalid_argument naming the class and handler when the prefix is not "GlobalState".
    static std::pair<std::string, std::string> ParseGlobalStateHandler(std::string_view className,
                                                                       std::string_view handlerName);

private:
    GameStateMachine* global_;
    LevelSucceeded levelSucceeded_;
};

} // namespace Vellox::Application::Controllers
