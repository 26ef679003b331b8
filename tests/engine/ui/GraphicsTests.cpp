/*
 * Checks the geometry that images, raw images and canvas groups put into a canvas's draw list. A
 * test builds a UiScene, sets up its components, calls BuildDrawList and reads the result, either
 * straight from the vertices and commands or through a Probe that offers quads, area and bounds.
 * The setters come before the build whose list is checked. Positions are pixels with y growing
 * upwards, and four vertices make one quad. The two table-driven suites take their expected shapes
 * and alphas from rows, so a new case there is a new row.
 */
#include "UiTestScene.h"
#include "UiDrawListProbe.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <ostream>

using Engine::CanvasGroup;
using Engine::FillMethod;
using Engine::Image;
using Engine::ImageType;
using UiTest::At;
using UiTest::UiScene;

namespace {

// Four bytes of 255 per pixel make the texture opaque white. The cast comes first so that the
// whole product is computed in size_t and not in int.
Engine::Texture MakeTexture(int w, int h)
{
    return Engine::Texture("test", w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

// ---- Filled images ------------------------------------------------------------------------------

struct FillRow {
    const char* name;
    FillMethod method;
    // The meaning depends on the method, as the table shows: horizontal 0 is left and 1 right,
    // vertical 0 is bottom and 1 top, radial 0 to 3 are bottom, right, top and left.
    int origin;
    bool clockwise;
    float amount;
    float fraction; // of the rectangle's area
    // Expected bounds of the drawn part in pixels, not relative to the rectangle's corner at (100,
    // 200).
    glm::vec2 min, max;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillRow. Failures then show the row's name in place of raw bytes.
void PrintTo(const FillRow& row, std::ostream* os) { *os << row.name; }

class FilledImage : public testing::TestWithParam<FillRow> {};

// Area and bounds together pin the shape down: a radial eighth and a radial quarter from the
// bottom have the same bounds, and only the area tells them apart. For horizontalQuarter the area
// is 0.25 * 400 * 200 = 20000 and x runs from 100 to 200.
TEST_P(FilledImage, CoversItsShareOfTheRectangle)
{
    const FillRow& row = GetParam();
    UiScene ui; // 1080 x 1920: one canvas unit per pixel
    auto& image = *ui.ImageElement("bar", At({100, 200}, {400, 200})).GetComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(row.method);
    image.SetFillOrigin(row.origin);
    image.SetFillClockwise(row.clockwise);
    image.SetFillAmount(row.amount);
    ui.canvas->BuildDrawList();
    const UiTest::Probe probe(ui.canvas->DrawList());
    // The tolerance of one square pixel is tiny against the full 80000 and leaves room for float
    // error in the radial triangles.
    EXPECT_NEAR(probe.Area(), row.fraction * 400 * 200, 1.0f);
    glm::vec2 min, max;
    // The checks below read min and max, so a failed Bounds has to end the test here.
    ASSERT_TRUE(probe.Bounds(min, max));
    EXPECT_NEAR(min.x, row.min.x, 1e-3f);
    EXPECT_NEAR(min.y, row.min.y, 1e-3f);
    EXPECT_NEAR(max.x, row.max.x, 1e-3f);
    EXPECT_NEAR(max.y, row.max.y, 1e-3f);
    // Texture coordinates follow the positions (no sprite: the whole 0..1 square over the rectangle).
    for (const auto& v : ui.canvas->DrawList().vertices) {
        // The divisor is the full width, not the filled width, so a fill crops the texture and
        // does not squeeze it: a vertex at x = 300 must have u = (300 - 100) / 400 = 0.5.
        EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 400, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 200) / 200, 1e-4f);
    }
}

// Radial angles are measured as if the rectangle were a square, so an eighth of a turn ends
// exactly in a corner. radialBottomEighth is thus the triangle (300, 300), (300, 200), (100, 200)
// with area 10000, an eighth of 80000, and its bounds are those of the whole bottom-left quadrant.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FilledImage,
    testing::Values(FillRow{"horizontalFromLeft", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {100, 200}, {300, 400}},
                    FillRow{"horizontalFromRight", FillMethod::Horizontal, 1, true, 0.5f, 0.5f, {300, 200}, {500, 400}},
                    FillRow{"horizontalQuarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {100, 200}, {200, 400}},
                    FillRow{"verticalFromBottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {100, 200}, {500, 300}},
                    FillRow{"verticalFromTop", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {100, 300}, {500, 400}},
                    FillRow{"full", FillMethod::Vertical, 0, true, 1.0f, 1.0f, {100, 200}, {500, 400}},
                    FillRow{"radialBottomClockwiseHalf", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {100, 200}, {300, 400}},
                    FillRow{"radialTopClockwiseHalf", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {300, 200}, {500, 400}},
                    FillRow{"radialRightCounterHalf", FillMethod::Radial360, 1, false, 0.5f, 0.5f, {100, 300}, {500, 400}},
                    FillRow{
                        "radialLeftClockwiseQuarter", FillMethod::Radial360, 3, true, 0.25f, 0.25f, {100, 300}, {300, 400}},
                    FillRow{"radialBottomEighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {100, 200}, {300, 300}},
                    FillRow{"radialThreeQuarters", FillMethod::Radial360, 0, true, 0.75f, 0.75f, {100, 200}, {500, 400}},
                    FillRow{"radialFull", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {100, 200}, {500, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fill of zero must leave the list wholly empty, with no quad of zero width. The clamping is
// read back through the getter, so it needs no second build.
TEST(FilledImageLimits, EmptyFillDrawsNothingAndAmountIsClamped)
{
    UiScene ui;
    auto& image = *ui.ImageElement("bar", At({0, 0}, {100, 100})).GetComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.0f);
    ui.canvas->BuildDrawList();
    EXPECT_TRUE(ui.canvas->DrawList().Empty());
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

TEST(FilledImageLimits, FillCutsTheSpritesTextureWindow)
{
    UiScene ui;
    auto texture = MakeTexture(256, 128);
    Engine::Sprite sprite("bar", &texture, {64, 0, 128, 64});
    auto& image = *ui.ImageElement("bar", At({0, 0}, {200, 100})).GetComponent<Image>();
    image.SetSprite(&sprite);
    image.SetType(ImageType::Filled);
    // No fill method is set, so the default one is at work; the expected coordinates show it to be
    // horizontal, where origin 1 is the right side.
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    ui.canvas->BuildDrawList();
    const auto& list = ui.canvas->DrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, &texture);
    // The right quarter of the sprite's window u 0.25..0.75.
    EXPECT_NEAR(list.vertices[0].uv.x, 0.625f, 1e-5f);
    // Vertices go round the quad from the bottom left: 0 and 1 are the bottom corners and 2 is the
    // top right. The cut moves only the left side, to 0.75 - 0.25 * 0.5 = 0.625.
    EXPECT_NEAR(list.vertices[1].uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(list.vertices[2].uv.y, 0.5f, 1e-5f);
}

// ---- Sliced images ------------------------------------------------------------------------------

class SlicedImage : public testing::Test {
protected:
    // Members are initialised in declaration order, so texture must stay declared before sprite,
    // which takes its address. The border of 16 on a 64 pixel sprite is a quarter of the texture
    // on each side.
    SlicedImage() : texture(MakeTexture(64, 64)), sprite("panel", &texture, {0, 0, 64, 64}, {0.5f, 0.5f}, {16, 16, 16, 16})
    {
        // The rectangle spans x 100 to 400 and y 100 to 300. The scene holds the component; this
        // is just a pointer to it.
        image = ui.ImageElement("panel", At({100, 100}, {300, 200})).GetComponent<Image>();
        image->SetSprite(&sprite);
        image->SetType(ImageType::Sliced);
    }
    UiScene ui;
    Engine::Texture texture;
    Engine::Sprite sprite;
    Image* image = nullptr;
};

// The nine quads come row by row from the bottom left, so the index is row * 3 + column and the
// centre is 4. With borders of 16 the inner lines lie at 116 and 400 - 16 = 384 across, and at 116
// and 300 - 16 = 284 up.
TEST_F(SlicedImage, CornersKeepTheBorderSizeAndEdgesStretch)
{
    ui.canvas->BuildDrawList();
    const UiTest::Probe probe(ui.canvas->DrawList());
    ASSERT_EQ(probe.QuadCount(), 9u);
    const struct {
        std::size_t quad;
        glm::vec2 min, max, uvMin, uvMax;
    } expected[] = {
        {0, {100, 100}, {116, 116}, {0, 0}, {0.25f, 0.25f}},         // bottom-left corner
        {1, {116, 100}, {384, 116}, {0.25f, 0}, {0.75f, 0.25f}},     // bottom edge
        {2, {384, 100}, {400, 116}, {0.75f, 0}, {1, 0.25f}},         // bottom-right corner
        {4, {116, 116}, {384, 284}, {0.25f, 0.25f}, {0.75f, 0.75f}}, // centre
        {8, {384, 284}, {400, 300}, {0.75f, 0.75f}, {1, 1}},         // top-right corner
    };
    for (const auto& e : expected) {
        // Adds the quad's index to the failures below, which would otherwise look alike for each
        // entry.
        SCOPED_TRACE(e.quad);
        const UiTest::Quad q = probe.QuadAt(e.quad);
        EXPECT_NEAR(q.min.x, e.min.x, 1e-3f);
        EXPECT_NEAR(q.min.y, e.min.y, 1e-3f);
        EXPECT_NEAR(q.max.x, e.max.x, 1e-3f);
        EXPECT_NEAR(q.max.y, e.max.y, 1e-3f);
        EXPECT_NEAR(q.uvMin.x, e.uvMin.x, 1e-5f);
        EXPECT_NEAR(q.uvMin.y, e.uvMin.y, 1e-5f);
        EXPECT_NEAR(q.uvMax.x, e.uvMax.x, 1e-5f);
        EXPECT_NEAR(q.uvMax.y, e.uvMax.y, 1e-5f);
    }
    // The sum also covers the four quads missing from the table: all nine together must make up
    // the full 60000.
    EXPECT_NEAR(probe.Area(), 300.0f * 200.0f, 1e-2f);
}

// Two borders of 16 need 32, more than either side offers. Each axis is scaled on its own until
// its two borders fit: 20 / 2 = 10 across and 24 / 2 = 12 up.
TEST_F(SlicedImage, BordersShrinkEvenlyInATooSmallRectangle)
{
    image->GetRectTransform()->SetSizeDelta({20, 24});
    ui.canvas->BuildDrawList();
    const UiTest::Probe probe(ui.canvas->DrawList());
    // The edges and centre vanish; the four corners share the space.
    ASSERT_EQ(probe.QuadCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const UiTest::Quad q = probe.QuadAt(i);
        EXPECT_NEAR(q.max.x - q.min.x, 10.0f, 1e-3f);
        EXPECT_NEAR(q.max.y - q.min.y, 12.0f, 1e-3f);
    }
}

// A multiplier of 2 halves the borders from 16 to 8. The centre left out is then 300 - 16 = 284 by
// 200 - 16 = 184, so 60000 - 52256 = 7744 remains for the eight border quads.
TEST_F(SlicedImage, PixelsPerUnitScaleTheBordersAndHollowSkipsTheCentre)
{
    image->SetPixelsPerUnitMultiplier(2.0f);
    image->SetFillCenter(false);
    ui.canvas->BuildDrawList();
    const UiTest::Probe probe(ui.canvas->DrawList());
    ASSERT_EQ(probe.QuadCount(), 8u);
    const UiTest::Quad corner = probe.QuadAt(0);
    EXPECT_NEAR(corner.max.x - corner.min.x, 8.0f, 1e-3f);
    EXPECT_NEAR(probe.Area(), 300.0f * 200.0f - 284.0f * 184.0f, 1e-2f);
}

TEST_F(SlicedImage, WithoutBordersItDrawsLikeSimple)
{
    // The image was given a pointer to this sprite, and the border changes before the first build,
    // so that build already works with the new border.
    sprite.SetBorder(glm::vec4(0.0f));
    ui.canvas->BuildDrawList();
    EXPECT_EQ(UiTest::Probe(ui.canvas->DrawList()).QuadCount(), 1u);
}

// The native size is in canvas units, so the sprite's pixels per unit count: 64 x 64 at the
// default value stays 64 x 64, while 40 x 24 at 200 per unit gives 20 x 12.
TEST_F(SlicedImage, NativeSizeFollowsTheActiveSprite)
{
    Engine::Sprite small("small", &texture, {0, 0, 40, 24}, {0.5f, 0.5f}, glm::vec4(0.0f), 200.0f);
    auto* rect = image->GetRectTransform();
    // With stretched anchors a size delta is added to the parent's size and is not the size
    // itself. SetNativeSize therefore has to bring the anchors together, which the comparison of
    // AnchorMax with AnchorMin checks.
    rect->SetAnchors({0, 0}, {1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(64, 64));
    EXPECT_EQ(rect->AnchorMax(), rect->AnchorMin());
    // The override wins over the sprite set in the fixture, both for the size and for
    // ActiveSprite, without SetSprite being called again.
    image->SetOverrideSprite(&small);
    image->SetNativeSize();
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(20, 12));
    EXPECT_EQ(image->ActiveSprite(), &small);
}

// ---- Canvas groups, colour and order -------------------------------------------------------------

struct GroupRow {
    const char* name;
    float outer, inner;
    bool innerIgnoresParents;
    bool outerEnabled;
    float alpha; // expected vertex alpha (0: nothing drawn)
};
void PrintTo(const GroupRow& row, std::ostream* os) { *os << row.name; }

class CanvasGroupAlpha : public testing::TestWithParam<GroupRow> {};

// The image's own alpha is 0.8, and the expected value is that times the alpha of each group that
// counts. nestedHalves gives 0.8 * 0.5 * 0.5 = 0.2; when the inner group ignores its parents only
// its own half remains, 0.4.
TEST_P(CanvasGroupAlpha, MultipliesThroughNesting)
{
    const GroupRow& row = GetParam();
    UiScene ui;
    auto& outer = ui.Element("outer", At({0, 0}, {500, 500}));
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(row.outer);
    outerGroup.SetEnabled(row.outerEnabled);
    auto& inner = ui.Element("inner", At({0, 0}, {200, 200}), &outer);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(row.inner);
    innerGroup.SetIgnoreParentGroups(row.innerIgnoresParents);
    auto& image = *ui.ImageElement("image", At({10, 10}, {50, 50}), &inner).GetComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    ui.canvas->BuildDrawList();
    const auto& list = ui.canvas->DrawList();
    // Comparing with zero exactly is fine because the value is a literal from the table. The
    // return is needed since an empty list has no vertices for the checks below.
    if (row.alpha == 0.0f) {
        EXPECT_TRUE(list.Empty());
        return;
    }
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const auto& v : list.vertices) {
        EXPECT_NEAR(v.color.a, row.alpha, 1e-5f);
        // Groups change alpha alone: red and blue must arrive as set and not multiplied by alpha.
        EXPECT_NEAR(v.color.r, 0.2f, 1e-6f);
        EXPECT_NEAR(v.color.b, 0.6f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasGroupAlpha,
                         testing::Values(GroupRow{"opaque", 1, 1, false, true, 0.8f},
                                         GroupRow{"nestedHalves", 0.5f, 0.5f, false, true, 0.2f},
                                         GroupRow{"innerIgnoresOuter", 0.5f, 0.5f, true, true, 0.4f},
                                         GroupRow{"disabledGroupHasNoEffect", 0.5f, 0.25f, false, false, 0.2f},
                                         GroupRow{"outerZeroHidesAll", 0.0f, 1, false, true, 0.0f},
                                         GroupRow{"innerZeroHidesAll", 1, 0.0f, false, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A parent draws before its children, and a whole subtree before the next sibling, so later quads
// lie on top of earlier ones. Batching may join only neighbours in that order.
TEST(CanvasDrawOrder, DepthFirstInHierarchyOrderAndBatchedByTexture)
{
    UiScene ui;
    auto texture = MakeTexture(8, 8);
    Engine::Sprite sprite("s", &texture, {0, 0, 8, 8});
    // The red value serves as the object's label in the list, so the order can be read back from
    // the vertex colours. The explicit auto& makes the lambda return the object itself and not a
    // copy.
    const auto colored = [&](const char* name, float red, Engine::SceneObject* parent, const Engine::Sprite* s) -> auto&
    {
        auto& o = ui.ImageElement(name, At({0, 0}, {10, 10}), parent);
        o.GetComponent<Image>()->SetColor({red, 1, 1, 1});
        o.GetComponent<Image>()->SetSprite(s);
        return o;
    };
    auto& a = colored("a", 0.1f, nullptr, nullptr);
    colored("a1", 0.2f, &a, nullptr);
    auto& a2 = colored("a2", 0.3f, &a, &sprite);
    colored("a2x", 0.4f, &a2, &sprite);
    colored("b", 0.5f, nullptr, nullptr);
    auto& hidden = colored("hidden", 0.9f, nullptr, nullptr);
    // An inactive object and an image with zero alpha must each leave no vertices. Their red
    // values, 0.9 and 0.95, are therefore absent below, and five quads of four vertices make 20.
    hidden.SetActive(false);
    auto& clear = colored("clear", 0.95f, nullptr, nullptr);
    clear.GetComponent<Image>()->SetAlpha(0.0f);
    ui.canvas->BuildDrawList();
    const auto& list = ui.canvas->DrawList();
    ASSERT_EQ(list.vertices.size(), 20u);
    const float order[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (std::size_t q = 0; q < 5; ++q) EXPECT_FLOAT_EQ(list.vertices[q * 4].color.r, order[q]) << q;
    // a and a1 share the untextured batch, a2 and a2x the textured one. b has no texture either
    // but needs a third batch starting at vertex 16, because joining the first would draw it
    // beneath a2.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].vertexCount, 8u);
    EXPECT_EQ(list.commands[1].texture, &texture);
    EXPECT_EQ(list.commands[1].vertexCount, 8u);
    EXPECT_EQ(list.commands[2].firstVertex, 16u);
}

// The screen is half of 1080 x 1920 each way, so 100 x 50 units become 50 x 25 pixels. The UV
// rectangle is origin and size: v runs from 0.25 to 0.25 + 1 = 1.25 and is passed on without being
// clamped to 1.
TEST(CanvasDrawOrder, RawImageDrawsItsTextureWindow)
{
    UiScene ui({540, 960});
    auto texture = MakeTexture(4, 4);
    auto& o = ui.Element("raw", At({0, 0}, {100, 50}));
    auto& raw = o.AddComponent<Engine::RawImage>();
    raw.SetTexture(&texture);
    raw.SetUvRect({0, 0.25f, 1, 1});
    ui.canvas->BuildDrawList();
    const auto& list = ui.canvas->DrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, &texture);
    EXPECT_EQ(list.vertices[2].position, glm::vec2(50, 25)); // drawable pixels at scale 0.5
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 0.25f));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 1.25f));
}

} // namespace
