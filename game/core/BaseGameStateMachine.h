/*
 * Gives a game state machine three abstract base states, for menu, game and finish, and hands them
 * to the generic machine together with the derived machine's own states.
 */
#pragma once
#include "game/core/GameState.h"
#include "game/core/StateMachine.h"

namespace Vellox::Controllers {

// The base of the global game state machine; its nested bases are abstract and register nothing.
class BaseGameStateMachine : public StateMachines::StateMachine<StateMachines::GameState> {
public:
    class BaseMenu : public StateMachines::GameState {
    public:
        // The pure virtual destructor is what makes the class abstract, as it adds no other pure
        // member.
        ~BaseMenu() override = 0;
    };
    class BaseGame : public StateMachines::GameState {
    public:
        ~BaseGame() override = 0;
    };
    class BaseFinish : public StateMachines::GameState {
    public:
        ~BaseFinish() override = 0;
    };

protected:
    BaseGameStateMachine(std::string className, const StateMachines::StateTypes<StateMachines::GameState>& own)
        : StateMachine(
              std::move(className),
              StateMachines::Concat(own, StateMachines::States<StateMachines::GameState, BaseMenu, BaseGame, BaseFinish>()))
    {
    }
};

// A pure virtual destructor still needs a body, since the destructor of each derived state calls
// it.
inline BaseGameStateMachine::BaseMenu::~BaseMenu() = default;
inline BaseGameStateMachine::BaseGame::~BaseGame() = default;
inline BaseGameStateMachine::BaseFinish::~BaseFinish() = default;

} // namespace Vellox::Controllers
