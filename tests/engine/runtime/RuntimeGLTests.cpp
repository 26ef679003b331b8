// An offscreen run that changes shape partway, as a window turned on its side: the renderer, the
// read-back and the canvas all follow the runtime's drawable size from the next frame on.
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

bool Red(const glm::vec4& p) { return p.r > 0.95f && p.g < 0.05f && p.b < 0.05f; }

std::pair<int, int> Shape(const Engine::Runtime& runtime)
{
    int w = 0, h = 0;
    runtime.DrawableSize(w, h);
    return {w, h};
}

TEST(RuntimeGL, AnOffscreenRunSwitchesBetweenShapesThatFitItsSurface)
{
    Engine::RuntimeOptions options = TestSupport::OffscreenGlOptions(54, 96);
    options.surfaceWidth = options.surfaceHeight = 96;
    Engine::Runtime runtime(options);
    ASSERT_TRUE(runtime.HasGraphics());
    Engine::InstallUi(runtime);
    Engine::RenderSystem& renderer = Engine::RenderSystem::Install(runtime);
    // The canvas's bottom-right quarter in red, on black.
    auto& scene = runtime.GetScene();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& quarter = scene.CreateObject("quarter", &canvas);
    auto& rect = quarter.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {1.0f, 0.5f});
    rect.SetSizeDelta({0, 0});
    quarter.AddComponent<Engine::Image>().SetColor({1, 0, 0, 1});

    EXPECT_EQ(Shape(runtime), std::pair(54, 96));
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(Red(renderer.PixelAt(30, 10)));
    EXPECT_FALSE(Red(renderer.PixelAt(20, 10)));
    EXPECT_THROW(renderer.PixelAt(60, 10), std::out_of_range);

    ASSERT_TRUE(runtime.SetDrawableSize(96, 54));
    EXPECT_EQ(Shape(runtime), std::pair(96, 54));
    runtime.Step(1.0f / 60.0f);
    // The frame is the new shape and the canvas was laid out again for it: the quarter moved right.
    EXPECT_TRUE(Red(renderer.PixelAt(90, 10)));
    EXPECT_TRUE(Red(renderer.PixelAt(50, 10)));
    EXPECT_FALSE(Red(renderer.PixelAt(40, 10)));
    EXPECT_FALSE(Red(renderer.PixelAt(90, 30)));
    EXPECT_THROW(renderer.PixelAt(10, 60), std::out_of_range);

    // A shape the surface cannot hold is refused and changes nothing.
    for (const auto& [tooWide, tooHigh] : {std::pair{97, 54}, std::pair{54, 97}, std::pair{0, 54}, std::pair{54, -1}}) {
        EXPECT_FALSE(runtime.SetDrawableSize(tooWide, tooHigh)) << tooWide << "x" << tooHigh;
        EXPECT_EQ(Shape(runtime), std::pair(96, 54));
    }

    ASSERT_TRUE(runtime.SetDrawableSize(54, 96));
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(Red(renderer.PixelAt(30, 10)));
    EXPECT_FALSE(Red(renderer.PixelAt(20, 10)));
    EXPECT_FALSE(Red(renderer.PixelAt(30, 60)));
}

TEST(RuntimeGL, WithoutALargerSurfaceAnOffscreenRunKeepsItsShape)
{
    Engine::Runtime runtime(TestSupport::OffscreenGlOptions(54, 96));
    ASSERT_TRUE(runtime.HasGraphics());
    EXPECT_FALSE(runtime.SetDrawableSize(96, 54));
    EXPECT_TRUE(runtime.SetDrawableSize(54, 50)) << "a smaller part of the surface fits";
    EXPECT_EQ(Shape(runtime), std::pair(54, 50));
}

} // namespace
