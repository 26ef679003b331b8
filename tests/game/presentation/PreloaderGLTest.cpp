// The shipped preloader drawn by the real renderer on the software GL.
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/UiModule.h"
#include "game/core/Launcher.h"
#include "game/presentation/Preloader.h"
#include "game/presentation/PresentationTypes.h"
#include "game/presentation/TweensManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using Vellox::Directors::Director;

void Nothing() {}

float Distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

TEST(PreloaderGLTest, DrawsTheBackgroundTitleAndBar)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = true;
    options.width = 270;
    options.height = 480;
    Engine::Runtime runtime(options);
    ASSERT_TRUE(runtime.HasGraphics());
    auto& types = Engine::TypeRegistry::Instance();
    Engine::RegisterRenderTypes(types);
    Engine::RegisterUiTypes(types);
    Vellox::RegisterPresentationTypes(types);
    Engine::Resources& store = Engine::Resources::Open(std::getenv("ES_ASSET_DIR"));
    Engine::RegisterRenderLoaders(store);
    Engine::RegisterUiLoaders(store);
    // Long enough a start-up that the preloader is still up when the frame is drawn.
    Vellox::Launcher::Install(runtime, std::vector<Director::InitializationType>(
                                           100, Director::InitializationType{"Entry", Director::InitializationLog::WithLog, &Nothing}));
    Vellox::Managers::TweensManager::Install(runtime);
    Engine::InstallUi(runtime);
    Engine::RenderSystem& renderer = Engine::RenderSystem::Install(runtime);
    Engine::Instantiate(*store.Load<Engine::Prefab>("Scenes/preloader"), runtime.GetScene());
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);

    const glm::vec4 background{0x2B / 255.0f, 0x3A / 255.0f, 0x67 / 255.0f, 1.0f};
    const glm::vec4 fill{1.0f, 0xC5 / 255.0f, 0x3D / 255.0f, 1.0f};
    EXPECT_LT(Distance(renderer.PixelAt(5, 5), background), 0.02f);
    EXPECT_LT(Distance(renderer.PixelAt(265, 475), background), 0.02f);
    // The bar sits below the middle: its fill starts at its left end, the rest is the dark track.
    EXPECT_LT(Distance(renderer.PixelAt(80, 210), fill), 0.25f);
    EXPECT_GT(Distance(renderer.PixelAt(180, 210), fill), 0.5f);
    EXPECT_GT(Distance(renderer.PixelAt(180, 210), background), 0.01f);
    // The title above the middle: white letters on the background.
    float brightest = 0.0f;
    for (int y = 290; y < 320; ++y)
        for (int x = 20; x < 250; x += 2) brightest = std::max(brightest, renderer.PixelAt(x, y).g);
    EXPECT_GT(brightest, 0.95f);
    Engine::Resources::Close();
}

} // namespace
