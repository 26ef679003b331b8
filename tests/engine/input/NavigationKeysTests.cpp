// The keys and controller buttons the interface navigates with, beside the finger: pressed-this-frame
// queries, repeats, the capture of Enter and A by a focused button, the stick as a d-pad, the cursor.
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiModule.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

using Engine::ControllerButton;
using Engine::Input;
using Engine::Key;

namespace {

// Every test drives Input directly and steps the runtime, with the interface installed but no
// objects in the scene, so the confirm capture is switched by hand rather than by a focused
// button.
class Keys : public testing::Test {
public:
    Keys() : runtime(Options()) { Engine::InstallUi(runtime); }
    // Input's state is static and outlives the fixture, and several tests end with the confirm
    // capture on or a button still down. The reset runs before the runtime member is destroyed.
    ~Keys() override { Input::Reset(); }
    static Engine::RuntimeOptions Options()
    {
        Engine::RuntimeOptions o;
        // No size is set, so the default drawable applies; the scripted mouse test below depends
        // on it being 960 high.
        o.headless = true;
        return o;
    }
    void Frame() { runtime.Step(1.0f / 60.0f); }

    static void KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Input::HandleSdlEvent(&e);
    }
    static void Pad(Uint32 type, Uint8 button, SDL_JoystickID which = 1)
    {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = button;
        Input::HandleSdlEvent(&e);
    }
    // The value is SDL's raw axis reading, from -32768 to 32767, with 0 at rest. The controller id
    // stays zero.
    static void Stick(Uint8 axis, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        Input::HandleSdlEvent(&e);
    }

    Engine::Runtime runtime;
};

struct KeyRow {
    const char* name;
    SDL_Keycode sdl;
    // What Input should report for the SDL key. Several SDL keys may share one, as both Enter keys
    // do.
    Key key;
};
void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

class EachKey : public Keys, public testing::WithParamInterface<KeyRow> {};

// Follows one key through four moments: sent but not applied, newly pressed, held, and released.
// Only the second may report a press.
TEST_P(EachKey, IsPressedInTheFrameAfterItWentDownOnly)
{
    KeyEvent(SDL_KEYDOWN, GetParam().sdl);
    EXPECT_FALSE(Input::KeyPressedThisFrame(GetParam().key)) << "applied in the next input phase";
    Frame();
    EXPECT_TRUE(Input::KeyPressedThisFrame(GetParam().key));
    // Goes through every value below Count, so a key that is mapped to two entries or to the wrong
    // one is caught.
    for (unsigned k = 0; k < static_cast<unsigned>(Key::Count); ++k) {
        if (static_cast<Key>(k) != GetParam().key) {
            EXPECT_FALSE(Input::KeyPressedThisFrame(static_cast<Key>(k))) << k;
        }
    }
    Frame();
    EXPECT_FALSE(Input::KeyPressedThisFrame(GetParam().key)) << "still held, but pressed only once";
    KeyEvent(SDL_KEYUP, GetParam().sdl);
    Frame();
    EXPECT_FALSE(Input::KeyPressedThisFrame(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Table, EachKey,
                         testing::Values(KeyRow{"enter", SDLK_RETURN, Key::Enter},
                                         KeyRow{"keypadEnter", SDLK_KP_ENTER, Key::Enter},
                                         KeyRow{"space", SDLK_SPACE, Key::Space}, KeyRow{"escape", SDLK_ESCAPE, Key::Escape},
                                         KeyRow{"backspace", SDLK_BACKSPACE, Key::Backspace},
                                         KeyRow{"tab", SDLK_TAB, Key::Tab}, KeyRow{"up", SDLK_UP, Key::Up},
                                         KeyRow{"down", SDLK_DOWN, Key::Down}, KeyRow{"left", SDLK_LEFT, Key::Left},
                                         KeyRow{"right", SDLK_RIGHT, Key::Right}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second frame holds nothing but repeats, so whatever it reports as pressed comes from them.
// Arrows let a held key keep stepping, while a held Enter or Escape must not confirm or cancel
// again.
TEST_F(Keys, HeldArrowsRepeatAsStepsButEnterAndEscapeDoNot)
{
    KeyEvent(SDL_KEYDOWN, SDLK_DOWN);
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    KeyEvent(SDL_KEYDOWN, SDLK_DOWN, 1);
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN, 1);
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    Frame();
    EXPECT_TRUE(Input::KeyPressedThisFrame(Key::Down));
    EXPECT_FALSE(Input::KeyPressedThisFrame(Key::Enter));
    EXPECT_FALSE(Input::KeyPressedThisFrame(Key::Escape));
}

TEST_F(Keys, ACapturedEnterOrAPressesNoFingerWhileSpaceStillDoes)
{
    // Capture only cuts the link from Enter and A to the finger; the pressed-this-frame queries
    // below still answer for both.
    Input::SetConfirmCaptured(true);
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_TRUE(Input::KeyPressedThisFrame(Key::Enter));
    EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(ControllerButton::A));
    EXPECT_FALSE(Input::IsFingerDown());
    KeyEvent(SDL_KEYUP, SDLK_RETURN);
    Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_FALSE(Input::FingerReleasedThisFrame()) << "a captured press never held the finger";

    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(Input::IsFingerDown()) << "Space stays the finger";
    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
}

// Capture is decided when the key goes down, not when it comes up. If the release were swallowed
// as well, a finger pressed before the capture began would stay down for good.
TEST_F(Keys, AFingerHeldByEnterIsReleasedEvenAfterTheCaptureBegins)
{
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    Frame();
    ASSERT_TRUE(Input::IsFingerDown());
    Input::SetConfirmCaptured(true);
    KeyEvent(SDL_KEYUP, SDLK_RETURN);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
    EXPECT_TRUE(Input::FingerReleasedThisFrame());

    // Capture has to be off again for A to press the finger; the same sequence is then repeated
    // for the controller.
    Input::SetConfirmCaptured(false);
    Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Frame();
    ASSERT_TRUE(Input::IsFingerDown());
    Input::SetConfirmCaptured(true);
    Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());
}

TEST_F(Keys, ControllerButtonsAndTheStickAsADpad)
{
    const std::pair<Uint8, ControllerButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
        {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DpadDown},
    };
    for (const auto& [sdl, button] : buttons) {
        Pad(SDL_CONTROLLERBUTTONDOWN, sdl);
        Frame();
        EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(button)) << static_cast<int>(button);
        EXPECT_FALSE(Input::ControllerButtonPressedThisFrame(ControllerButton::A));
        // Each button is released before the next goes down, so every pass starts with nothing
        // held.
        Pad(SDL_CONTROLLERBUTTONUP, sdl);
        Frame();
        EXPECT_FALSE(Input::ControllerButtonPressedThisFrame(button));
    }
    EXPECT_FALSE(Input::IsFingerDown()) << "only A is the finger";

    // About nine tenths of full deflection, clearly a push to the right.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Frame();
    EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(ControllerButton::DpadRight));
    // The dip and the new push fall within one frame. At 12000, a little over a third of the
    // range, the direction still counts as held, so the second 30000 is no new press.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000); // eased back, still inside the dead band's hold
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Frame();
    EXPECT_FALSE(Input::ControllerButtonPressedThisFrame(ControllerButton::DpadRight)) << "one push, one step";
    // Back at rest, the x axis is released, and the push on y in the same frame registers by
    // itself.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Frame();
    EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(ControllerButton::DpadUp)) << "the stick's y grows downwards";
    EXPECT_FALSE(Input::ControllerButtonPressedThisFrame(ControllerButton::DpadRight));
}

TEST_F(Keys, ScriptedKeysAndButtonsTakeTheWindowsPath)
{
    // One scripted call gives both results of a real key: the key query answers, and the finger
    // goes down.
    Input::ScriptedKey(Key::Enter, true);
    Frame();
    EXPECT_TRUE(Input::KeyPressedThisFrame(Key::Enter));
    EXPECT_TRUE(Input::IsFingerDown()) << "uncaptured, Enter is the finger";
    Input::ScriptedKey(Key::Enter, false);
    Frame();
    EXPECT_FALSE(Input::IsFingerDown());

    // The scripted path honours the capture too, and two buttons pressed in one frame are both
    // reported.
    Input::SetConfirmCaptured(true);
    Input::ScriptedControllerButton(ControllerButton::A, true);
    Input::ScriptedControllerButton(ControllerButton::B, true);
    Frame();
    EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(ControllerButton::A));
    EXPECT_TRUE(Input::ControllerButtonPressedThisFrame(ControllerButton::B));
    EXPECT_FALSE(Input::IsFingerDown());
}

// The runtime is headless, so the shape can only be read back from what Input stored; Arrow is the
// starting value.
TEST_F(Keys, TheCursorShapeIsRememberedWithoutAWindow)
{
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Arrow);
    Input::SetCursor(Engine::CursorShape::Hand);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Hand);
    Input::SetCursor(Engine::CursorShape::Arrow);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Arrow);
}

TEST_F(Keys, AScriptedMouseMoveArrivesAsAMousePointerInDrawablePixels)
{
    // Given in mouse coordinates with y from the top, unlike ScriptedPress, which takes canvas
    // units. The 200 therefore arrives as 960 - 200 = 760.
    Input::ScriptedMouseMove({100.0f, 200.0f});
    Frame();
    const auto actions = Input::FrameActions();
    // Stops the test before the first action is read, and shows that a move makes exactly one
    // action.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].source, Engine::PointerSource::Mouse);
    EXPECT_EQ(actions[0].kind, Engine::PointerAction::Kind::Move);
    EXPECT_FLOAT_EQ(actions[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(actions[0].position.y, 960.0f - 200.0f) << "origin bottom-left";
}

} // namespace
