/*
 * Checks how a canvas turns a screen size into a scale factor, and how rectangles with anchors,
 * pivot, position and size resolve inside it. Tables of named rows cover scaling and single
 * rectangles, while separate tests cover nesting, local scale and rotation, the offset setters and
 * the link to the plain transform. UiScene builds a canvas, elements are placed on it, and their
 * corners are read back in canvas units. The y axis points up, and most expected numbers are for a
 * canvas of 1080 x 1920 units shown on a 540 x 960 screen.
 */
#include "UiTestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>

using Engine::RectTransform;
using UiTest::Placement;
using UiTest::UiScene;

namespace {

// The default tolerance of a hundredth of a unit leaves room for expected values in the tables
// that are rounded to four decimals.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float tolerance = 1e-2f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ".y";
}

// Takes the smallest and largest coordinates over all four corners, so the corner order does not
// matter. For a rotated rectangle the result is the upright box around it.
void CanvasBounds(const RectTransform& rect, glm::vec2& min, glm::vec2& max)
{
    glm::vec2 corners[4];
    rect.GetCanvasCorners(corners);
    min = max = corners[0];
    for (const auto& c : corners) min = glm::min(min, c), max = glm::max(max, c);
}

// ---- Canvas scaling -------------------------------------------------------------------------

struct ScaleRow {
    const char* name;
    glm::vec2 screen;
    // 0 follows the width and 1 the height; values outside that range are clamped, as the row with
    // 3 expects the same result as 1.
    float match;
    float scale;
    // The screen size divided by the scale: 1080 / 1.21875 = 886.1538.
    glm::vec2 canvasSize;
};
void PrintTo(const ScaleRow& row, std::ostream* os) { *os << row.name; }

class CanvasScaling : public testing::TestWithParam<ScaleRow> {};

TEST_P(CanvasScaling, ScaleFactorAndSizeInCanvasUnits)
{
    const ScaleRow& row = GetParam();
    // The same numbers are then asked of the canvas and of the free function, so the two cannot
    // drift apart. Multiplying the corners by the scale turns canvas units back into pixels.
    UiScene ui(row.screen, row.match);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), row.scale, 1e-4f);
    ExpectNear(ui.canvas->Size(), row.canvasSize, "size");
    EXPECT_NEAR(Engine::CanvasScaleFactor(row.screen, {1080, 1920}, row.match), row.scale, 1e-4f);
    // A full-screen element spans the whole drawable.
    auto& full = ui.Element("full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    glm::vec2 min, max;
    CanvasBounds(*full.GetComponent<RectTransform>(), min, max);
    ExpectNear(min * ui.canvas->ScaleFactor(), {0, 0}, "pixel min");
    ExpectNear(max * ui.canvas->ScaleFactor(), row.screen, "pixel max");
}

TEST(CanvasScalingChanges, TheScaleFollowsEachOfItsInputsOnOneCanvas)
{
    // The canvas keeps its last scale factor; each input must move it, and moving back must give the first one again.
    UiScene ui({1080, 1920}, 0.0f);
    Engine::Canvas& canvas = *ui.canvas;
    const float first = canvas.ScaleFactor();
    EXPECT_FLOAT_EQ(first, 1.0f);
    // With the match at 0 the width decides: 540 / 1080 = 0.5. Matching the height next gives 1920
    // / 1920 = 1, and halving the reference height gives 1920 / 960 = 2.
    canvas.SetScreenSize({540, 1920});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f) << "screen";
    canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "match";
    canvas.SetReferenceResolution({540, 960});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f) << "reference";
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.0f);
    canvas.SetScreenSize({1080, 1920});
    // Exact equality is meant: with the same inputs back in place the factor must be the same
    // number, free of any drift from the steps between.
    EXPECT_EQ(canvas.ScaleFactor(), first);
    EXPECT_EQ(canvas.ScaleFactor(), Engine::CanvasScaleFactor({1080, 1920}, {1080, 1920}, 0.0f));
}

// Between the two ends the factors blend as a geometric mean. On the tall phone width and height
// give 1 and 1.21875, and halfway is the square root of their product, 1.10397. In landscape
// 1.7778 * 0.5625 is 1, so halfway is exactly 1, where a plain average would give 1.17.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         testing::Values(ScaleRow{"reference", {1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
                                         ScaleRow{"halfSizeMatchWidth", {540, 960}, 0.0f, 0.5f, {1080, 1920}},
                                         ScaleRow{"halfSizeMatchHeight", {540, 960}, 1.0f, 0.5f, {1080, 1920}},
                                         ScaleRow{"tallPhoneMatchWidth", {1080, 2340}, 0.0f, 1.0f, {1080, 2340}},
                                         ScaleRow{"tallPhoneMatchHeight", {1080, 2340}, 1.0f, 1.21875f, {886.1538f, 1920}},
                                         ScaleRow{
                                             "tallPhoneHalfway", {1080, 2340}, 0.5f, 1.1039701f, {978.2873f, 2119.6225f}},
                                         ScaleRow{"landscapeMatchWidth", {1920, 1080}, 0.0f, 1.7777778f, {1080, 607.5f}},
                                         ScaleRow{"landscapeMatchHeight", {1920, 1080}, 1.0f, 0.5625f, {3413.3333f, 1920}},
                                         ScaleRow{"landscapeHalfwayIsOne", {1920, 1080}, 0.5f, 1.0f, {1920, 1080}},
                                         ScaleRow{"matchClampedAboveOne", {1080, 2340}, 3.0f, 1.21875f, {886.1538f, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Rectangle layout -----------------------------------------------------------------------

struct LayoutRow {
    const char* name;
    glm::vec2 screen;
    float match;
    Placement placement;
    glm::vec2 min, max; // canvas units
};
void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.name; }

class RectLayout : public testing::TestWithParam<LayoutRow> {};

// Checks one placement in two spaces. In canvas space the corners depend on anchors and position;
// in the element's own space only pivot and size count, so a 100 x 50 rectangle with pivot (0, 1)
// has its minimum at (0, -50).
TEST_P(RectLayout, ResolvesToCanvasCorners)
{
    const LayoutRow& row = GetParam();
    UiScene ui(row.screen, row.match);
    auto& rect = *ui.Element("e", row.placement).GetComponent<RectTransform>();
    glm::vec2 min, max;
    CanvasBounds(rect, min, max);
    ExpectNear(min, row.min, "min");
    ExpectNear(max, row.max, "max");
    ExpectNear(rect.Size(), row.max - row.min, "size");
    // The own-space rectangle sits around the pivot.
    ExpectNear(rect.Rect().Min(), -row.placement.pivot * (row.max - row.min), "rect min");
}

// At match 0 this screen has scale 0.5 and a canvas of 1080 x 1920. The taller one below has scale
// 1 and a canvas of 1080 x 2340.
constexpr glm::vec2 kHalf{540, 960};
constexpr glm::vec2 kTall{1080, 2340};

// A placement lists both anchors, the pivot, the position and the size relative to the anchor
// span. In "stretchWidthOnly" the width is 1080 - 100 = 980 and the height 80. The pivot lies at x
// = 540 and y = 0.5 * 1920 + 100 = 1060, and half the size to either side gives (50, 1020) to
// (1030, 1100).
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    testing::Values(
        LayoutRow{"centred", kHalf, 0, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, {440, 910}, {640, 1010}},
        LayoutRow{
            "centredMoved", kHalf, 0, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {-40, 60}, {200, 100}}, {400, 970}, {600, 1070}},
        LayoutRow{"topLeftCorner", kHalf, 0, {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}}, {20, 1840}, {120, 1890}},
        LayoutRow{"topLeftOnTallPhone", kTall, 0, {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}}, {20, 2260}, {120, 2310}},
        LayoutRow{"topRightMatchHeight",
                  kTall,
                  1,
                  {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                  {776.1538f, 1860},
                  {876.1538f, 1910}},
        LayoutRow{"bottomRightPivotCorner", kHalf, 0, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}}, {1020, 10}, {1070, 60}},
        LayoutRow{"pivotAtCentreOfCornerAnchor",
                  kHalf,
                  0,
                  {{0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {50, 80}},
                  {75, 60},
                  {125, 140}},
        LayoutRow{"stretchAll", kHalf, 0, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {0, 0}, {1080, 1920}},
        LayoutRow{"stretchAllOnTallPhone", kTall, 0, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {0, 0}, {1080, 2340}},
        LayoutRow{"stretchInset", kHalf, 0, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}}, {50, 100}, {1030, 1820}},
        LayoutRow{
            "stretchWidthOnly", kHalf, 0, {{0, .5f}, {1, .5f}, {.5f, .5f}, {0, 100}, {-100, 80}}, {50, 1020}, {1030, 1100}},
        LayoutRow{
            "stretchHeightBottomPivot", kHalf, 0, {{.5f, 0}, {.5f, 1}, {.5f, 0}, {0, 0}, {300, -20}}, {390, 0}, {690, 1900}},
        LayoutRow{"halfScreenAnchors",
                  kTall,
                  0.5f,
                  {{.25f, .25f}, {.75f, .75f}, {.5f, .5f}, {0, 0}, {0, 0}},
                  {244.5718f, 529.9056f},
                  {733.7155f, 1589.7169f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Nesting, scale, offsets ------------------------------------------------------------------

TEST(RectTransformNesting, ChildResolvesInsideItsParent)
{
    UiScene ui({540, 960});
    // A panel inset by 100 on every side, a child in its top-right corner.
    auto& panel = ui.Element("panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-200, -200}});
    // The panel covers (100, 100) to (980, 1820). Anchored at its top-right corner and moved in by
    // 10, the child ends at (970, 1810) and starts 60 x 40 before that.
    auto& child = ui.Element("child", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 40}}, &panel);
    glm::vec2 min, max;
    CanvasBounds(*child.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {910, 1770}, "min");
    ExpectNear(max, {970, 1810}, "max");
    // A stretched grandchild fills the child.
    auto& fill = ui.Element("fill", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, &child);
    CanvasBounds(*fill.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {910, 1770}, "fill min");
    ExpectNear(max, {970, 1810}, "fill max");
}

TEST(RectTransformNesting, LocalScaleAndRotationApplyAroundThePivot)
{
    UiScene ui({540, 960});
    auto& panel = ui.Element("panel", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200}});
    auto& child = ui.Element("child", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}, &panel); // panel's bottom-left
    // The 400 x 200 panel shrinks about its centred pivot at (540, 960) to 200 x 100. The child
    // inherits the scale, so its 100 units cover 50 on the canvas, starting at the scaled corner.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    glm::vec2 min, max;
    CanvasBounds(*panel.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {440, 910}, "scaled panel min");
    ExpectNear(max, {640, 1010}, "scaled panel max");
    CanvasBounds(*child.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {440, 910}, "child of scaled panel min");
    ExpectNear(max, {490, 960}, "child of scaled panel max");

    // The scale is put back first so that the rotation is measured on the full size. A quarter
    // turn about the centre swaps the sides, giving a box 200 wide and 400 high.
    panel.GetTransform().SetLocalScale({1, 1, 1});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    CanvasBounds(*panel.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {440, 760}, "rotated panel min");
    ExpectNear(max, {640, 1160}, "rotated panel max");
}

TEST(RectTransformOffsets, SettingOneCornerKeepsTheOther)
{
    UiScene ui({540, 960});
    // The pivot is off centre on purpose. Moving one corner changes the size, and the anchored
    // position has to change with the pivot's share of it or the other corner would shift.
    auto& rect = *ui.Element("e", {{0, 0}, {1, 1}, {.25f, .75f}, {0, 0}, {0, 0}}).GetComponent<RectTransform>();
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectNear(rect.OffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rect.OffsetMax(), {-30, -40}, "offsetMax");
    glm::vec2 min, max;
    CanvasBounds(rect, min, max);
    ExpectNear(min, {10, 20}, "min");
    ExpectNear(max, {1050, 1880}, "max");
    // The width drops from 1040 to 950, and the pivot moves from x = 270 to 100 + 0.25 * 950 =
    // 337.5 while the right edge stays at 1050.
    rect.SetOffsetMin({100, 20});
    CanvasBounds(rect, min, max);
    ExpectNear(min, {100, 20}, "moved min");
    ExpectNear(max, {1050, 1880}, "kept max");
}

TEST(RectTransformOffsets, SizeWithCurrentAnchorsOnAStretchedElement)
{
    UiScene ui({540, 960});
    auto& rect = *ui.Element("e", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {-80, 50}}).GetComponent<RectTransform>();
    EXPECT_NEAR(rect.Size().x, 1000.0f, 1e-3f);
    // Sets the resulting width, not the stored delta. The anchors span 1080 units, so the delta
    // has to become 538 - 1080 = -542.
    rect.SetWidth(538.0f);
    EXPECT_NEAR(rect.Size().x, 538.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 538.0f - 1080.0f, 1e-3f);
    rect.SetSize({154, 20});
    ExpectNear(rect.Size(), {154, 20}, "size");
}

TEST(RectTransformPosition, AnchoredPosition3DKeepsZAndTheCanvasWritesXY)
{
    UiScene ui({540, 960});
    auto& object = ui.Element("e", {{0, 0}, {0, 0}, {.5f, .5f}, {0, 0}, {100, 100}});
    auto& rect = *object.GetComponent<RectTransform>();
    // The z value takes no part in the flat layout but must be kept and reach the transform
    // unchanged.
    rect.SetAnchoredPosition3D({30, 40, 7});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(30, 40));
    EXPECT_FLOAT_EQ(rect.AnchoredPosition3D().z, 7.0f);
    // The transform is read after this call because the test counts on the canvas having written x
    // and y by then.
    ui.canvas->BuildDrawList();
    // Relative to the canvas's pivot in the middle of the 1080 x 1920 canvas.
    const glm::vec3 local = object.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 30.0f - 540.0f);
    EXPECT_FLOAT_EQ(local.y, 40.0f - 960.0f);
    EXPECT_FLOAT_EQ(local.z, 7.0f);
}

TEST(RectTransformPosition, ObjectsWithoutRectangleUseTheirTransform)
{
    UiScene ui({540, 960});
    // The holder gets no rectangle, so it offers its child a point and not an area. Its local
    // position counts from the canvas centre: (540 + 100, 960 - 200) = (640, 760), and the 10 x 10
    // child sits centred on that.
    auto& holder = ui.scene.CreateObject("holder", ui.canvasObject);
    holder.GetTransform().SetLocalPosition({100, -200, 0});
    auto& child = ui.Element("child", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}}, &holder);
    glm::vec2 min, max;
    CanvasBounds(*child.GetComponent<RectTransform>(), min, max);
    ExpectNear(min, {635, 755}, "min");
    ExpectNear(max, {645, 765}, "max");
}

} // namespace
