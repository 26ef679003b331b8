/*
 * Refreshes the progress bar from the player's progress on each Update event while the page is
 * subscribed.
 */
#include "game/interface/Game.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/FrameworkEvents.h"
#include "game/racers/CharactersManager.h"

namespace Vellox::Application::Screens {

void Game::Fields(Engine::FieldVisitor& visitor)
{
    Screen::Fields(visitor);
    visitor.Field("progressImage", progressImage);
}

void Game::Subscribe()
{
    Screen::Subscribe();
    // The flag pairs one Add with one Remove, so a repeated Subscribe does not stack a second
    // handler and a repeated Unsubscribe does nothing more here.
    if (listening_) return;
    Vellox::Events::Update.Add<&Game::OnUpdate>(this);
    listening_ = true;
}

void Game::Unsubscribe()
{
    Screen::Unsubscribe();
    if (!listening_) return;
    Vellox::Events::Update.Remove<&Game::OnUpdate>(this);
    listening_ = false;
}

void Game::OnUpdate()
{
    if (progressImage) progressImage->SetProgress(Managers::CharactersManager::GetPlayerProgress());
}

} // namespace Vellox::Application::Screens
