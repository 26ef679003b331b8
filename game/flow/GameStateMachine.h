#pragma once
#include "game/core/BaseGameStateMachine.h"

namespace Vellox::Application::Controllers {

// The global game state machine: Menu → Countdown → Game → Finish → Menu. Tutorial is never entered.
class GameStateMachine : public Vellox::Controllers::BaseGameStateMachine {
public:
    class Countdown : public StateMachines::GameState {};
    class Finish : public StateMachines::GameState {};
    class Game : public StateMachines::GameState {};
    // Entering Menu resets the level after the enter handlers ran.
    class Menu : public StateMachines::GameState {
    public:
        void OnEnter(StateMachines::State* previousState) override;
    };
    class Tutorial : public StateMachines::GameState {};

    GameStateMachine();
};

} // namespace Vellox::Application::Controllers
