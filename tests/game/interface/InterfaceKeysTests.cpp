// The interface from the keyboard and a controller, driven through the engine's scripted keys,
// buttons and mouse: default focus per page, moving it, pressing it, going back, the finger kept
// for the race, the hand cursor over buttons, and the canvas fitted to wide windows.
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/CanvasFit.h"
#include "game/interface/Complete.h"
#include "game/interface/DressRoom.h"
#include "game/interface/InterfaceNavigator.h"
#include "game/interface/Menu.h"
#include "game/interface/Rate.h"
#include "game/interface/RateCloseButton.h"
#include "game/interface/RateStarButton.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/ToggleButton.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseInterstitialView.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using Engine::ControllerButton;
using Engine::Input;
using Engine::Key;
using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Interface::CanvasFit;
using Vellox::Application::Interface::InterfaceNavigator;
using Vellox::Application::Managers::StatesManager;
namespace Screens = Vellox::Application::Screens;
namespace Popups = Vellox::Application::Popups;
namespace AppEvents = Vellox::Application;

// Boots a game for each test and feeds it scripted keys, controller buttons and mouse moves a
// frame at a time. The tests then compare three things: which button InterfaceNavigator has
// focused, whether the focus ring is visible, and whether Enter reached that button or acted as
// the finger that plays the race. The helpers are public because the parameter rows further down
// hold functions that receive the fixture and call Tap on it from outside.
class Keys : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot()) << "the game did not start";
        // The menu's first layout is drawn before its buttons can be found under their centres.
        game.Frames(2);
    }

    template <class T> T& Find() { return TestSupport::Playthrough::Find<T>(); }
    Vellox::Presentations::IUIStateMachine& ui() { return StatesManager::uiStateMachine(); }
    GameStateMachine& global() { return StatesManager::globalStateMachine(); }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A key tapped: down for a frame, then up for a frame.
    void Tap(Key key)
    {
        Input::ScriptedKey(key, true);
        game.Frames(1);
        Input::ScriptedKey(key, false);
        game.Frames(1);
    }
    void Tap(ControllerButton button)
    {
        Input::ScriptedControllerButton(button, true);
        game.Frames(1);
        Input::ScriptedControllerButton(button, false);
        game.Frames(1);
    }
    // The mouse moved over the middle of an element (window points, origin top-left).
    void HoverOver(Engine::Component& element)
    {
        auto* rect = element.Object().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        glm::vec2 corners[4];
        rect->GetCanvasCorners(corners);
        // Canvas corners are in interface units, so the centre is multiplied by the interface
        // scale to get pixels.
        const glm::vec2 pixels = (corners[0] + corners[2]) * 0.5f * Input::InterfaceScale();
        // The canvas measures y upwards and the mouse downwards, so y is flipped: in a window 960
        // high, 100 from the bottom becomes 860 from the top.
        Input::ScriptedMouseMove({pixels.x, Input::ScreenSize().y - pixels.y});
        game.Frames(1);
    }
    // Counts an event's calls for the life of the test.
    int& Count(Vellox::Event<>& event)
    {
        // A deque keeps references to its elements valid when more are added at the end. The
        // handler and the caller both hold such a reference, and a vector could move the counters
        // away from under them. The counter's address also serves as the subscriber's key.
        auto& counter = counters.emplace_back(0);
        event += Vellox::Event<>::Subscriber::Callable(&counter, [&counter] { ++counter; });
        return counter;
    }
    Vellox::Entities::Button* Focused() { return InterfaceNavigator::Focused(); }

    std::deque<int> counters;
    TestSupport::GameHarness game;
};

TEST_F(Keys, TheMenuHasNoFocusSoEnterIsTheFingerThatStartsTheRace)
{
    game.Frames(2);
    EXPECT_EQ(Focused(), nullptr);
    // Nothing has claimed the confirm key, which is what lets Enter act as the finger.
    EXPECT_FALSE(Input::ConfirmCaptured());
    Input::ScriptedKey(Key::Enter, true);
    game.Frames(2);
    // Checked while the key is still down: the race must start on the press and not wait for the
    // release.
    EXPECT_TRUE(global().IsState<GameStateMachine::Countdown>()) << "tap to start";
    Input::ScriptedKey(Key::Enter, false);
    game.Frames(1);
}

TEST_F(Keys, ArrowsFocusAMenuButtonWhichEnterPressesInsteadOfStarting)
{
    auto& menu = Find<Screens::Menu>();
    Tap(Key::Down);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(InterfaceNavigator::IsFocusVisible());
    EXPECT_EQ(InterfaceNavigator::Page(), &menu);
    // Walk to the skins button whichever button the arrows found first.
    if (Focused()->Object().Name() != "DressRoomButton") Tap(Key::Tab);
    ASSERT_EQ(Focused()->Object().Name(), "DressRoomButton");
    Tap(Key::Enter);
    EXPECT_EQ(ui().CurrentScreenName(), "DressRoom");
    // The dress room is a change of the interface's screen alone; the global machine stays in its
    // Menu state throughout.
    EXPECT_TRUE(global().IsState<GameStateMachine::Menu>()) << "the race did not start";
    EXPECT_FALSE(Input::IsFingerDown());
}

TEST_F(Keys, EscapeOnTheMenuDropsTheFocusAndEnterStartsAgain)
{
    Tap(Key::Down);
    ASSERT_NE(Focused(), nullptr);
    Tap(Key::Escape);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(InterfaceNavigator::IsFocusVisible());
    // With the focus gone, Enter has to mean the finger again, as it does on a fresh menu.
    Tap(Key::Enter);
    game.Frames(1);
    EXPECT_TRUE(global().IsState<GameStateMachine::Countdown>());
}

TEST_F(Keys, TheResultScreenFocusesNextOnceShownAndEnterPressesIt)
{
    int& next = Count(AppEvents::Events::NextButtonClicked);
    ui().ChangeScreen("Complete");
    // The focus is expected once the screen has had time to appear, so the test waits before
    // looking for it.
    Seconds(1.0f);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Object().Name(), "ActionButton");
    // Focus and ring are separate: the button is focused by default and Enter will press it, yet
    // no ring is drawn until a key moves the focus.
    EXPECT_FALSE(InterfaceNavigator::IsFocusVisible()) << "the ring waits for a key";
    EXPECT_TRUE(Input::ConfirmCaptured());
    Tap(Key::Enter);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(Input::IsFingerDown()) << "the press went to the button, not the finger";
}

TEST_F(Keys, TheControllersAPressesTheFocusedButtonToo)
{
    int& next = Count(AppEvents::Events::NextButtonClicked);
    ui().ChangeScreen("Complete");
    Seconds(1.0f);
    Tap(ControllerButton::A);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(Input::IsFingerDown());
}

// Holds one way of going back as a function, so the same tests run for a key and for a controller
// button, which need different Tap overloads.
struct BackRow {
    const char* name;
    std::function<void(Keys&)> back;
};
void PrintTo(const BackRow& row, std::ostream* os) { *os << row.name; }

class BackKeys : public Keys, public ::testing::WithParamInterface<BackRow> {
public:
    void Back() { GetParam().back(*this); }
};

TEST_P(BackKeys, CloseTheSettingsPopup)
{
    int& closed = Count(AppEvents::Events::CloseSettingsButtonClicked);
    Find<Screens::Menu>().OnSettingsButtonClicked();
    Seconds(0.5f);
    auto& settings = Find<Popups::SettingsPopup>();
    ASSERT_TRUE(settings.IsCreated());
    // While the popup is open it is the navigator's page, not the menu under it, and closing it
    // must hand the page back to the menu.
    EXPECT_EQ(InterfaceNavigator::Page(), &settings);
    Back();
    Seconds(0.5f);
    // Exactly one call: the press must close the popup once and not be handled a second time by
    // the menu beneath.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(settings.IsCreated());
    EXPECT_EQ(InterfaceNavigator::Page(), &Find<Screens::Menu>());
}

TEST_P(BackKeys, LeaveTheDressRoomForTheMenu)
{
    Find<Screens::Menu>().OnDressRoomButtonClicked();
    Seconds(0.5f);
    ASSERT_EQ(ui().CurrentScreenName(), "DressRoom");
    Back();
    Seconds(0.5f);
    EXPECT_EQ(ui().CurrentScreenName(), "Menu");
}

TEST_P(BackKeys, WaitForTheRatePopupsCloseButton)
{
    ui().ShowPopup("Rate");
    auto& rate = Find<Popups::Rate>();
    // The first attempt comes at about 2 s and has to be ignored. The waits up to the second add
    // up to about 4.5 s, past the lock, so the same press must now close the popup.
    Seconds(2.0f);
    Back();
    Seconds(0.5f);
    EXPECT_TRUE(rate.IsCreated()) << "the close button is locked for its first 4 s";
    Seconds(2.0f);
    Back();
    Seconds(0.5f);
    EXPECT_FALSE(rate.IsCreated());
}

INSTANTIATE_TEST_SUITE_P(Table, BackKeys,
                         ::testing::Values(BackRow{"escape", [](Keys& k) { k.Tap(Key::Escape); }},
                                           BackRow{"backspace", [](Keys& k) { k.Tap(Key::Backspace); }},
                                           BackRow{"controllerB", [](Keys& k) { k.Tap(ControllerButton::B); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, ArrowsWalkTheSettingsTogglesAndEnterFlipsTheFocusedOne)
{
    Find<Screens::Menu>().OnSettingsButtonClicked();
    Seconds(0.5f);
    auto& settings = Find<Popups::SettingsPopup>();
    ASSERT_EQ(Focused(), settings.soundToggle) << "the first switch is focused by default";
    Tap(Key::Down);
    EXPECT_EQ(Focused(), settings.musicToggle);
    // Mixes the controller's pad with the arrow keys to show that both move the same focus.
    Tap(ControllerButton::DpadDown);
    EXPECT_EQ(Focused(), settings.hapticToggle);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), settings.hapticToggle) << "nothing below the last switch";
    EXPECT_TRUE(InterfaceNavigator::IsFocusVisible());
    // The starting value is remembered, so the check holds whichever way the switch stands at
    // first.
    const bool wasOn = settings.hapticToggle->IsOn();
    Tap(Key::Enter);
    EXPECT_NE(settings.hapticToggle->IsOn(), wasOn);
    EXPECT_FALSE(settings.soundToggle->IsOn()) << "only the focused switch flipped";
    // Two steps up lead from the haptic switch past the music one to the sound switch, which shows
    // that flipping a switch did not lose the focus.
    Tap(Key::Up);
    Tap(Key::Up);
    EXPECT_EQ(Focused(), settings.soundToggle);
}

TEST_F(Keys, ArrowsPickARatingStarByStar)
{
    ui().ShowPopup("Rate");
    Seconds(0.5f);
    auto& rate = Find<Popups::Rate>();
    ASSERT_EQ(Focused(), rate.starsButtons.front());
    Tap(Key::Right);
    Tap(Key::Right);
    // Two steps from index 0 reach index 2, the third star, so Enter must set starsCount to 3 and
    // leave the star at index 3 dark.
    EXPECT_EQ(Focused(), rate.starsButtons[2]);
    Tap(Key::Enter);
    EXPECT_EQ(rate.starsCount, 3);
    EXPECT_TRUE(rate.starsButtons[2]->GetActivation());
    EXPECT_FALSE(rate.starsButtons[3]->GetActivation());
}

TEST_F(Keys, TheRaceKeepsEnterAsTheFingerWhileHeld)
{
    global().ChangeState<GameStateMachine::Countdown>();
    global().ChangeState<GameStateMachine::Game>();
    game.Frames(2);
    EXPECT_EQ(Focused(), nullptr);
    Input::ScriptedKey(Key::Enter, true);
    // Half a second of frames, so a finger that was registered for the first frame only would be
    // noticed.
    game.Frames(30);
    EXPECT_TRUE(Input::IsFingerDown()) << "held through the race frames";
    Input::ScriptedKey(Key::Enter, false);
    game.Frames(1);
    EXPECT_FALSE(Input::IsFingerDown());
}

TEST_F(Keys, TheMouseShowsTheHandOverButtonsAndHidesTheRing)
{
    auto& menu = Find<Screens::Menu>();
    auto* settingsButton = menu.Object().FindChild("SettingsButton")->GetComponent<Vellox::Entities::Button>();
    ASSERT_NE(settingsButton, nullptr);
    Tap(Key::Down);
    // The ring has to be visible first, or its absence after the mouse moves would prove nothing.
    ASSERT_TRUE(InterfaceNavigator::IsFocusVisible());
    HoverOver(*settingsButton);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Hand);
    EXPECT_FALSE(InterfaceNavigator::IsFocusVisible()) << "the pointer is in use again";
    // The middle of the screen is the touch control behind the hint: a button, but not one of a page.
    Input::ScriptedMouseMove(Input::ScreenSize() * glm::vec2(0.5f, 0.75f));
    game.Frames(1);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Arrow);
}

TEST_F(Keys, ALockedButtonShowsNoHand)
{
    ui().ShowPopup("Rate");
    Seconds(0.5f);
    auto& rate = Find<Popups::Rate>();
    HoverOver(*rate.closeButton);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Arrow) << "locked for its first 4 s";
    Seconds(4.0f);
    // The mouse is moved again after the lock has run out, 4.5 s in all, so the cursor is judged
    // against the button's new state.
    HoverOver(*rate.closeButton);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Hand);
}

// The house kit's full-screen pages live on a canvas of their own over the interface.
class AdKeys : public Keys {
public:
    // Opens the ad page over the result screen, whose NEXT button would take the focus by itself.
    // A press that leaked through the page would therefore show up as a NEXT click.
    Vellox::Desktop::HouseInterstitialView& OpenAd()
    {
        ui().ChangeScreen("Complete");
        Seconds(1.0f);
        auto* page = Vellox::Desktop::HouseAdKit::Interstitial();
        // Throws because GoogleTest's fatal assertions return without a value and cannot be used
        // in a function that returns a reference.
        if (!page) throw std::runtime_error("no interstitial page");
        // The 2 s is the delay before the close button appears, and the callback counts how often
        // the page was closed.
        page->Open("", "A page of our own", 2.0f, false, [this] { ++closed; });
        game.Frames(2);
        return *page;
    }
    int closed = 0;
};

class AdBackKeys : public AdKeys, public ::testing::WithParamInterface<BackRow> {};

TEST_P(AdBackKeys, CloseTheInterstitialOnceItsCloseButtonShows)
{
    int& next = Count(AppEvents::Events::NextButtonClicked);
    auto& page = OpenAd();
    EXPECT_EQ(InterfaceNavigator::Overlay(), &page.Object());
    EXPECT_EQ(Focused(), nullptr) << "NEXT under the page is out of reach";
    // Only a couple of frames after opening, so the close button is not there yet and the press
    // must have no effect at all, neither on the page nor on the screen below.
    GetParam().back(*this);
    EXPECT_EQ(closed, 0) << "nothing to press before the close button shows";
    Seconds(2.0f);
    ASSERT_TRUE(page.IsCloseShown());
    GetParam().back(*this);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page.IsOpen());
    EXPECT_EQ(InterfaceNavigator::Overlay(), nullptr);
    EXPECT_EQ(next, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AdBackKeys,
                         ::testing::Values(BackRow{"escape", [](Keys& k) { k.Tap(Key::Escape); }},
                                           BackRow{"backspace", [](Keys& k) { k.Tap(Key::Backspace); }},
                                           BackRow{"controllerB", [](Keys& k) { k.Tap(ControllerButton::B); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter pressed twice on the new skin screen must not skip the video the first press started.
TEST_F(AdKeys, EnterClosesAnAdOnlyOnceAKeyHasFocusedItsButton)
{
    int& next = Count(AppEvents::Events::NextButtonClicked);
    auto& page = OpenAd();
    Seconds(2.0f);
    ASSERT_TRUE(page.IsCloseShown());
    // The close button is already showing but has no focus, so neither confirm button may close
    // the page. Only after Tab has focused it does Enter count.
    Tap(Key::Enter);
    Tap(ControllerButton::A);
    EXPECT_EQ(closed, 0);
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), page.closeButton);
    EXPECT_TRUE(InterfaceNavigator::IsFocusVisible());
    Tap(Key::Enter);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(next, 0) << "the screen under the page was never pressed";
}

TEST_F(Keys, TheMouseShowsTheHandOverTheInterstitialsCloseButton)
{
    auto* page = Vellox::Desktop::HouseAdKit::Interstitial();
    ASSERT_NE(page, nullptr);
    // A shorter delay than in the tests above, so that after 1 s the close button is certain to be
    // up.
    page->Open("", "A page of our own", 0.5f, false, [] {});
    Seconds(1.0f);
    ASSERT_TRUE(page->IsCloseShown());
    HoverOver(*page->closeButton);
    EXPECT_EQ(Input::Cursor(), Engine::CursorShape::Hand);
    page->Close();
}

struct FitRow {
    const char* name;
    float width, height, match;
};
void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }
class Fit : public ::testing::TestWithParam<FitRow> {};

TEST_P(Fit, WideWindowsMatchTheHeight)
{
    // The reference size 1080 by 1920 has a ratio of 0.5625. Windows at or below it give 0,
    // matching the width; wider ones give 1, matching the height. There is nothing in between, so
    // an exact comparison is fine.
    EXPECT_EQ(CanvasFit::MatchFor(GetParam().width, GetParam().height, 1080.0f, 1920.0f), GetParam().match);
}

// 540 by 960 is exactly 0.5625 and stays at 0, while 600 by 960, at 0.625, already gives 1. The
// empty row has no ratio at all and must give 0.
INSTANTIATE_TEST_SUITE_P(Table, Fit,
                         ::testing::Values(FitRow{"portrait", 540, 960, 0}, FitRow{"tallPhone", 1080, 2340, 0},
                                           FitRow{"slightlyWide", 600, 960, 1}, FitRow{"square", 720, 720, 1},
                                           FitRow{"landscape", 1280, 720, 1}, FitRow{"empty", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, ThePortraitWindowKeepsMatchingTheWidth)
{
    game.Frames(1);
    // Goes through each root canvas and not just the main one, since each has its own match value
    // to be fitted.
    for (Engine::Canvas* canvas : Engine::Canvas::Roots()) EXPECT_EQ(canvas->MatchWidthOrHeight(), 0.0f);
}

} // namespace
