/*
 * Checks the quads that skeletons produce, both for the UI and in the world. The UI graphic writes
 * its vertices through Populate, called directly or while the canvas builds its draw list, and the
 * world renderer hands quads to a recorder through CollectDraws. Sprites come from a finder that
 * the fixture installs in Skeletons; that is static state, so it is removed again with the
 * fixture. Expected corners are worked out from the sample's setup pose.
 */
#include "SampleSkeleton.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"
#include "tests/engine/render/QuadRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using Engine::Sprite;

namespace {

// Hands out made-up sprites by name: 40 × 20 pixels at 100 pixels per unit, pivot at the left middle; "arm-plain"
// is 200 pixels per unit, so half that size.
class DrawFixture : public ::testing::Test {
protected:
    DrawFixture() : data(SkeletonTest::LoadSample()), texture("sheet", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255))
    {
        for (const char* name : {"hand-open", "hand-gloved", "arm-plain"}) {
            const float ppu = std::string(name) == "arm-plain" ? 200.0f : 100.0f;
            sprites[name] = std::make_unique<Sprite>(name, &texture, glm::vec4(0, 0, 40, 20), glm::vec2(0.0f, 0.5f),
                                                     glm::vec4(0.0f), ppu);
        }
        // Failed lookups are counted too. An unknown name gives null, which the test of the
        // striped skin relies on.
        Engine::Skeletons::SetSpriteFinder([this](const std::string& name) -> const Sprite* {
            ++lookups;
            auto it = sprites.find(name);
            return it == sprites.end() ? nullptr : it->second.get();
        });
    }
    // The finder captures this fixture, so it must be gone before the members are destroyed.
    ~DrawFixture() override { Engine::Skeletons::SetSpriteFinder(nullptr); }

    std::unique_ptr<Engine::SkeletonData> data;
    Engine::Texture texture;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    int lookups = 0;
    // Declared last and so destroyed first, while the data and sprites that its components use
    // still exist.
    Engine::Scene scene;
};

using RenderTest::QuadRecorder;

// Quads are unit squares placed by their model matrix, so (0, 0) and (1, 1) give two opposite
// corners.
glm::vec3 Corner(const glm::mat4& model, float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); }

} // namespace

TEST_F(DrawFixture, TheGraphicDrawsEachSlotAtItsBoneInSlotOrder)
{
    auto& graphic = scene.CreateObject("hint").AddComponent<Engine::SkeletonGraphic>();
    EXPECT_FALSE(graphic.RaycastTarget()) << "a skeleton over buttons must not swallow their clicks";
    graphic.SetSkeletonData(data.get());
    graphic.SetColor({1.0f, 1.0f, 1.0f, 0.5f});

    Engine::UiDrawList list;
    Engine::UiMeshWriter writer(list, glm::mat4(1.0f), 1.0f, 1.0f);
    graphic.Populate(writer, Engine::UiRect{});
    ASSERT_EQ(list.vertices.size(), 8u);
    // The arm (pointing up from (10, 0)) comes first: 20 × 10 units, its left middle on the bone.
    EXPECT_NEAR(glm::distance(list.vertices[0].position, glm::vec2(15.0f, 0.0f)), 0.0f, 1e-4f);
    // The first corner, (0, -5) from the pivot, turns by 90 degrees to (5, 0); the opposite one,
    // (20, 5), turns to (-5, 20). Added to the bone at (10, 0) they give (15, 0) and (5, 20).
    EXPECT_NEAR(glm::distance(list.vertices[2].position, glm::vec2(5.0f, 20.0f)), 0.0f, 1e-4f);
    // Then the hand, at (10, 20), pointing up and scaled by 2: 80 × 40 units.
    EXPECT_NEAR(glm::distance(list.vertices[4].position, glm::vec2(30.0f, 20.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(list.vertices[6].position, glm::vec2(-10.0f, 100.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(list.vertices[4].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f)) << "slot colour times the graphic's";

    const int before = lookups;
    list.Clear();
    graphic.Populate(writer, Engine::UiRect{});
    EXPECT_EQ(lookups, before) << "sprites are looked up again only when an attachment changes";
    graphic.GetSkeleton()->SetSkin("gloved");
    list.Clear();
    graphic.Populate(writer, Engine::UiRect{});
    // gloved replaces only the hand's attachment, so just one name is looked up; the arm keeps its
    // sprite.
    EXPECT_EQ(lookups, before + 1);
    EXPECT_EQ(list.vertices.size(), 8u);

    graphic.GetSkeleton()->SetSkin("striped"); // sprites the finder does not know: nothing drawn, no failure
    list.Clear();
    graphic.Populate(writer, Engine::UiRect{});
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(DrawFixture, AnimatedPoseAndFadeReachTheQuads)
{
    auto& graphic = scene.CreateObject("hint").AddComponent<Engine::SkeletonGraphic>();
    graphic.SetSkeletonData(data.get());
    // Not looped, so at 1 s the track rests at the end, where the hand has faded out, instead of
    // wrapping to the start.
    graphic.GetAnimationState()->SetAnimation(0, "Wave", false);
    graphic.Advance(1.0f); // the hand's colour ends fully transparent
    Engine::UiDrawList list;
    Engine::UiMeshWriter writer(list, glm::mat4(1.0f), 1.0f, 1.0f);
    graphic.Populate(writer, Engine::UiRect{});
    EXPECT_EQ(list.vertices.size(), 4u) << "an invisible slot is skipped";
}

TEST_F(DrawFixture, TheWorldRendererPlacesQuadsInTheObjectsPlane)
{
    auto& object = scene.CreateObject("arm");
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& renderer = object.AddComponent<Engine::SkeletonRenderer>();
    renderer.color = {0.5f, 1.0f, 1.0f, 1.0f};
    QuadRecorder recorder;
    renderer.CollectDraws(recorder);
    EXPECT_TRUE(recorder.quads.empty()) << "no data, nothing to draw";

    renderer.SetSkeletonData(data.get());
    renderer.CollectDraws(recorder);
    ASSERT_EQ(recorder.quads.size(), 2u);
    const glm::mat4& hand = recorder.quads[1].model;
    // In skeleton units the hand quad runs from (30, 20) to (-10, 100); 0.01 of that, from the object.
    EXPECT_NEAR(glm::distance(Corner(hand, 0, 0), glm::vec3(1.30f, 2.20f, 3.0f)), 0.0f, 1e-5f);
    // The first corner (30, 20) became 1 + 0.30 and 2 + 0.20; this one, (-10, 100), becomes 1 -
    // 0.10 and 2 + 1.00. z stays at the object's 3.
    EXPECT_NEAR(glm::distance(Corner(hand, 1, 1), glm::vec3(0.90f, 3.00f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(recorder.quads[1].color, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
}

TEST_F(DrawFixture, TheCanvasDrawsTheGraphicAtItsPivotAndRaycastsPastIt)
{
    auto& root = scene.CreateObject("canvas");
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    // Screen and reference size are equal, so one canvas unit is one pixel and the positions below
    // need no scaling.
    canvas.SetScreenSize({1080.0f, 1920.0f});
    auto& button = root.CreateChild("star");
    button.AddComponent<Engine::RectTransform>().SetSizeDelta({200.0f, 200.0f});
    button.AddComponent<Engine::Image>();
    // Created after the star and larger than it, the hint is drawn on top and its element covers
    // the point that is raycast later.
    auto& hint = root.CreateChild("hint");
    hint.AddComponent<Engine::RectTransform>().SetSizeDelta({400.0f, 400.0f});
    auto& graphic = hint.AddComponent<Engine::SkeletonGraphic>();
    graphic.SetSkeletonData(data.get());

    canvas.BuildDrawList();
    const auto& list = canvas.DrawList();
    ASSERT_EQ(list.vertices.size(), 12u) << "the star image, then the arm and the hand";
    // The element's pivot is the middle of the screen; the arm's first corner lies 15 right of it.
    EXPECT_NEAR(glm::distance(list.vertices[4].position, glm::vec2(540.0f + 15.0f, 960.0f)), 0.0f, 1e-3f);

    const Engine::UiHit hit = canvas.Raycast({540.0f, 960.0f});
    EXPECT_EQ(hit.graphic, button.GetComponent<Engine::Image>()) << "the hint over the star leaves it clickable";
}
