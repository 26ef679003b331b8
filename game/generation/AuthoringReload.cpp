/*
 * Polls the reload key on each Update event and, when it is pressed, reloads in two passes: all
 * files are checked, then settings, colour schemes, and blocks and levels are applied in that
 * order. An exception from either pass is logged and ends the reload before the game state is
 * touched. After a success the level starts afresh through Menu.
 */
#include "game/generation/AuthoringReload.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/DataAsset.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/StatesManager.h"
#include "game/generation/AssetReload.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/DataManager.h"

#include <exception>
#include <string>

namespace Vellox::Application::Managers {

void AuthoringReload::Initialize()
{
    // A second subscription would call OnUpdate twice a frame and so reload twice for one key
    // press.
    if (initialized) return;
    initialized = true;
    Vellox::Events::Update += Event<>::Subscriber::Free(&AuthoringReload::OnUpdate);
}

void AuthoringReload::OnUpdate()
{
    if (Engine::Input::ReloadPressedThisFrame()) Reload();
}

void AuthoringReload::Reload()
{
    try {
        Engine::Resources& store = Engine::Resources::Instance();
        // Every file is checked before any is applied: one bad value keeps all of the old data.
        for (std::string_view folder : {std::string_view("Settings"), ColorSchemesManager::schemesFolder,
                                        DataManager::blocksFolder, DataManager::levelsFolder})
            for (const std::string& path : store.List(folder, ".asset")) Generation::AssetReload::Check(path);
        // Still ahead of the first write, so an exception from here also leaves the loaded data as
        // it was.
        DataManager::CheckFolders();
        for (const std::string& path : store.List("Settings", ".asset"))
            if (Engine::DataAsset* asset = store.LoadAsset(path)) Generation::AssetReload::ReadAgain(*asset);
        ColorSchemesManager::Reload();
        DataManager::Reload();
    } catch (const std::exception& e) {
        // A half-edited file must not end the session: the author fixes it and presses F5 again.
        Engine::Log::Error("Reload failed: {}", e.what());
        return;
    }
    Engine::Log::Info("Settings, colour schemes, blocks and levels reloaded");
    auto& states = StatesManager::globalStateMachine();
    // A game already in Menu has no state to change to, so the reset is requested directly.
    if (states.IsState<Controllers::GameStateMachine::Menu>())
        Vellox::Events::RequestReset();
    else
        states.ChangeState("Menu");
}

} // namespace Vellox::Application::Managers
