/*
 * Checks how pointer input finds its way to handlers in the interface. A raycast picks the topmost
 * graphic that catches the point, and events then go to the nearest object with a live handler,
 * starting at that graphic and climbing its parents. Most tests share the Stack fixture, whose
 * recorders append what they hear to a single log, so an expected log checks order as well as
 * content. A table of small changes covers the raycast alone; the tests after it press, move and
 * release pointers, each tracked by its own id. The last test sets two canvases against each
 * other.
 */
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using Engine::CanvasGroup;
using Engine::EventSystem;
using Engine::Image;
using UiTest::At;
using UiTest::Log;
using UiTest::UiScene;

namespace {

// Three overlapping elements on a 1080 x 1920 canvas, drawn back to front:
// "back" covers the screen, "middle" the centre square, "front" a smaller square inside it.
class Stack : public testing::Test {
protected:
    // Creation order is drawing order, so the three must be made back, middle, front. That is also
    // the order in which the members are declared, which is what decides when each one is
    // initialised.
    Stack()
        : back(ui.Button("back", At({0, 0}, {1080, 1920}))), middle(ui.Button("middle", At({340, 760}, {400, 400}))),
          front(ui.Button("front", At({440, 860}, {200, 200})))
    {
    }
    const char* TopName(glm::vec2 p) const
    {
        const Engine::UiHit hit = events.Raycast(p);
        return hit.graphic ? hit.graphic->Object().Name().c_str() : "none";
    }

public:
    // Public because the table's lambdas work on a Stack from outside the class. The scene is
    // declared first, since the recorders are made in it, and is destroyed last.
    UiScene ui;
    UiTest::Recorder& back;
    UiTest::Recorder& middle;
    UiTest::Recorder& front;
    EventSystem events;
};

struct FallThroughRow {
    const char* name;
    // Runs once, before the raycast. Many rows pass generic lambdas, in which f has a dependent
    // type; that is why their calls need the form "template GetComponent".
    std::function<void(Stack&, UiTest::Recorder& front, UiTest::Recorder& middle)> change;
    glm::vec2 point;
    const char* expected;
};
void PrintTo(const FallThroughRow& row, std::ostream* os) { *os << row.name; }

// Joins the fixture with the parameter, so each row starts from its own untouched Stack.
class RaycastOrder : public Stack, public testing::WithParamInterface<FallThroughRow> {};

TEST_P(RaycastOrder, TopmostTargetThatCatchesThePointer)
{
    const FallThroughRow& row = GetParam();
    row.change(*this, front, middle);
    EXPECT_STREQ(TopName(row.point), row.expected);
}

// Lies inside all three elements: middle spans 340 to 740 in x and 760 to 1160 in y, front 440 to
// 640 and 860 to 1060. The point (350, 770) used elsewhere is in middle but not in front, and (10,
// 10) is in back alone.
const glm::vec2 kCentre{540, 960};
void NoChange(Stack&, UiTest::Recorder&, UiTest::Recorder&) {}

INSTANTIATE_TEST_SUITE_P(
    Table, RaycastOrder,
    testing::Values(
        FallThroughRow{"lastDrawnIsTopmost", NoChange, kCentre, "front"},
        FallThroughRow{"outsideFrontHitsMiddle", NoChange, {350, 770}, "middle"},
        FallThroughRow{"outsideBothHitsBack", NoChange, {10, 10}, "back"},
        FallThroughRow{"edgeCounts", NoChange, {440, 860}, "front"},
        FallThroughRow{"offCanvasHitsNothing", NoChange, {-5, 10}, "none"},
        FallThroughRow{"notARaycastTarget",
                       [](Stack&, auto& f, auto&) { f.Object().template GetComponent<Image>()->SetRaycastTarget(false); },
                       kCentre, "middle"},
        FallThroughRow{"inactiveObject", [](Stack&, auto& f, auto&) { f.Object().SetActive(false); }, kCentre, "middle"},
        FallThroughRow{"disabledImage",
                       [](Stack&, auto& f, auto&) { f.Object().template GetComponent<Image>()->SetEnabled(false); }, kCentre,
                       "middle"},
        FallThroughRow{
            "groupNotBlocking",
            [](Stack&, auto& f, auto&) { f.Object().template AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
            kCentre, "middle"},
        FallThroughRow{"parentGroupNotBlockingPassesTwo",
                       [](Stack& s, auto& f, auto& m) {
                           // front becomes a child of middle; middle's group lets both through.
                           f.Object().GetTransform().SetParent(&m.Object().GetTransform(), false);
                           // Positions now count from middle. Its corner is at (340, 760), so an
                           // offset of (100, 100) puts front's corner back at (440, 860), still
                           // over kCentre.
                           f.Object().template GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100, 100});
                           m.Object().template AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                           (void)s;
                       },
                       kCentre, "back"},
        FallThroughRow{"ignoreParentGroupsBlocksAgain",
                       [](Stack&, auto& f, auto& m) {
                           f.Object().GetTransform().SetParent(&m.Object().GetTransform(), false);
                           f.Object().template GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100, 100});
                           m.Object().template AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                           // Cuts front off from middle's group, so front catches the pointer
                           // again although its parent still lets it through.
                           f.Object().template AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
                       },
                       kCentre, "front"},
        FallThroughRow{"transparentStillCatches",
                       [](Stack&, auto& f, auto&) { f.Object().template GetComponent<Image>()->SetAlpha(0.0f); }, kCentre,
                       "front"},
        FallThroughRow{"scaledToZeroIsMissed",
                       [](Stack&, auto& f, auto&) {
                           // A scale of zero leaves no area to hit, so even the point at the old
                           // centre has to pass on to middle.
                           f.Object().GetTransform().SetLocalScale({0, 0, 1});
                       },
                       kCentre, "middle"},
        FallThroughRow{"scaledDownShrinksTheTarget",
                       [](Stack&, auto& f, auto&) {
                           // At full size front reaches 640 in x and 1060 in y and would catch
                           // (600, 1000). At half scale it is only 100 wide, and the point falls
                           // to middle.
                           f.Object().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
                       },
                       {600, 1000},
                       "middle"},
        FallThroughRow{"rotatedTargetHitsAlongItsAxes",
                       [](Stack&, auto& f, auto&) {
                           auto* rect = f.Object().template GetComponent<Engine::RectTransform>();
                           rect->SetSizeDelta({300, 40});
                           rect->SetPivot({0.5f, 0.5f});
                           rect->SetAnchoredPosition({540, 960});
                           // Turned about its centre at (540, 960), the 300 x 40 bar spans 520 to
                           // 560 in x and 810 to 1110 in y, so (540, 1090) is inside. Unturned it
                           // would end at y = 980, and middle would be hit instead.
                           f.Object().GetTransform().SetLocalEulerAngles({0, 0, 90});
                       },
                       {540, 1090},
                       "front"},
        FallThroughRow{"disabledCanvasHitsNothing", [](Stack& s, auto&, auto&) { s.ui.canvas->SetEnabled(false); }, kCentre,
                       "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stack, ClickNeedsDownAndUpOnTheSameTarget)
{
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "front.Up", "front.Click"}));

    ui.log.clear();
    // A new pointer id starts with no hover or press of its own, so Enter is logged again although
    // pointer 0 still rests on front.
    events.PointerDown(1, kCentre);
    events.PointerMove(1, {350, 770});
    events.PointerUp(1, {350, 770});
    // Up goes to the pressed target wherever the pointer is; no click anywhere.
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "front.Exit", "middle.Enter", "middle.Move", "front.Up"}));

    ui.log.clear();
    events.PointerDown(2, {350, 770});
    events.PointerMove(2, kCentre);
    events.PointerMove(2, {350, 770});
    events.PointerUp(2, {350, 770});
    // Leaving and coming back before the release still clicks.
    EXPECT_EQ(ui.log, (Log{"middle.Enter", "middle.Down", "middle.Exit", "front.Enter", "front.Move", "front.Exit",
                           "middle.Enter", "middle.Move", "middle.Up", "middle.Click"}));
    EXPECT_EQ(middle.last.pressPosition, glm::vec2(350, 770));
    EXPECT_EQ(middle.last.pointerId, 2);
}

TEST_F(Stack, EnterAndExitFollowThePointer)
{
    events.PointerMove(0, {10, 10});
    events.PointerMove(0, {350, 770});
    events.PointerMove(0, {360, 780});
    events.PointerMove(0, kCentre);
    events.PointerMove(0, {10, 10});
    events.PointerLeave(0);
    EXPECT_EQ(ui.log, (Log{"back.Enter", "back.Exit", "middle.Enter", "middle.Move", "middle.Move", "middle.Exit",
                           "front.Enter", "front.Move", "front.Exit", "back.Enter", "back.Move", "back.Exit"}));
    // The last event middle heard is its Exit, which carries the move that caused it: from (360,
    // 780) to (540, 960), a delta of (180, 180), with the new position and not the last one
    // inside.
    EXPECT_EQ(middle.last.delta, glm::vec2(180, 180));
    EXPECT_EQ(middle.last.position, kCentre);
}

TEST_F(Stack, UpdateNoticesTheInterfaceMovingUnderAStillPointer)
{
    events.PointerMove(0, kCentre);
    front.Object().SetActive(false);
    // No pointer call is made between the changes; Update has to repeat the raycast at the last
    // known position by itself.
    events.Update();
    // Moves middle away from the pointer but leaves it active, so unlike front it does hear its
    // Exit.
    middle.Object().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 0});
    events.Update();
    // An inactive object hears nothing; the exit it would have had is not sent.
    EXPECT_EQ(ui.log, (Log{"front.Enter", "middle.Enter", "middle.Exit", "back.Enter"}));
    EXPECT_EQ(events.Hovered(0), &back.Object());
}

TEST_F(Stack, EventsBubbleToTheNearestHandlerAbove)
{
    // A label inside the front button catches the pointer; the button handles the events.
    auto& label = ui.Element("label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, &front.Object());
    label.AddComponent<Engine::Text>().SetText("Play");
    const Engine::UiHit hit = events.Raycast(kCentre);
    ASSERT_NE(hit.graphic, nullptr);
    EXPECT_EQ(&hit.graphic->Object(), &label);
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "front.Up", "front.Click"}));
    // The event keeps the two apart: raycastObject is what the pointer hit, target is the object
    // whose handler received it.
    EXPECT_EQ(front.last.raycastObject, &label);
    EXPECT_EQ(front.last.target, &front.Object());
}

TEST_F(Stack, AGraphicWithoutHandlerBlocksWhatIsBeneath)
{
    // Made last, so it is drawn over the other three. Events climb to parents, never to elements
    // that lie underneath, so none of the buttons hears the press.
    ui.ImageElement("curtain", At({0, 0}, {1080, 1920}));
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(Stack, NonInteractableGroupCatchesThePointerButDeliversNothing)
{
    front.Object().AddComponent<CanvasGroup>().SetInteractable(false);
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    EXPECT_TRUE(ui.log.empty());
    // The hit is still front, not middle: a group that is not interactable keeps blocking, and the
    // hit itself reports that it may not be used.
    const Engine::UiHit hit = events.Raycast(kCentre);
    EXPECT_EQ(&hit.graphic->Object(), &front.Object());
    EXPECT_FALSE(hit.interactable);
}

TEST_F(Stack, DisabledHandlerComponentIsSkipped)
{
    // Turns off only the recorder component; the object and its image stay active.
    front.SetEnabled(false);
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    // front's image still catches the pointer, and it has no live handler: nothing receives it.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(Stack, APressedTargetDestroyedBeforeTheReleaseIsForgotten)
{
    events.PointerDown(0, kCentre);
    ui.scene.Destroy(front.Object());
    // The release finds middle under the pointer and enters it, but middle was never pressed, so
    // it gets neither Up nor Click.
    events.PointerUp(0, kCentre);
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "middle.Enter"}));
    // The press must read as null here; a kept pointer would refer to a destroyed object.
    EXPECT_EQ(events.Pressed(0), nullptr);
    EXPECT_FALSE(events.IsPointerDown(0));
}

TEST_F(Stack, HandlersMayDeactivateTheirObjectDuringDelivery)
{
    struct Closer : Engine::Component, Engine::IPointerHandler {
        // Deactivates the object while its own event is still being delivered, so the event system
        // has to cope with a target that changes under it.
        void OnPointerDown(const Engine::PointerEvent&) override { Object().SetActive(false); }
    };
    front.Object().AddComponent<Closer>();
    events.PointerDown(0, kCentre);
    events.PointerUp(0, kCentre);
    // The recorder came first and heard the press; the closed object hears no release.
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "middle.Enter"}));
}

TEST_F(Stack, PointersAreTrackedSeparately)
{
    events.PointerDown(0, kCentre);
    events.PointerDown(1, {10, 10});
    // The two presses overlap, and pointer 0 goes up first. Each release must reach the target its
    // own pointer pressed, so front clicks while back is still held.
    events.PointerUp(0, kCentre);
    events.PointerUp(1, {10, 10});
    EXPECT_EQ(ui.log, (Log{"front.Enter", "front.Down", "back.Enter", "back.Down", "front.Up", "front.Click", "back.Up",
                           "back.Click"}));
}

TEST(EventSystemCanvases, HigherSortingOrderCatchesFirst)
{
    UiScene ui({540, 960});
    auto& overlayObject = ui.scene.CreateObject("Overlay");
    overlayObject.AddComponent<Engine::RectTransform>();
    auto& overlay = overlayObject.AddComponent<Engine::Canvas>();
    overlay.SetScreenSize({540, 960});
    ui.Button("under", At({0, 0}, {1080, 1920}));
    auto& over = ui.scene.CreateObject("over", &overlayObject);
    auto& rect = over.AddComponent<Engine::RectTransform>();
    // Stretches the element over the whole overlay, so that (100, 100) hits it on that canvas just
    // as it hits "under" on the other.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    over.AddComponent<Image>();
    over.AddComponent<UiTest::Recorder>(ui.log, "over");
    EventSystem events;
    // No sorting order has been set yet, and the overlay, created after the scene's own canvas,
    // catches the press.
    events.PointerDown(0, {100, 100});
    overlay.SetSortingOrder(-1);
    // Uses a second pointer, so the log shows a plain Enter and Down on "under" with no Exit from
    // "over", where pointer 0 still rests.
    events.PointerDown(1, {100, 100});
    EXPECT_EQ(ui.log, (Log{"over.Enter", "over.Down", "under.Enter", "under.Down"}));
    EXPECT_EQ(Engine::Canvas::Main(), &overlay);
}

} // namespace
