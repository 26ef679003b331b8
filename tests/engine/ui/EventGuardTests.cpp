// A pointer handler or graphic that throws is logged with what it belonged to; the event system goes on.
#include "UiTestScene.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMeshWriter.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

using UiTest::At;
using UiTest::Log;

namespace UiGuardTest {

// Throws from the one pointer event it is set up for.
class FaultyHandler : public Engine::Component, public Engine::IPointerHandler {
public:
    // The event must be spelled exactly as one of the words passed to Fail below; with any other
    // word the handler never throws.
    explicit FaultyHandler(std::string event) : event_(std::move(event)) {}
    void OnPointerDown(const Engine::PointerEvent&) override { Fail("Down"); }
    void OnPointerUp(const Engine::PointerEvent&) override { Fail("Up"); }
    void OnPointerClick(const Engine::PointerEvent&) override { Fail("Click"); }
    void OnPointerEnter(const Engine::PointerEvent&) override { Fail("Enter"); }
    void OnPointerExit(const Engine::PointerEvent&) override { Fail("Exit"); }
    void OnPointerMove(const Engine::PointerEvent&) override { Fail("Move"); }

private:
    void Fail(const char* event)
    {
        // Compares the text, not the pointers. For "Down" the message becomes "broken Down", which
        // the test looks for in the log.
        if (event_ == event) throw std::runtime_error(std::string("broken ") + event);
    }
    std::string event_;
};

// A round button whose hit test is broken.
class FaultyShape : public Engine::Graphic {
public:
    void Populate(Engine::UiMeshWriter&, const Engine::UiRect&) override {}
    // Throws for every point, so a raycast that reaches this graphic cannot get an answer from it.
    bool HitTest(const Engine::UiRect&, glm::vec2) const override { throw std::runtime_error("no shape"); }
};

// Draws one quad, then fails.
class FaultyDrawing : public Engine::Graphic {
public:
    void Populate(Engine::UiMeshWriter& writer, const Engine::UiRect& rect) override
    {
        // Written before the throw, so the writer already holds four vertices when Populate fails.
        writer.Rect(nullptr, rect, glm::vec4(0, 0, 1, 1), color_);
        throw std::runtime_error("ran out of paint");
    }
};

} // namespace UiGuardTest

namespace {

// Pairs the word that arms FaultyHandler with the method name expected in the log line.
struct GuardRow {
    const char* event;
    const char* hook;
};
void PrintTo(const GuardRow& row, std::ostream* os) { *os << row.event; }

class PointerHandlerGuard : public testing::TestWithParam<GuardRow> {};

// The middle of the button used below: 440 + 200 / 2 = 540 and 860 + 200 / 2 = 960. kOutside
// misses the button, and no other element lies there to receive an Enter.
constexpr glm::vec2 kInside{540, 960};
constexpr glm::vec2 kOutside{50, 50};

} // namespace

// Arms one event per row, then expects the recorder's log to be the same in all six rows, as if
// nothing had thrown.
TEST_P(PointerHandlerGuard, AThrowingHandlerIsLoggedAndEveryoneElseStillHearsTheEvent)
{
    // Declared before the scene and the event system, so it outlives both and is still in place
    // while they are destroyed.
    LogCapture log;
    UiTest::UiScene ui;
    // The faulty handler comes first on the button, a recorder after it.
    auto& button = ui.ImageElement("PlayButton", At({440, 860}, {200, 200}));
    button.AddComponent<UiGuardTest::FaultyHandler>(GetParam().event);
    button.AddComponent<UiTest::Recorder>(ui.log, "play");
    Engine::EventSystem events;

    // Two full press cycles with movement: every event kind happens twice.
    for (int round = 0; round < 2; ++round) {
        // In round one this only enters, and the next call logs the first Move. In round two the
        // pointer arrives from kOutside and has a delta, so both calls log a Move. That gives 6
        // entries, then 7.
        events.PointerMove(0, kInside);
        events.PointerMove(0, kInside + glm::vec2(5, 0));
        events.PointerDown(0, kInside);
        events.PointerUp(0, kInside);
        events.PointerMove(0, kOutside);
    }
    // The very first move has no delta, so it only enters.
    EXPECT_EQ(ui.log, (Log{"play.Enter", "play.Move", "play.Down", "play.Up", "play.Click", "play.Exit", "play.Enter",
                           "play.Move", "play.Move", "play.Down", "play.Up", "play.Click", "play.Exit"}));
    EXPECT_TRUE(log.HasLineWith({GetParam().hook, "UiGuardTest::FaultyHandler", "'PlayButton'",
                                 (std::string("broken ") + GetParam().event).c_str()}))
        << log.All();
    // Matters most in the Down and Up rows, where the throw happens while the press state is
    // changing.
    EXPECT_FALSE(events.IsPointerDown(0));
}

INSTANTIATE_TEST_SUITE_P(Events, PointerHandlerGuard,
                         testing::Values(GuardRow{"Down", "OnPointerDown"}, GuardRow{"Up", "OnPointerUp"},
                                         GuardRow{"Click", "OnPointerClick"}, GuardRow{"Enter", "OnPointerEnter"},
                                         GuardRow{"Exit", "OnPointerExit"}, GuardRow{"Move", "OnPointerMove"}),
                         [](const auto& info) { return std::string(info.param.event); });

TEST(GraphicGuard, AThrowingHitTestIsAMissAndThePointerIsNotLeftHalfPressed)
{
    LogCapture log;
    UiTest::UiScene ui;
    // Covers the whole canvas and is created first, so it lies under the round button and takes
    // whatever that one misses.
    auto& beneath = ui.Button("Beneath", At({0, 0}, {1080, 1920}));
    (void)beneath;
    auto& shape = ui.Element("RoundButton", At({440, 860}, {200, 200}));
    shape.AddComponent<UiGuardTest::FaultyShape>();
    Engine::EventSystem events;

    events.PointerDown(0, kInside);
    events.PointerUp(0, kInside);
    EXPECT_EQ(ui.log, (Log{"Beneath.Enter", "Beneath.Down", "Beneath.Up", "Beneath.Click"}))
        << "the pointer falls through to what lies beneath";
    EXPECT_FALSE(events.IsPointerDown(0));
    EXPECT_TRUE(log.HasLineWith({"HitTest", "UiGuardTest::FaultyShape", "'RoundButton'", "no shape"})) << log.All();

    // The next press works the same way.
    ui.log.clear();
    // The pointer never left Beneath, so the second press logs no new Enter.
    events.PointerDown(0, kInside);
    events.PointerUp(0, kInside);
    EXPECT_EQ(ui.log, (Log{"Beneath.Down", "Beneath.Up", "Beneath.Click"}));
}

// Puts the failing graphic between two working ones, so the test shows both that earlier quads
// survive and that later elements are still drawn.
TEST(GraphicGuard, AGraphicThatFailsToDrawKeepsTheRestOfTheInterface)
{
    LogCapture log;
    UiTest::UiScene ui;
    ui.ImageElement("Before", At({0, 0}, {100, 100}));
    ui.Element("Broken", At({200, 0}, {100, 100})).AddComponent<UiGuardTest::FaultyDrawing>();
    ui.ImageElement("After", At({400, 0}, {100, 100}));
    ui.canvas->BuildDrawList();
    // Three quads of four vertices, 12 in all; the quad written before the throw is kept, not
    // rolled back.
    EXPECT_EQ(ui.canvas->DrawList().vertices.size(), 3u * 4u) << "both images and what the broken graphic wrote";
    EXPECT_TRUE(log.HasLineWith({"Populate", "UiGuardTest::FaultyDrawing", "'Broken'", "ran out of paint"})) << log.All();
}
