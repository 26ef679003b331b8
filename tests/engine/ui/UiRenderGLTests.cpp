// The interface through the real renderer on the software GL: orientation and texture coordinates end to end.
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

namespace {

Engine::SceneObject& Quarter(Engine::Scene& scene, Engine::SceneObject& canvas, const char* name, glm::vec2 anchorMin)
{
    auto& o = scene.CreateObject(name, &canvas);
    auto& rect = o.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMin + glm::vec2(0.5f));
    rect.SetSizeDelta({0, 0});
    return o;
}

TEST(UiRenderGLTest, QuadsLandWhereTheCanvasPutsThemWithTexturesUpright)
{
    Engine::Runtime runtime(TestSupport::OffscreenGlOptions(270, 480));
    ASSERT_TRUE(runtime.HasGraphics());
    Engine::InstallUi(runtime);
    Engine::RenderSystem& renderer = Engine::RenderSystem::Install(runtime);

    auto& scene = runtime.GetScene();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    // Bottom-left: plain red. Top-right: a 2 x 2 texture, green bottom-left texel, blue top-right one.
    Quarter(scene, canvas, "red", {0, 0}).AddComponent<Engine::Image>().SetColor({1, 0, 0, 1});
    const std::vector<std::uint8_t> texels = {0,   255, 0,   255, 255, 255, 255, 255,  // bottom row
                                              255, 255, 255, 255, 0,   0,   255, 255}; // top row
    Engine::Texture texture("quad", 2, 2, texels);
    texture.SetFilter(Engine::TextureFilter::Point);
    Engine::Sprite sprite("quad", &texture, {0, 0, 2, 2});
    Quarter(scene, canvas, "textured", {0.5f, 0.5f}).AddComponent<Engine::Image>().SetSprite(&sprite);
    // Bottom-right: a large white letter.
    auto& label = Quarter(scene, canvas, "label", {0.5f, 0}).AddComponent<Engine::Text>();
    label.SetText("H");
    label.SetFontSize(400);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);

    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.LastStats().uiDrawCalls, 3u);

    const glm::vec4 red = renderer.PixelAt(30, 30);
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g, 0.05f);
    const glm::vec4 green = renderer.PixelAt(150, 260);
    EXPECT_GT(green.g, 0.95f);
    EXPECT_LT(green.r, 0.05f);
    const glm::vec4 blue = renderer.PixelAt(260, 470);
    EXPECT_GT(blue.b, 0.95f);
    EXPECT_LT(blue.g, 0.05f);
    const glm::vec4 empty = renderer.PixelAt(30, 450); // top-left quarter: nothing drawn
    EXPECT_LT(empty.r + empty.g + empty.b, 0.05f);

    // The letter: some full-white pixels and some dark ones inside its quarter.
    float brightest = 0.0f, darkest = 3.0f;
    for (int y = 10; y < 230; y += 4)
        for (int x = 145; x < 260; x += 4) {
            const glm::vec4 p = renderer.PixelAt(x, y);
            brightest = std::max(brightest, p.r + p.g + p.b);
            darkest = std::min(darkest, p.r + p.g + p.b);
        }
    EXPECT_GT(brightest, 2.9f);
    EXPECT_LT(darkest, 0.1f);
}

// A 270 x 480 offscreen window (a quarter of the reference canvas) with an installed interface.
struct UiPixels {
    Engine::Runtime runtime{TestSupport::OffscreenGlOptions(270, 480)};
    Engine::RenderSystem* renderer = nullptr;
    Engine::SceneObject* canvas = nullptr;

    UiPixels()
    {
        Engine::InstallUi(runtime);
        renderer = &Engine::RenderSystem::Install(runtime);
        canvas = &runtime.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    // A centred element of `size` canvas units (the window shows them at a quarter).
    Engine::SceneObject& Element(const char* name, glm::vec2 size)
    {
        auto& o = runtime.GetScene().CreateObject(name, canvas);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        return o;
    }
    // Drawn pixels (anything not black) inside and outside the window box [x0, x1) x [y0, y1).
    std::pair<int, int> LitPixels(int x0, int y0, int x1, int y1)
    {
        int inside = 0, outside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) {
                const glm::vec4 p = renderer->PixelAt(x, y);
                if (p.r + p.g + p.b < 0.1f) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside) += 1;
            }
        return {inside, outside};
    }
};

TEST(UiRenderGLTest, AFilledImageAtHalfCoversHalfItsRectangle)
{
    for (Engine::FillMethod method : {Engine::FillMethod::Horizontal, Engine::FillMethod::Vertical}) {
        SCOPED_TRACE(method == Engine::FillMethod::Horizontal ? "horizontal" : "vertical");
        UiPixels ui;
        ASSERT_TRUE(ui.runtime.HasGraphics());
        // 400 x 400 canvas units: a 100 x 100 pixel square in the middle of the window.
        auto& image = ui.Element("bar", {400, 400}).AddComponent<Engine::Image>();
        image.SetColor({1, 1, 1, 1});
        image.SetType(Engine::ImageType::Filled);
        image.SetFillMethod(method);
        image.SetFillAmount(0.5f);
        ui.runtime.Step(1.0f / 60.0f);
        const auto [inside, outside] = ui.LitPixels(85, 190, 185, 290);
        EXPECT_EQ(outside, 0);
        EXPECT_NEAR(inside, 100 * 50, 100 * 2);
        // The filled half starts at the origin side: left, or bottom.
        const glm::vec4 filled =
            method == Engine::FillMethod::Horizontal ? ui.renderer->PixelAt(100, 240) : ui.renderer->PixelAt(135, 200);
        const glm::vec4 unfilled =
            method == Engine::FillMethod::Horizontal ? ui.renderer->PixelAt(170, 240) : ui.renderer->PixelAt(135, 280);
        EXPECT_GT(filled.r, 0.95f);
        EXPECT_LT(unfilled.r, 0.05f);
    }
}

TEST(UiRenderGLTest, TextPixelsStayInsideTheLabelRectangle)
{
    UiPixels ui;
    ASSERT_TRUE(ui.runtime.HasGraphics());
    // 800 x 200 canvas units: 200 x 50 pixels in the middle of the window.
    auto& label = ui.Element("label", {800, 200}).AddComponent<Engine::Text>();
    label.SetText("Score 1250");
    label.SetFontSize(120);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    ui.runtime.Step(1.0f / 60.0f);
    const auto [inside, outside] = ui.LitPixels(35, 215, 235, 265);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

} // namespace

TEST(UiRenderGLTest, AGlyphAddedAfterTheAtlasWasUploadedIsDrawnToo)
{
    UiPixels ui;
    ASSERT_TRUE(ui.runtime.HasGraphics());
    // Two labels side by side, 100 x 50 pixels each; the right one gets its glyph only on the second frame.
    auto& left = ui.Element("left", {400, 200}).AddComponent<Engine::Text>();
    left.GetRectTransform()->SetAnchoredPosition({-200, 0});
    left.SetText("H");
    left.SetFontSize(160);
    left.SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto& right = ui.Element("right", {400, 200}).AddComponent<Engine::Text>();
    right.GetRectTransform()->SetAnchoredPosition({200, 0});
    right.SetFontSize(160);
    right.SetAlignment(Engine::TextAnchor::MiddleCenter);
    ui.runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(ui.LitPixels(135, 215, 235, 265).first, 0);
    right.SetText("K");
    ui.runtime.Step(1.0f / 60.0f);
    EXPECT_GT(ui.LitPixels(35, 215, 135, 265).first, 100) << "the first glyph is still there";
    EXPECT_GT(ui.LitPixels(135, 215, 235, 265).first, 100) << "the new glyph was uploaded";
}

TEST(UiRenderGLTest, ANewGlyphUploadsOnlyItsOwnRegionOfTheAtlas)
{
    UiPixels ui;
    ASSERT_TRUE(ui.runtime.HasGraphics());
    auto& label = ui.Element("label", {400, 200}).AddComponent<Engine::Text>();
    label.SetFontSize(172); // a size no other test here draws at: its glyphs are new to the atlas
    label.SetText("H");
    ui.runtime.Step(1.0f / 60.0f);
    const Engine::Font& font = Engine::Font::Default();
    ASSERT_EQ(font.AtlasTexture().Format(), Engine::TextureFormat::Alpha8);
    // However the first frame went up, from now on the page is on the GPU.
    ui.runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(ui.renderer->LastBackendStats().textureUploads, 0u) << "nothing new, nothing uploaded";

    label.SetText("HQ");
    ui.runtime.Step(1.0f / 60.0f);
    const Engine::BackendStats& s = ui.renderer->LastBackendStats();
    EXPECT_EQ(s.textureUploads, 1u);
    EXPECT_GT(s.texelsUploaded, 0u);
    // A 43-pixel glyph is some 30 x 35 texels, not the page's million.
    EXPECT_LT(s.texelsUploaded, 3000u) << "only the new glyph's region went up";
}
