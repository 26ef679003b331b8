// The canvas keeps its draw list while nothing changes and rebuilds after any change that shows.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// A canvas with a group holding an image, a label and a nested canvas with an image of its own.
struct Menu {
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

struct Change {
    const char* name;
    void (*apply)(Menu&);
    bool rebuilds;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class CanvasRebuild : public ::testing::TestWithParam<Change> {};

bool SameList(const Engine::UiDrawList& a, const Engine::UiDrawList& b)
{
    if (a.vertices.size() != b.vertices.size() || a.commands.size() != b.commands.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].uv != b.vertices[i].uv ||
            a.vertices[i].color != b.vertices[i].color)
            return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i)
        if (a.commands[i].texture != b.commands[i].texture || a.commands[i].vertexCount != b.commands[i].vertexCount) return false;
    return true;
}

} // namespace

TEST_P(CanvasRebuild, KeepsItsListUntilAChangeThenMatchesAFreshBuild)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    canvas.BuildDrawList();
    canvas.BuildDrawList();
    const std::uint64_t idle = canvas.DrawListVersion();
    canvas.BuildDrawList();
    EXPECT_EQ(canvas.DrawListVersion(), idle) << "nothing changed, nothing rebuilt";
    EXPECT_FALSE(canvas.IsDirty());

    GetParam().apply(menu);
    canvas.BuildDrawList();
    EXPECT_EQ(canvas.DrawListVersion() != idle, GetParam().rebuilds);
    // The same menu with the same change, built for the first time: nothing kept from before.
    Menu fresh;
    GetParam().apply(fresh);
    fresh.ui.canvas->BuildDrawList();
    EXPECT_TRUE(SameList(canvas.DrawList(), fresh.ui.canvas->DrawList())) << "the kept quads are what a first build gives";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasRebuild,
    ::testing::Values(
        Change{"Nothing", [](Menu&) {}, false},
        Change{"SameTextAgain", [](Menu& m) { m.text.SetText("Play"); }, false},
        Change{"ImageColour", [](Menu& m) { m.panel.GetComponent<Engine::Image>()->SetColor({1, 0, 0, 1}); }, true},
        Change{"ImageFill",
               [](Menu& m) {
                   auto* image = m.panel.GetComponent<Engine::Image>();
                   image->SetType(Engine::ImageType::Filled);
                   image->SetFillAmount(0.5f);
               },
               true},
        Change{"LabelText", [](Menu& m) { m.text.SetText("Quit"); }, true},
        Change{"LabelSize", [](Menu& m) { m.text.SetFontSize(60); }, true},
        Change{"AnchoredPosition", [](Menu& m) { m.panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({50, 60}); }, true},
        Change{"SizeOfAParent", [](Menu& m) { m.group.GetComponent<Engine::RectTransform>()->SetSizeDelta({500, 500}); }, true},
        Change{"TransformScale", [](Menu& m) { m.group.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f}); }, true},
        Change{"TransformRotation", [](Menu& m) { m.panel.GetTransform().SetLocalEulerAngles({0, 0, 30}); }, true},
        Change{"ObjectDeactivated", [](Menu& m) { m.panel.SetActive(false); }, true},
        Change{"GraphicDisabled", [](Menu& m) { m.panel.GetComponent<Engine::Image>()->SetEnabled(false); }, true},
        Change{"GroupAlpha", [](Menu& m) { m.group.GetComponent<Engine::CanvasGroup>()->SetAlpha(0.5f); }, true},
        Change{"ChildAdded", [](Menu& m) { m.ui.ImageElement("New", At({5, 5}, {20, 20}), &m.group); }, true},
        Change{"ChildDestroyed", [](Menu& m) { m.ui.scene.Destroy(m.panel); }, true},
        Change{"ComponentAdded", [](Menu& m) { m.nested.AddComponent<Engine::Image>(); }, true},
        Change{"SiblingOrder", [](Menu& m) { m.panel.GetTransform().SetAsLastSibling(); }, true},
        Change{"ReparentedOut",
               [](Menu& m) { m.panel.GetTransform().SetParent(nullptr, false); },
               true},
        Change{"InsideANestedCanvas", [](Menu& m) { m.badge.GetComponent<Engine::Image>()->SetColor({0, 1, 0, 1}); }, true},
        Change{"ScreenSize", [](Menu& m) { m.ui.canvas->SetScreenSize({720, 1280}); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasRebuildLife, AReparentedElementNoLongerReportsToItsOldCanvas)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    auto& other = menu.ui.scene.CreateObject("Elsewhere");
    menu.panel.GetTransform().SetParent(&other.GetTransform(), false);
    canvas.BuildDrawList();
    const std::uint64_t version = canvas.DrawListVersion();
    menu.panel.GetComponent<Engine::Image>()->SetColor({0, 0, 1, 1});
    canvas.BuildDrawList();
    EXPECT_EQ(canvas.DrawListVersion(), version);

    // Back under the canvas, its changes count again.
    menu.panel.GetTransform().SetParent(&menu.group.GetTransform(), false);
    canvas.BuildDrawList();
    const std::uint64_t back = canvas.DrawListVersion();
    EXPECT_NE(back, version);
    menu.panel.GetComponent<Engine::Image>()->SetColor({1, 1, 0, 1});
    canvas.BuildDrawList();
    EXPECT_NE(canvas.DrawListVersion(), back);
}

TEST(CanvasRebuildLife, ADisabledCanvasDrawsNothingAndRebuildsWhenEnabledAgain)
{
    Menu menu;
    Engine::Canvas& canvas = *menu.ui.canvas;
    canvas.BuildDrawList();
    ASSERT_FALSE(canvas.DrawList().Empty());
    canvas.SetEnabled(false);
    canvas.BuildDrawList();
    EXPECT_TRUE(canvas.DrawList().Empty());
    menu.panel.GetComponent<Engine::Image>()->SetColor({0, 0, 1, 1});  // nobody listens now: no crash
    canvas.SetEnabled(true);
    canvas.BuildDrawList();
    EXPECT_FALSE(canvas.DrawList().Empty());
}
