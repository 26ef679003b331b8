// The shipped preloader drawn by the real renderer on the software GL.
#include "engine/resources/Instantiate.h"
#include "game/core/Launcher.h"
#include "game/presentation/Preloader.h"
#include "tests/support/OffscreenInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using TestSupport::ColourDistance;
using Vellox::Directors::Director;

void Nothing() {}

TEST(PreloaderGLTest, DrawsTheBackgroundTitleAndBar)
{
    TestSupport::OffscreenInterface gl(270, 480);
    ASSERT_TRUE(gl.runtime.HasGraphics());
    Engine::Runtime& runtime = gl.runtime;
    // Long enough a start-up that the preloader is still up when the frame is drawn.
    Vellox::Launcher::Install(
        runtime, std::vector<Director::InitializationType>(
                     100, Director::InitializationType{"Entry", Director::InitializationLog::WithLog, &Nothing}));
    Engine::RenderSystem& renderer = gl.InstallSystems();
    Engine::Instantiate(*gl.store->Load<Engine::Prefab>("Scenes/preloader"), runtime.GetScene());
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);

    const glm::vec4 background{0x2B / 255.0f, 0x3A / 255.0f, 0x67 / 255.0f, 1.0f};
    const glm::vec4 fill{1.0f, 0xC5 / 255.0f, 0x3D / 255.0f, 1.0f};
    EXPECT_LT(ColourDistance(renderer.PixelAt(5, 5), background), 0.02f);
    EXPECT_LT(ColourDistance(renderer.PixelAt(265, 475), background), 0.02f);
    // The bar sits below the middle: its fill starts at its left end, the rest is the dark track.
    EXPECT_LT(ColourDistance(renderer.PixelAt(80, 210), fill), 0.25f);
    EXPECT_GT(ColourDistance(renderer.PixelAt(180, 210), fill), 0.5f);
    EXPECT_GT(ColourDistance(renderer.PixelAt(180, 210), background), 0.01f);
    // The title above the middle: white letters on the background.
    float brightest = 0.0f;
    for (int y = 290; y < 320; ++y)
        for (int x = 20; x < 250; x += 2) brightest = std::max(brightest, renderer.PixelAt(x, y).g);
    EXPECT_GT(brightest, 0.95f);
}

} // namespace
