// Buttons: pointer rules, interactability, bus events, bound calls, scale animations, content
// offset, sprites and focus loss; the scrolling particles button.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FrameworkEvents.h"
#include "game/presentation/Button.h"
#include "game/presentation/ButtonHandlers.h"
#include "game/presentation/ParticlesButton.h"
#include "Listen.h"
#include "Stage.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vellox::Events;
using Vellox::Entities::Button;

const glm::vec4 white{1.0f};
// Half of white in each colour channel, which puts the middle of a fade at 0.75.
const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};

// A 1080 × 1920 canvas with one 200 × 100 button in its middle.
class Buttons : public Stage {
protected:
    // The canvas is added to the parent before the button gets its rectangle and image. The
    // listeners count each gesture on the button itself, while the Listen members count the same
    // gestures on the shared bus.
    Buttons()
    {
        canvasObject.AddComponent<Engine::Canvas>();
        auto& rect = button.Object().AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({200.0f, 100.0f});
        image = &button.Object().AddComponent<Engine::Image>();
        button.targetGraphic = image;
        button.normalColor = white;
        button.pressedColor = grey;
        // Without a fade the colour changes in the call itself, so tests can compare it without
        // playing frames. Those that study the fade set their own duration.
        button.fadeDuration = 0.0f;
        button.pointerDown.AddListener([this] { ++pressed; });
        button.pointerUp.AddListener([this] { ++released; });
        button.pointerClick.AddListener([this] { ++clicked; });
        button.pointerMove.AddListener([this] { ++held; });
        Frames(1);
    }
    // Calls the button directly and skips the search for what lies under the pointer, so the
    // position in the event doesn't matter.
    void Down() { button.OnPointerDown(Engine::PointerEvent{}); }
    void Up() { button.OnPointerUp(Engine::PointerEvent{}); }

    // Declared before button, which is created as a child of this object in its own initializer.
    Engine::SceneObject& canvasObject = runtime.GetScene().CreateObject("Canvas");
    Button& button = Make<Button>("Play", true, &canvasObject);
    Engine::Image* image = nullptr;
    int pressed = 0, released = 0, clicked = 0, held = 0;
    int busDown = 0, busUp = 0, busClicked = 0;
    Listen<> down{Events::ButtonDown, [this] { ++busDown; }};
    Listen<> up{Events::ButtonUp, [this] { ++busUp; }};
    Listen<> click{Events::ButtonClicked, [this] { ++busClicked; }};
};

// hooks is the count expected from the button's own listeners and busEvents the count on the
// shared bus. They are separate because disableStaticHandlers silences only the bus.
struct PressCase {
    const char* name;
    bool interactable;
    bool disableStaticHandlers;
    bool isPressed;
    int hooks;
    int busEvents;
    glm::vec4 colour;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class Press : public Buttons, public ::testing::WithParamInterface<PressCase> {};

// Active and pressed are different things: a button that isn't interactable still becomes active
// on pointer down, but isn't pressed, keeps its colour and calls no one. Releasing clears both in
// every row.
TEST_P(Press, DownMarksTheButtonActiveAndTheRestFollowsInteractability)
{
    const PressCase& c = GetParam();
    button.interactable = c.interactable;
    button.disableStaticHandlers = c.disableStaticHandlers;
    Down();
    EXPECT_TRUE(button.IsActive());
    EXPECT_EQ(button.IsPressed(), c.isPressed);
    EXPECT_EQ(pressed, c.hooks);
    EXPECT_EQ(busDown, c.busEvents);
    EXPECT_EQ(image->Color(), c.colour);
    // The click is delivered before the release here, so the button is still pressed when it
    // arrives.
    button.OnPointerClick(Engine::PointerEvent{});
    Up();
    EXPECT_FALSE(button.IsActive());
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(released, c.hooks);
    EXPECT_EQ(clicked, c.hooks);
    EXPECT_EQ(busUp, c.busEvents);
    EXPECT_EQ(busClicked, c.busEvents);
    EXPECT_EQ(image->Color(), white);
}

INSTANTIATE_TEST_SUITE_P(Button, Press,
                         ::testing::Values(PressCase{"Interactable", true, false, true, 1, 1, grey},
                                           PressCase{"NotInteractable", false, false, false, 0, 0, white},
                                           PressCase{"WithoutBusEvents", true, true, true, 1, 0, grey}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row gives where the pointer goes down and where it comes up, with the clicks expected from the
// pair.
struct ClickCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Click : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, OnlyWhenPressedAndReleasedOnTheButton)
{
    // Goes through the event system instead of the button's methods, because the question is which
    // object each position hits and whether press and release belong together.
    Engine::EventSystem events;
    events.PointerDown(0, GetParam().down);
    events.PointerUp(0, GetParam().up);
    EXPECT_EQ(clicked, GetParam().clicks);
    EXPECT_EQ(busClicked, GetParam().clicks);
    EXPECT_FALSE(button.IsActive());
}

// The middle of the 1080 by 1920 canvas. The button covers x from 440 to 640 and y from 910 to
// 1010, so the other point, at 100, 100, is well outside.
const glm::vec2 onButton{540.0f, 960.0f};
const glm::vec2 offButton{100.0f, 100.0f};

INSTANTIATE_TEST_SUITE_P(Button, Click,
                         ::testing::Values(ClickCase{"DownAndUpOnIt", onButton, onButton, 1},
                                           ClickCase{"ReleasedElsewhere", onButton, offButton, 0},
                                           ClickCase{"PressedElsewhere", offButton, onButton, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With game time stopped, 0.25 of the 0.5 seconds still passes for the fade, taking white halfway
// to grey: 1 down to 0.75. The tolerance leaves room for whole frames; the second stretch runs
// past the end, so the final colour is exact.
TEST_F(Buttons, TheColourCrossFadeIgnoresTheTimeScale)
{
    button.fadeDuration = 0.5f;
    Engine::Time::SetTimeScale(0.0f);
    Down();
    Play(0.25f);
    EXPECT_NEAR(image->Color().r, 0.75f, 0.03f);
    Play(0.5f);
    EXPECT_EQ(image->Color(), grey);
}

// The move callbacks depend on the press and not on pointer movement: three frames give three
// calls, and after the release three more frames add none.
TEST_F(Buttons, HoldingRunsTheMoveCallbacksEveryFrameUntilReleased)
{
    Down();
    Frames(3);
    EXPECT_EQ(held, 3);
    Up();
    Frames(3);
    EXPECT_EQ(held, 3);
}

struct ScaleCase {
    const char* name;
    bool reset;
    float finalScale; // < 0: where it was when stopped
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class PressScale : public Buttons, public ::testing::WithParamInterface<ScaleCase> {};

// The scale runs from 1 to 2 over one second and is stopped after a quarter. Without reset the
// animation carries on to 2; with reset it ends and the button stays at the scale it had.
TEST_P(PressScale, SurvivesAStopWithoutReset)
{
    button.buttonScale.onPointerDown_scale = 2.0f;
    button.buttonScale.onPointerDown_time = 1.0f;
    Down();
    Play(0.25f);
    ASSERT_TRUE(button.GetTween(Button::scaleAnimationName));
    button.StopTweens(GetParam().reset);
    // Read after the stop, so it is the value the reset row must still have later. The 1.5 seconds
    // that follow are longer than the 0.75 the animation has left.
    const float stopped = button.GetScaleX();
    Play(1.5f);
    EXPECT_FLOAT_EQ(button.GetScaleX(), GetParam().finalScale < 0 ? stopped : GetParam().finalScale);
}

INSTANTIATE_TEST_SUITE_P(Button, PressScale,
                         ::testing::Values(ScaleCase{"WithoutReset", false, 2.0f}, ScaleCase{"WithReset", true, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The release comes halfway through growing to 2. It must replace the running animation, which the
// single tween shows; two at once would both write the scale, and the longer one could leave it at
// 2.
TEST_F(Buttons, ANewGestureRestartsTheScaleAnimation)
{
    button.buttonScale.onPointerDown_scale = 2.0f;
    button.buttonScale.onPointerDown_time = 1.0f;
    button.buttonScale.onPointerUp_scale = 1.0f;
    button.buttonScale.onPointerUp_time = 0.5f;
    Down();
    Play(0.5f);
    Up();
    ASSERT_EQ(button.GetTweens().size(), 1u);
    Play(1.0f);
    EXPECT_FLOAT_EQ(button.GetScaleX(), 1.0f);
}

// Press, scale and colour are all caught midway, a quarter of the way through. Losing focus puts
// them back at once, with no frame played, and removes the scale tween; the last second shows that
// nothing carries on afterwards.
TEST_F(Buttons, LosingFocusReleasesAPressedButton)
{
    button.buttonScale.onPointerDown_scale = 2.0f;
    button.buttonScale.onPointerDown_time = 1.0f;
    button.fadeDuration = 1.0f;
    Down();
    Play(0.25f);
    runtime.SetFocus(false);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.GetScaleX(), 1.0f);
    EXPECT_EQ(image->Color(), white);
    EXPECT_FALSE(button.GetTween(Button::scaleAnimationName));
    Play(1.0f);
    EXPECT_EQ(button.GetScaleX(), 1.0f);
    EXPECT_EQ(image->Color(), white);
}

// The label has a rectangle and moves by its anchored position, 20 to 12; the icon has a plain
// transform and moves by its local position, 1 to -7. Both kinds of child must be handled.
TEST_F(Buttons, TheContentMovesWhilePressedAndComesBack)
{
    Engine::SceneObject& label = runtime.GetScene().CreateObject("Label", &button.Object());
    auto& labelRect = label.AddComponent<Engine::RectTransform>();
    labelRect.SetAnchoredPosition({10.0f, 20.0f});
    Engine::SceneObject& icon = runtime.GetScene().CreateObject("Icon", &button.Object());
    icon.GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    button.contentOffset = {0.0f, -8.0f, 0.0f};
    Down();
    EXPECT_EQ(labelRect.AnchoredPosition(), glm::vec2(10.0f, 12.0f));
    EXPECT_EQ(icon.GetTransform().LocalPosition(), glm::vec3(1.0f, -7.0f, 0.0f));
    EXPECT_TRUE(button.IsContentMoved());
    button.OnPointerExit(Engine::PointerEvent{});
    EXPECT_EQ(labelRect.AnchoredPosition(), glm::vec2(10.0f, 20.0f));
    // The exit has already put the content back, so the release must not undo the offset again,
    // which would leave the label at 28.
    Up();
    EXPECT_EQ(labelRect.AnchoredPosition(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(icon.GetTransform().LocalPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(Buttons, InteractionsShowTheEnabledAndDisabledSprites)
{
    // Two by two pixels with four bytes each, hence 16 bytes. The sprites keep this texture's
    // address, so it is declared before them and outlives them.
    Engine::Texture texture("t", 2, 2, std::vector<std::uint8_t>(16, 255));
    Engine::Sprite on("on", &texture, {0, 0, 2, 2});
    Engine::Sprite off("off", &texture, {0, 0, 2, 2});
    Engine::Sprite down("down", &texture, {0, 0, 2, 2});
    button.buttonSprites.onEnabled = &on;
    button.buttonSprites.onDisabled = &off;
    button.buttonSprites.onPointerDown = &down;
    // Each change of interactability sets the override sprite straight away, so the sprites are
    // compared without running a frame.
    button.DisableInteractions();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(image->OverrideSprite(), &off);
    button.EnableInteractions();
    EXPECT_EQ(image->OverrideSprite(), &on);
    Down();
    EXPECT_EQ(image->OverrideSprite(), &down);
    // A gesture's sprite becomes the enabled one.
    EXPECT_EQ(button.buttonSprites.onEnabled, &down);
}

// The press is never released, so only the button's re-creation can clear the active flag. Without
// that it would appear again as though a finger were still on it.
TEST_F(Buttons, CreatingTheButtonClearsAPointerLeftDown)
{
    Down();
    button.Destroy();
    button.Create();
    EXPECT_FALSE(button.IsActive());
}

// A handler that templates bind by name.
class Screen : public Engine::Component {
public:
    int next = 0;
    void OnNextButtonClicked() { ++next; }
};

// A bound call holds an object and a name. Register ties the name to a method of Screen, and the
// click finds that component on the object and runs it, while the listener added in code still
// runs too.
TEST_F(Buttons, BoundCallsRunTheNamedOperationOfTheTarget)
{
    Vellox::Entities::ButtonHandlers::Register<&Screen::OnNextButtonClicked>("OnNextButtonClicked");
    auto& screen = canvasObject.AddComponent<Screen>();
    button.pointerClick.calls.push_back({&canvasObject, "OnNextButtonClicked"});
    button.OnPointerClick(Engine::PointerEvent{});
    EXPECT_EQ(screen.next, 1);
    EXPECT_EQ(clicked, 1);
}

// A missing operation, a call bound to nothing or a throwing listener must not stop the click: the
// listeners after it, the bus event and the button's own feedback all still happen.
TEST_F(Buttons, AFaultyBindingOrListenerIsSkippedAndTheClickGoesOn)
{
    // Registered again so that this test doesn't depend on the one above having run; GoogleTest
    // can run either alone or in another order.
    Vellox::Entities::ButtonHandlers::Register<&Screen::OnNextButtonClicked>("OnNextButtonClicked");
    auto& screen = canvasObject.AddComponent<Screen>();
    button.pointerClick.calls.push_back({&canvasObject, "OnMissing"});
    button.pointerClick.calls.push_back({nullptr, "OnNextButtonClicked"});
    // The good call stands after the two faulty ones on purpose: it runs only if each of those is
    // skipped on its own and doesn't end the loop.
    button.pointerClick.calls.push_back({&canvasObject, "OnNextButtonClicked"});
    button.pointerClick.AddListener([] { throw std::runtime_error("broken listener"); });
    // Counts a listener added after the throwing one. The fixture's own listener comes before it,
    // so the two counts cover both sides of the exception.
    int after = 0;
    button.pointerClick.AddListener([&] { ++after; });
    button.pointerUp.AddListener([] { throw std::runtime_error("broken release"); });

    Down();
    Up();
    EXPECT_NO_THROW(button.OnPointerClick(Engine::PointerEvent{}));
    EXPECT_EQ(screen.next, 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(busClicked, 1);
    EXPECT_EQ(busUp, 1);
    // Gives the release feedback a frame before the colour is read; a throw that cut the release
    // short would leave the button grey.
    Frames(1);
    EXPECT_EQ(image->Color(), white) << "the release feedback ran after the throwing listener";
}

class Particles : public Stage {};

// Both values are rates per second. After one second, speed 0.5 has moved the texture by 0.5 in y
// and the angle has turned by 30 degrees, while the third component of the rectangle stays 1, so
// the image scrolls without stretching.
TEST_F(Particles, TheImageScrollsAndTurns)
{
    auto& button = Make<Vellox::Entities::ParticlesButton>("Particles", true);
    auto& raw = runtime.GetScene().CreateObject("Raw", &button.Object()).AddComponent<Engine::RawImage>();
    button.image = &raw;
    button.speed = 0.5f;
    button.particleAngle = 30.0f;
    Play(1.0f);
    EXPECT_NEAR(raw.UvRect().y, 0.5f, 0.02f);
    EXPECT_EQ(raw.UvRect().z, 1.0f);
    EXPECT_NEAR(raw.GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
}

} // namespace
