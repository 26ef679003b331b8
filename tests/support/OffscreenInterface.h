#pragma once
// Game pages drawn by the real renderer offscreen: the start-up the game's GL tests share.
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/UiModule.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/TweensManager.h"
#include "tests/support/OffscreenGl.h"

#include <glm/glm.hpp>

#include <cstdlib>

namespace TestSupport {

// An offscreen GL runtime with the render, interface and presentation types registered and the store
// open over the build's assets ($ES_ASSET_DIR) with the render and interface loaders. Register what
// else the page needs, then InstallSystems(). When this goes, the scene is cleared before the store closes,
// as the game shuts down, so nothing in the scene outlives the assets it draws.
class OffscreenInterface {
public:
    OffscreenInterface(int width, int height) : runtime(OffscreenGlOptions(width, height))
    {
        auto& types = Engine::TypeRegistry::Instance();
        Engine::RegisterRenderTypes(types);
        Engine::RegisterUiTypes(types);
        Vellox::RegisterPresentationTypes(types);
        Engine::Resources& opened = Engine::Resources::Open(std::getenv("ES_ASSET_DIR"));
        Engine::RegisterRenderLoaders(opened);
        Engine::RegisterUiLoaders(opened);
        store = &opened;
    }
    ~OffscreenInterface()
    {
        runtime.GetScene().Clear();
        Engine::Resources::Close();
    }
    OffscreenInterface(const OffscreenInterface&) = delete;
    OffscreenInterface& operator=(const OffscreenInterface&) = delete;

    // The tweens, the interface and the renderer, in the game's order; returns the renderer.
    Engine::RenderSystem& InstallSystems()
    {
        Vellox::Managers::TweensManager::Install(runtime);
        Engine::InstallUi(runtime);
        return Engine::RenderSystem::Install(runtime);
    }

    Engine::Runtime runtime;
    Engine::Resources* store = nullptr;
};

// How far apart two colours are (RGB, alpha ignored).
inline float ColourDistance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

} // namespace TestSupport
