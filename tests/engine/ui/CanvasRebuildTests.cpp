// The canvas keeps its draw list while nothing changes and rebuilds after any change that shows.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMeshWriter.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// A canvas with a group holding an image, a label and a nested canvas with an image of its own.
struct Menu {
    // Members initialise in the order they are declared, so the scene must stay first: each
    // reference below is made through it, and text also needs label to exist.
    UiScene ui;
    Engine::SceneObject& group = ui.Element("Group", At({100, 100}, {800, 1200}));
    Engine::SceneObject& panel = ui.ImageElement("Panel", At({0, 0}, {400, 300}), &group);
    Engine::SceneObject& label = ui.Element("Label", At({0, 400}, {600, 100}), &group);
    Engine::SceneObject& nested = ui.Element("Nested", At({0, 600}, {300, 300}), &group);
    Engine::SceneObject& badge = ui.ImageElement("Badge", At({10, 10}, {50, 50}), &nested);
    Engine::Text& text = label.AddComponent<Engine::Text>();
    Menu()
    {
        group.AddComponent<Engine::CanvasGroup>();
        nested.AddComponent<Engine::Canvas>();
        text.SetText("Play");
        text.SetFontSize(40);
    }
};

// One row of the table below. apply must give the same result on any new Menu, because the tests
// run it on two of them and compare the outcomes. It is a plain function pointer, so a row's
// lambda cannot capture anything and has to reach the scene through the Menu it gets.
struct Change {
    const char* name;
    void (*apply)(Menu&);
    bool rebuilds;
};

// GoogleTest finds this through the namespace of Change, so it has to stay beside that type.
// Failures then show the row's name instead of raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class CanvasRebuild : public ::testing::TestWithParam<Change> {};

// Compares floats exactly, with no tolerance, since both lists should come from the same
// arithmetic. The sizes are checked first, which keeps the indexing into b within range. For
// commands only the texture and the vertex count are compared, so a difference in another field
// would pass unnoticed.
bool SameList(const Engine::UiDrawList& a, const Engine::UiDrawList& b)
{
    if (a.vertices.size() != b.vertices.size() || a.commands.size() != b.commands.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].uv != b.vertices[i].uv ||
            a.vertices[i].color != b.vertices[i].color)
            return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i)
        if (a.commands[i].texture != b.commands[i].texture || a.commands[i].vertexCount != b.commands[i].vertexCount)
            return false;
    return true;
}

} // namespace

// Checks a kept canvas in two ways: its version moves only when the row says so, and its list
// equals that of a menu which never had an earlier build. The second check catches a canvas that
// does rebuild but leaves old quads behind.
TEST_P(CanvasRebuild, KeepsItsListUntilAChangeThenMatchesAFreshBuild)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    canvas.BuildDrawList();
    // The second build lets the canvas settle before the version is taken as the baseline; the
    // third, below, is the one that must not move it.
    canvas.BuildDrawList();
    const std::uint64_t idle = canvas.DrawListVersion();
    canvas.BuildDrawList();
    EXPECT_EQ(canvas.DrawListVersion(), idle) << "nothing changed, nothing rebuilt";
    EXPECT_FALSE(canvas.IsDirty());

    GetParam().apply(menu);
    canvas.BuildDrawList();
    // Works in both directions: "SameTextAgain" has to leave the version equal to idle, while
    // "LabelText" has to change it.
    EXPECT_EQ(canvas.DrawListVersion() != idle, GetParam().rebuilds);
    // The same menu with the same change, built for the first time: nothing kept from before.
    Menu fresh;
    // Applied before the first build, so this menu has no earlier list to patch.
    GetParam().apply(fresh);
    fresh.ui.canvas->BuildDrawList();
    EXPECT_TRUE(SameList(canvas.DrawList(), fresh.ui.canvas->DrawList())) << "the kept quads are what a first build gives";
}

// What the pointer hits, over a grid covering the menu.
std::vector<const Engine::Graphic*> Hits(const Engine::Canvas& canvas)
{
    std::vector<const Engine::Graphic*> hits;
    // Steps of 20 from 0 to 1400 and from 0 to 1000, both ends included, give 71 rows of 51
    // points, or 3621 entries. A miss is stored as null rather than skipped, so the same index
    // means the same point in every result.
    for (float y = 0.0f; y <= 1400.0f; y += 20.0f)
        for (float x = 0.0f; x <= 1000.0f; x += 20.0f) hits.push_back(canvas.Raycast({x, y}).graphic);
    return hits;
}

// The graphic hit, named by its object, so two menus compare.
std::vector<std::string> Names(const std::vector<const Engine::Graphic*>& hits)
{
    std::vector<std::string> names;
    // Reads through the pointers, so it must run before any graphic that was hit is destroyed. A
    // miss becomes "-" to keep the entries lined up.
    for (const Engine::Graphic* g : hits) names.push_back(g ? g->Object().Name() : "-");
    return names;
}

// Asks for hits at three moments: after a change but before the rebuild, after the rebuild, and on
// a second menu before and after its first build. All must agree with the unbuilt menu's answer.
// The row's rebuilds flag plays no part here.
TEST_P(CanvasRebuild, HitsWhatAFreshWalkHitsBeforeAndAfterTheRebuild)
{
    // The canvas keeps its raycast targets from the last build; a change must never leave them answering.
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    canvas.BuildDrawList();
    GetParam().apply(menu);
    Menu fresh;
    GetParam().apply(fresh);
    const auto expected = Names(Hits(*fresh.ui.canvas)); // never built: walks the tree
    // Raycast comes before BuildDrawList on purpose: the last build is older than the change, so
    // an answer taken from it could name, say, a panel that has since been destroyed.
    EXPECT_EQ(Names(Hits(canvas)), expected) << "changed, not rebuilt yet";
    canvas.BuildDrawList();
    EXPECT_EQ(Names(Hits(canvas)), expected) << "rebuilt";
    fresh.ui.canvas->BuildDrawList();
    EXPECT_EQ(Names(Hits(*fresh.ui.canvas)), expected) << "a first build hits what the walk hit";
}

// Each row runs through both TEST_P bodies above. The lambda at the end turns the row's name into
// part of the test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasRebuild,
    ::testing::Values(
        Change{"Nothing", [](Menu&) {}, false}, Change{"SameTextAgain", [](Menu& m) { m.text.SetText("Play"); }, false},
        Change{"ImageColour",
               [](Menu& m) {
                   m.panel.GetComponent<Engine::Image>()->SetColor({1, 0, 0, 1});
               },
               true},
        Change{"ImageFill",
               [](Menu& m) {
                   auto* image = m.panel.GetComponent<Engine::Image>();
                   // Both setters run before the next build, so a single rebuild has to take in
                   // the new type and the amount together.
                   image->SetType(Engine::ImageType::Filled);
                   image->SetFillAmount(0.5f);
               },
               true},
        Change{"LabelText", [](Menu& m) { m.text.SetText("Quit"); }, true},
        // A change of quads only is written where the old ones lay, unless they no longer fit there.
        Change{"LabelLonger", [](Menu& m) { m.text.SetText("Play again"); }, true},
        Change{"ImageColourThenLabelLonger",
               [](Menu& m) {
                   // Two graphics change before one build, and the label grows from 4 characters
                   // to 10. The new list has to hold the recoloured panel as well as the longer
                   // text.
                   m.panel.GetComponent<Engine::Image>()->SetColor({1, 0, 0, 1});
                   m.text.SetText("Play again");
               },
               true},
        Change{"ImageFadedOut", [](Menu& m) { m.panel.GetComponent<Engine::Image>()->SetAlpha(0.0f); }, true},
        Change{"RaycastTargetOff", [](Menu& m) { m.panel.GetComponent<Engine::Image>()->SetRaycastTarget(false); }, true},
        Change{"LabelSize", [](Menu& m) { m.text.SetFontSize(60); }, true},
        Change{"AnchoredPosition",
               [](Menu& m) {
                   m.panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({50, 60});
               },
               true},
        Change{"SizeOfAParent",
               [](Menu& m) {
                   // Only the parent is touched, going from 800 x 1200 to 500 x 500; the canvas
                   // above still has to notice.
                   m.group.GetComponent<Engine::RectTransform>()->SetSizeDelta({500, 500});
               },
               true},
        Change{"TransformScale",
               [](Menu& m) {
                   // Goes through the plain transform instead of the RectTransform, a separate way
                   // for the layout to change.
                   m.group.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
               },
               true},
        Change{"TransformRotation",
               [](Menu& m) {
                   m.panel.GetTransform().SetLocalEulerAngles({0, 0, 30});
               },
               true},
        Change{"ObjectDeactivated", [](Menu& m) { m.panel.SetActive(false); }, true},
        Change{"GraphicDisabled", [](Menu& m) { m.panel.GetComponent<Engine::Image>()->SetEnabled(false); }, true},
        Change{"GroupAlpha", [](Menu& m) { m.group.GetComponent<Engine::CanvasGroup>()->SetAlpha(0.5f); }, true},
        Change{"ChildAdded",
               [](Menu& m) {
                   // Creates the object in the menu it was handed, so the changed menu and the
                   // fresh one each get their own "New".
                   m.ui.ImageElement("New", At({5, 5}, {20, 20}), &m.group);
               },
               true},
        Change{"ChildDestroyed", [](Menu& m) { m.ui.scene.Destroy(m.panel); }, true},
        Change{"ComponentAdded", [](Menu& m) { m.nested.AddComponent<Engine::Image>(); }, true},
        Change{"SiblingOrder", [](Menu& m) { m.panel.GetTransform().SetAsLastSibling(); }, true},
        Change{"ReparentedOut", [](Menu& m) { m.panel.GetTransform().SetParent(nullptr, false); }, true},
        Change{"InsideANestedCanvas",
               [](Menu& m) {
                   // The badge sits below the nested canvas, but the test reads the outer canvas's
                   // version, so the change has to reach past the inner one.
                   m.badge.GetComponent<Engine::Image>()->SetColor({0, 1, 0, 1});
               },
               true},
        Change{"ScreenSize",
               [](Menu& m) {
                   m.ui.canvas->SetScreenSize({720, 1280});
               },
               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasRebuildLife, AReparentedElementNoLongerReportsToItsOldCanvas)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    auto& other = menu.ui.scene.CreateObject("Elsewhere");
    menu.panel.GetTransform().SetParent(&other.GetTransform(), false);
    canvas.BuildDrawList();
    // Taken after the build that absorbs the move away; otherwise the removal itself would count
    // as the change and hide what the next colour does.
    const std::uint64_t version = canvas.DrawListVersion();
    menu.panel.GetComponent<Engine::Image>()->SetColor({0, 0, 1, 1});
    canvas.BuildDrawList();
    EXPECT_EQ(canvas.DrawListVersion(), version);

    // Back under the canvas, its changes count again.
    menu.panel.GetTransform().SetParent(&menu.group.GetTransform(), false);
    canvas.BuildDrawList();
    // Coming back already counts as a change, so a new baseline is needed before the colour is
    // tested. Each colour set here differs from the one before it, so no setter call repeats a
    // value.
    const std::uint64_t back = canvas.DrawListVersion();
    EXPECT_NE(back, version);
    menu.panel.GetComponent<Engine::Image>()->SetColor({1, 1, 0, 1});
    canvas.BuildDrawList();
    EXPECT_NE(canvas.DrawListVersion(), back);
}

// Guards against a graphic that returns to a place it held in an older list. Restoring the panel
// and recolouring the label before the same build means both must be written, each where the new
// list puts it.
TEST(CanvasRebuildLife, AGraphicFadedOutAndBackInIsDrawnWhereTheLatestBuildPutsIt)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    auto& panel = *menu.panel.GetComponent<Engine::Image>();
    canvas.BuildDrawList();
    panel.SetAlpha(0.0f);
    canvas.BuildDrawList(); // the label's quads now lie where the panel's were
    panel.SetAlpha(1.0f);
    menu.text.SetColor({0, 1, 0, 1});
    canvas.BuildDrawList();
    Menu fresh;
    // Fading to 0 and back to 1 should leave no trace, so the fresh menu repeats only the label's
    // colour.
    fresh.text.SetColor({0, 1, 0, 1});
    fresh.ui.canvas->BuildDrawList();
    EXPECT_TRUE(SameList(canvas.DrawList(), fresh.ui.canvas->DrawList()));
}

TEST(CanvasRebuildLife, ADisabledCanvasDrawsNothingAndRebuildsWhenEnabledAgain)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    canvas.BuildDrawList();
    // Without this the Empty check after disabling could pass on a canvas that never drew
    // anything.
    ASSERT_FALSE(canvas.DrawList().Empty());
    canvas.SetEnabled(false);
    // The build still has to run while disabled, because it must clear the old list instead of
    // keeping it.
    canvas.BuildDrawList();
    EXPECT_TRUE(canvas.DrawList().Empty());
    menu.panel.GetComponent<Engine::Image>()->SetColor({0, 0, 1, 1}); // nobody listens now: no crash
    canvas.SetEnabled(true);
    canvas.BuildDrawList();
    EXPECT_FALSE(canvas.DrawList().Empty());
}

namespace {

// Draws one quad and counts how often it was asked to.
class CountingGraphic : public Engine::Graphic {
public:
    void Populate(Engine::UiMeshWriter& writer, const Engine::UiRect& rect) override
    {
        // Counts calls for this graphic, not builds of the canvas, which is how the test below
        // tells a kept quad from a rewritten one.
        ++populated;
        writer.Rect(nullptr, rect, glm::vec4(0, 0, 1, 1), color_);
    }
    int populated = 0;
};

} // namespace

// Runs whole frames through Runtime::Step instead of calling BuildDrawList, and uses the
// per-graphic counters to show which elements were rewritten.
TEST(CanvasRebuildLife, AnIdleMenuWritesNoQuadsAndAChangeRewritesOnlyTheGraphicThatChanged)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::InstallUi(runtime);
    auto& root = runtime.GetScene().CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    std::vector<CountingGraphic*> graphics;
    for (int i = 0; i < 20; ++i) {
        auto& button = runtime.GetScene().CreateObject("Button", &root);
        auto& rect = button.AddComponent<Engine::RectTransform>();
        // Lays out five rows of four; i / 4 is an integer division that picks the row. For i = 7
        // this gives x = 3 * 200 - 300 = 300 and y = 1 * 150 - 300 = -150. The spacing exceeds the
        // 180 x 120 size, so no two buttons overlap.
        rect.SetAnchoredPosition({(i % 4) * 200.0f - 300.0f, (i / 4) * 150.0f - 300.0f});
        rect.SetSizeDelta({180.0f, 120.0f});
        graphics.push_back(&button.AddComponent<CountingGraphic>());
    }
    runtime.Step(1.0f / 60.0f);
    // Later counts build on this 1, so the test stops here if the first frame wrote a graphic
    // twice or not at all.
    for (const CountingGraphic* g : graphics) ASSERT_EQ(g->populated, 1);
    const std::uint64_t version = canvas.DrawListVersion();

    for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(canvas.DrawListVersion(), version) << "an idle menu keeps its draw list";
    for (const CountingGraphic* g : graphics) EXPECT_EQ(g->populated, 1);

    graphics[7]->SetColor({1, 0, 0, 1});
    runtime.Step(1.0f / 60.0f);
    EXPECT_NE(canvas.DrawListVersion(), version);
    for (std::size_t i = 0; i < graphics.size(); ++i) EXPECT_EQ(graphics[i]->populated, i == 7 ? 2 : 1) << i;
    // Still 80 vertices: the rewritten quad takes the place of its old one and is not added to the
    // list.
    EXPECT_EQ(Engine::UiFrameDrawList().vertices.size(), 20u * 4u);

    // Moving one element rewrites that one too; its neighbours keep their quads.
    graphics[3]->GetRectTransform()->SetAnchoredPosition({0.0f, 500.0f});
    runtime.Step(1.0f / 60.0f);
    // Graphic 7 stays at 2 from the colour change and graphic 3 joins it; a 3 anywhere would mean
    // an extra rewrite.
    for (std::size_t i = 0; i < graphics.size(); ++i) EXPECT_EQ(graphics[i]->populated, i == 7 || i == 3 ? 2 : 1) << i;
}
