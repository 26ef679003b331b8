/*
 * Feeds made-up SDL events and scripted pointer calls to the static Input class and checks what
 * the interface receives. The fixture builds a headless runtime whose canvas holds one recording
 * control. Events sent through the helpers wait until Frame steps the runtime, which applies them
 * and passes them on to the control. The tests then read both ends: Input's own state, in drawable
 * pixels, and the recorder's log and events, in canvas units. Assertions about an event therefore
 * belong after the Frame that follows it.
 */
#include "tests/support/AllocationCounter.h"
#include "../ui/UiTestScene.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using Engine::Input;
using UiTest::Log;

namespace {

constexpr float kStep = 1.0f / 60.0f;
const glm::vec2 kCanvasCentre{540, 960}; // a 540 x 960 drawable shows the 1080 x 1920 canvas at half scale

// A headless runtime with the interface installed and one full-screen recording target.
class Finger : public testing::Test {
public:
    Finger() : runtime(Options())
    {
        Engine::InstallUi(runtime);
        auto& scene = runtime.GetScene();
        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>();
        auto& o = scene.CreateObject("control", &canvasObject);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the control over the whole
        // canvas, so a press anywhere on the screen lands on it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // Fully transparent, yet the control still receives pointer events, as the logs below
        // show.
        o.AddComponent<Engine::Image>().SetAlpha(0.0f);
        target = &o.AddComponent<UiTest::Recorder>(log, "control");
    }
    static Engine::RuntimeOptions Options()
    {
        Engine::RuntimeOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        return o;
    }
    void Frame() { runtime.Step(kStep); }

    // The event is a copy that dies when this returns, so Input must take what it needs during the
    // call.
    static void Send(SDL_Event e) { Input::HandleSdlEvent(&e); }
    // Only the keycode and the repeat flag are filled in; the scancode and the key state stay
    // zero, so Input has to go by the event type and the keycode.
    static void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Send(e);
    }
    // Coordinates are SDL's, with y growing downwards from the top. The which argument tells a
    // real mouse, 0 here, from the mouse events SDL makes out of touches, which carry
    // SDL_TOUCH_MOUSEID.
    static void MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Send(e);
    }
    static void MouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        Send(e);
    }
    // Touch positions are fractions of the window from 0 to 1, with y again growing downwards,
    // unlike the pixels of the mouse helpers.
    static void Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // The which argument is the controller's id, so a test can press the same button on two
    // controllers.
    static void Pad(Uint32 type, SDL_JoystickID which, Uint8 button)
    {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = button;
        Send(e);
    }

    Engine::Runtime runtime;
    Log log;
    // Set in the constructor and not owned here; the component belongs to the control in the
    // runtime's scene.
    UiTest::Recorder* target = nullptr;
};

// ---- Presses at the centre from every source ---------------------------------------------------------

struct CentreRow {
    const char* name;
    // Run inside the test body, when the fixture's runtime already exists, not when the table of
    // rows is built.
    std::function<void()> press, release;
    // The id the interface sees for this source: -2 for keys, -3 for a controller and -4 for the
    // script. The device tests below expect -1 for the mouse and 0 for touch.
    int pointerId;
};
// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const CentreRow& row, std::ostream* os) { *os << row.name; }

class CentrePress : public Finger, public testing::WithParamInterface<CentreRow> {};

TEST_P(CentrePress, ActsAsTheFingerAtTheScreenCentre)
{
    const CentreRow& row = GetParam();
    row.press();
    Frame();
    EXPECT_TRUE(Input::IsFingerDown());
    EXPECT_TRUE(Input::FingerPressedThisFrame());
    EXPECT_FALSE(Input::FingerReleasedThisFrame());
    // Half of the 540 x 960 drawable, while the recorder sees the same point as 540, 960 in canvas
    // units.
    EXPECT_EQ(Input::FingerPosition(), glm::vec2(270, 480));
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down"}));
    EXPECT_EQ(target->last.position, kCanvasCentre);
    EXPECT_EQ(target->last.pointerId, row.pointerId);

    // With nothing new sent, the finger stays down but the pressed flag lasts for one frame only.
    Frame();
    EXPECT_TRUE(Input::IsFingerDown());
    EXPECT_FALSE(Input::FingerPressedThisFrame());

    row.release();
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_TRUE(Input::FingerReleasedThisFrame());
    // These sources have no hovering pointer, so the control is also exited once the press ends.
    // The mouse behaves differently, as tested below.
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Click", "control.Exit"}));
    // The events run in step with the log, so index 2 is the Up. The last event no longer serves
    // here, since Click and Exit came after it.
    EXPECT_EQ(target->events[2].position, kCanvasCentre);
}

// The final lambda makes the row's name part of the test's name, so names must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, CentrePress,
    testing::Values(
        CentreRow{"space", [] { Finger::Key(SDL_KEYDOWN, SDLK_SPACE); }, [] { Finger::Key(SDL_KEYUP, SDLK_SPACE); }, -2},
        CentreRow{"enter", [] { Finger::Key(SDL_KEYDOWN, SDLK_RETURN); }, [] { Finger::Key(SDL_KEYUP, SDLK_RETURN); }, -2},
        CentreRow{"keypadEnter", [] { Finger::Key(SDL_KEYDOWN, SDLK_KP_ENTER); },
                  [] { Finger::Key(SDL_KEYUP, SDLK_KP_ENTER); }, -2},
        CentreRow{"controllerA", [] { Finger::Pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A); },
                  [] { Finger::Pad(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_A); }, -3},
        CentreRow{"scripted", [] { Input::ScriptedPressAtCentre(); }, [] { Input::ScriptedRelease(); }, -4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The scripted pointer ----------------------------------------------------------------------------

TEST_F(Finger, ScriptedPointerPressesMovesAndReleasesAtInterfaceCoordinates)
{
    Input::ScriptedPress({100, 200});
    Frame();
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down"}));
    EXPECT_EQ(target->last.position, glm::vec2(100, 200));
    EXPECT_EQ(Input::FingerPosition(), glm::vec2(50, 100)); // drawable pixels at half scale
    EXPECT_TRUE(Input::ScriptedDown());

    Input::ScriptedMove({150, 250});
    Frame();
    EXPECT_EQ(log.back(), "control.Move");
    // The delta is in canvas units too: 150 - 100 and 250 - 200.
    EXPECT_EQ(target->last.delta, glm::vec2(50, 50));

    Input::ScriptedRelease();
    Input::ScriptedRelease(); // a second release is nothing
    Frame();
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Move", "control.Up", "control.Click", "control.Exit"}));
    // Index 3 is the Up, after Enter, Down and Move. ScriptedRelease takes no position, so the
    // release happens where the last move left the pointer, while the press position stays at the
    // start.
    EXPECT_EQ(target->events[3].position, glm::vec2(150, 250)); // the release
    EXPECT_EQ(target->events[3].pressPosition, glm::vec2(100, 200));
    EXPECT_FALSE(Input::ScriptedDown());
}

// A press and release queued between two frames must not cancel out: both flags are set in the
// same frame, the finger ends up, and the control still gets a full click.
TEST_F(Finger, ATapWithinOneFrameIsPressedAndReleasedThatFrame)
{
    Input::ScriptedPressAtCentre();
    Input::ScriptedRelease();
    Frame();
    EXPECT_TRUE(Input::FingerPressedThisFrame());
    EXPECT_TRUE(Input::FingerReleasedThisFrame());
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Click", "control.Exit"}));
    Frame();
    EXPECT_FALSE(Input::FingerPressedThisFrame());
    EXPECT_FALSE(Input::FingerReleasedThisFrame());
}

// ---- Devices -------------------------------------------------------------------------------------

TEST_F(Finger, MouseCoordinatesBecomeCanvasUnitsFromTheBottomLeft)
{
    MouseMotion(135, 240);
    Frame();
    EXPECT_EQ(log, (Log{"control.Enter"}));
    EXPECT_FALSE(Input::IsFingerDown());
    // SDL's y of 240 from the top becomes 960 - 240 = 720 from the bottom; doubled for the canvas,
    // the point is the 270, 1440 expected below.
    EXPECT_EQ(Input::FingerPosition(), glm::vec2(135, 720));

    MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240);
    MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_BUTTON_RIGHT); // only the left button is the finger
    Frame();
    EXPECT_TRUE(Input::IsFingerDown());
    EXPECT_EQ(target->last.position, glm::vec2(270, 1440));
    EXPECT_EQ(target->last.pointerId, -1);

    MouseButton(SDL_MOUSEBUTTONUP, 200, 300);
    Frame();
    // The mouse keeps hovering after the release: no exit.
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Click"}));
    // The release brings its own position without a Move being logged: x is 200 * 2 = 400 and y is
    // (960 - 300) * 2 = 1320.
    EXPECT_EQ(target->last.position, glm::vec2(400, 1320));
}

// While the mouse holds the finger, the space key can neither press a second time nor release it,
// so the log shows a single Down and a single Up.
TEST_F(Finger, TheFingerBelongsToTheSourceThatPressedFirst)
{
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    Key(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(Input::IsFingerDown()); // the key's release is not the mouse's
    MouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Click"}));
}

// The finger keys act as one source that lets go when the last of them comes up. Here Return still
// holds after Space is released, and the letter key plays no part.
TEST_F(Finger, TwoFingerKeysHoldUntilBothAreReleasedAndRepeatsAreIgnored)
{
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_SPACE, 1);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    Key(SDL_KEYDOWN, SDLK_a);
    Frame();
    Key(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(Input::IsFingerDown());
    Key(SDL_KEYUP, SDLK_RETURN);
    Key(SDL_KEYDOWN, SDLK_SPACE, 1); // a stray repeat after the release presses nothing
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Click", "control.Exit"}));
}

TEST_F(Finger, OnlyTheFirstTouchFingerCountsAndSyntheticEventsAreIgnored)
{
    Touch(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    Touch(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    // SDL's mouse copy of a touch. If it counted, one touch would press twice.
    MouseButton(SDL_MOUSEBUTTONDOWN, 500, 900, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    // A quarter of the way across and down is pixel 135, 240 from the top, so 135, 720 from the
    // bottom and 270, 1440 on the canvas.
    EXPECT_EQ(target->last.position, glm::vec2(270, 1440));
    EXPECT_EQ(target->last.pointerId, 0);
    // The second finger never held the press, so lifting it changes nothing.
    Touch(SDL_FINGERUP, 8, 0.9f, 0.9f);
    Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Frame();
    EXPECT_TRUE(Input::IsFingerDown());
    EXPECT_EQ(target->last.position, kCanvasCentre);
    Touch(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Move", "control.Up", "control.Click", "control.Exit"}));
}

TEST_F(Finger, LosingTheFocusLetsGoWithoutAClick)
{
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    runtime.SetFocus(false);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_TRUE(Input::FingerReleasedThisFrame());
    // Up without Click means the press was cancelled. The Exit shows that the mouse's hover ends
    // too, unlike after an ordinary release.
    EXPECT_EQ(log, (Log{"control.Enter", "control.Down", "control.Up", "control.Exit"}));
    // The button's real release after the focus came back is not a second release.
    runtime.SetFocus(true);
    MouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    Frame();
    EXPECT_FALSE(Input::FingerReleasedThisFrame());
    EXPECT_EQ(log.size(), 4u);
}

// A is held per controller: letting go on the first keeps the finger down as long as the second
// still holds its own.
TEST_F(Finger, TheControllersOtherButtonsAreNotTheFinger)
{
    Pad(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    Pad(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A);
    Pad(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_A);
    Frame();
    Pad(SDL_CONTROLLERBUTTONUP, 1, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_TRUE(Input::IsFingerDown()); // the second controller still holds it
    Pad(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
}

TEST_F(Finger, ActionsReachTheEventSystemInTheInputPhase)
{
    // Queued now, delivered only when the next frame's Input phase runs.
    Input::ScriptedPressAtCentre();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Input::IsFingerDown());
    Frame();
    // A scripted press is one Down action, with no separate Move before it. The assert must stop
    // the test here, as the next line reads the first element.
    ASSERT_EQ(Input::FrameActions().size(), 1u);
    EXPECT_EQ(Input::FrameActions()[0].kind, Engine::PointerAction::Kind::Down);
    // The event system looks up the pressed object by pointer id, and -4 is the scripted pointer.
    EXPECT_EQ(Engine::UiEventSystem()->Pressed(-4), &target->Object());
    Frame();
    EXPECT_TRUE(Input::FrameActions().empty());
}

TEST_F(Finger, AWarmFrameWithPressesAllocatesNothing)
{
    // A cycle of four frames: scripted press, move, release, then a key tapped within one frame.
    // Counts that are multiples of four finish the cycle, so no press is left hanging.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 4 == 0) Input::ScriptedPress({100.0f + static_cast<float>(i), 200});
            if (i % 4 == 1) Input::ScriptedMove({300, 400.0f + static_cast<float>(i)});
            if (i % 4 == 2) Input::ScriptedRelease();
            if (i % 4 == 3) {
                Key(SDL_KEYDOWN, SDLK_SPACE);
                Key(SDL_KEYUP, SDLK_SPACE);
            }
            Frame();
        }
    };
    // Four full cycles let the buffers reach their working size before anything is counted.
    frames(16);
    log.clear();
    // Room for the recorder's own entries, so that its growing vectors are not counted as
    // allocations of the input path.
    log.reserve(1000);
    target->events.reserve(1000);
    // The recorder's strings are small enough to live inside std::string: nothing else may allocate.
    const long long before = TestSupport::AllocationCount();
    frames(40);
    // Read before the expectations, since the assertions themselves might allocate.
    const long long allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0);
    // Guards against passing because nothing happened. By the sequences above a cycle logs about
    // 11 entries, so ten cycles give well over 40.
    EXPECT_GT(log.size(), 40u);
}

} // namespace
