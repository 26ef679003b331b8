/*
 * Registers the game's component types, installs its launcher, and then loads the first scene's
 * prefab and instantiates it into the runtime's scene.
 */
#include "GameSetup.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/Launcher.h"
#include "game/flow/InitializationTypes.h"
#include "game/presentation/PresentationTypes.h"

namespace App {

namespace {
constexpr const char* kFirstScene = "Scenes/preloader";
}

void InstallGame(Engine::Runtime& runtime)
{
    // Types go in before the load, since prefabs name their components by registered type.
    Vellox::RegisterPresentationTypes(Engine::TypeRegistry::Instance());
    Vellox::Launcher::Install(runtime, Vellox::Application::InitializationTypes());
    const auto& scene = *Engine::Resources::Instance().Load<Engine::Prefab>(kFirstScene);
    Engine::Instantiate(scene, runtime.GetScene());
}

} // namespace App
