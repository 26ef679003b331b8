/*
 * Registers the game's states with the base machine and ties the level reset to Menu, so a change
 * to that state is enough to request one.
 */
#include "game/flow/GameStateMachine.h"

#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Controllers {

GameStateMachine::GameStateMachine()
    : BaseGameStateMachine("GameStateMachine",
                           StateMachines::States<StateMachines::GameState, Countdown, Finish, Game, Menu, Tutorial>())
{
}

void GameStateMachine::Menu::OnEnter(StateMachines::State* previousState)
{
    GameState::OnEnter(previousState);
    Vellox::Events::RequestReset();
}

} // namespace Vellox::Application::Controllers
