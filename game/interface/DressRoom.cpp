/*
 * Lets the player step through the unlocked character skins while the bots are out of sight.
 * Showing the screen hides the bots' renderers, and the start of hiding turns them back on. The
 * arrow buttons select a skin at once through SelectUnlocked, so the select button only has to go
 * back.
 */
#include "game/interface/DressRoom.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/Button.h"
#include "game/progression/CharacterSkin.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/Bot.h"
#include "game/racers/BotsManager.h"

#include <algorithm>

namespace Vellox::Application::Screens {

namespace {
Items::CharacterSkinsGroup& Skins() { return Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>(); }
} // namespace

void DressRoom::Fields(Engine::FieldVisitor& visitor)
{
    Screen::Fields(visitor);
    visitor.Field("switchLeftButton", switchLeftButton);
    visitor.Field("switchRightButton", switchRightButton);
}

void DressRoom::OnStartShowing()
{
    Screen::OnStartShowing();
    HideBots();
    // With one skin or none there is nothing to switch to, so both arrows are turned off.
    const bool several = Skins().unlockedItems.size() > 1;
    for (Vellox::Entities::Button* button : {switchLeftButton, switchRightButton}) {
        if (!button) continue;
        if (several)
            button->Activate();
        else
            button->Deactivate();
    }
}

void DressRoom::OnStartHiding()
{
    Screen::OnStartHiding();
    ShowBots();
}

void DressRoom::HideBots()
{
    // Restores what an earlier call hid, so the list starts empty and holds no renderer twice.
    ShowBots();
    std::vector<Engine::Renderer*> renderers;
    for (Entities::Bot* bot : Managers::BotsManager::GetBots()) {
        if (!bot) continue;
        renderers.clear();
        bot->Object().GetComponentsInChildren(renderers);
        for (Engine::Renderer* renderer : renderers) {
            // Renderers that were off already are not recorded, or ShowBots would wrongly turn
            // them on.
            if (!renderer->Enabled()) continue;
            renderer->SetEnabled(false);
            hiddenBotRenderers_.push_back(renderer);
        }
    }
}

void DressRoom::ShowBots()
{
    // The list holds plain pointers, so the renderers must stay alive until this runs.
    for (Engine::Renderer* renderer : hiddenBotRenderers_) renderer->SetEnabled(true);
    hiddenBotRenderers_.clear();
}

// The step gets the current position and the count, such as (2, 3) for the last of three skins,
// and must return a position below the count because it is used as a subscript.
void DressRoom::SelectUnlocked(int (*step)(int, int))
{
    auto& skins = Skins();
    const auto& unlocked = skins.unlockedItems;
    if (unlocked.empty()) return;
    const auto found = std::find(unlocked.begin(), unlocked.end(), skins.currentItem);
    // A selected skin that is not unlocked counts as the first.
    const int current = found == unlocked.end() ? 0 : static_cast<int>(found - unlocked.begin());
    const int next = step(current, static_cast<int>(unlocked.size()));
    // A position in the unlocked list is not the skin's own index, so it is translated here.
    skins.SelectItem(unlocked[static_cast<std::size_t>(next)]->index);
}

void DressRoom::OnLeftButtonClicked() { SelectUnlocked(&LeftOf); }
void DressRoom::OnRightButtonClicked() { SelectUnlocked(&RightOf); }
void DressRoom::OnSelectButtonClicked() { Managers::StatesManager::uiStateMachine().BackToPreviousScreen(); }

} // namespace Vellox::Application::Screens
