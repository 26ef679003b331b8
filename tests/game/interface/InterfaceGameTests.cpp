// The interface in the booted game: screens per state, panels per (screen, popup), the countdown,
// the hint, the settings, the rate popup, the new-skin offer and the dress room, pressed with the
// engine's scripted pointer.
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundSwitch.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/CountdownPanel.h"
#include "game/interface/CurrencyPanel.h"
#include "game/interface/DressRoom.h"
#include "game/interface/ExtendedButton.h"
#include "game/interface/InterfaceAds.h"
#include "game/interface/LevelPanel.h"
#include "game/interface/Menu.h"
#include "game/interface/NewSkin.h"
#include "game/interface/Rate.h"
#include "game/interface/RateCloseButton.h"
#include "game/interface/RateStarButton.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/SkeletonAnimator.h"
#include "game/interface/SkinProgress.h"
#include "game/interface/ToggleButton.h"
#include "game/interface/TutorialPanel.h"
#include "game/presentation/Text.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/Bot.h"
#include "game/racers/BotsManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"
#include "tests/game/presentation/Listen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::StatesManager;
namespace Screens = Vellox::Application::Screens;
namespace Panels = Vellox::Application::Panels;
namespace Popups = Vellox::Application::Popups;
namespace AppEvents = Vellox::Application;

// Boots a game for each test and gives the tests a few helpers for driving it. A test moves the
// game through the global state machine, the interface state machine or a control's own handler,
// runs frames to let time pass, and then reads the panels, the drawn vertices or the static
// events. Time here is a number of frames, at 60 to the second, so durations are exact and a check
// can sit just before or just after a deadline. The fixtures further down build on this one and
// open their own screen or popup in SetUp.
class Interface : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a game
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(game.Boot()) << "the game did not start"; }

    template <class T> T& Find() { return TestSupport::Playthrough::Find<T>(); }
    Vellox::Presentations::IUIStateMachine& ui() { return StatesManager::uiStateMachine(); }
    GameStateMachine& global() { return StatesManager::globalStateMachine(); }

    // Presses and releases the scripted pointer on the middle of an element.
    void Tap(Engine::Component& element)
    {
        // The assertion below leaves only this helper when the element has no RectTransform; the
        // calling test is marked failed but carries on.
        auto* rect = element.Object().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        glm::vec2 corners[4];
        rect->GetCanvasCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre of the rectangle.
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        Engine::Input::ScriptedPress(centre);
        // A frame runs after the press and another after the release, so one tap costs two frames.
        // Tests that check a deadline have to count them.
        game.Frames(1);
        Engine::Input::ScriptedRelease();
        game.Frames(1);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a product such as 17.9999
    // would be cut to 17 and the wait would end a frame early; 0.3 s gives 18 frames.
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    TestSupport::GameHarness game;
};

TEST_F(Interface, EachPanelShowsOnTheScreenAndPopupPairsItLists)
{
    auto& countdown = Find<Panels::CountdownPanel>();
    auto& tutorial = Find<Panels::TutorialPanel>();
    auto& currency = Find<Panels::CurrencyPanel>();
    auto& level = Find<Panels::LevelPanel>();
    struct Row {
        const char* screen;
        const char* popup;
        bool countdown, tutorial, currency, level;
    };
    // The rows run in order on one booted game, so each also checks that panels of the previous
    // row have left. The countdown, for example, is absent in DressRoom, present in Countdown and
    // Game, and absent again in Complete.
    const Row rows[] = {
        {"Menu", nullptr, false, true, true, true},        {"Menu", "SettingsPopup", false, true, true, true},
        {"DressRoom", nullptr, false, false, true, false}, {"Countdown", nullptr, true, false, false, true},
        {"Game", nullptr, true, true, false, true},        {"Complete", nullptr, false, false, true, true},
    };
    for (const Row& row : rows) {
        // The popup may be null, and a std::string cannot be joined with a null character pointer,
        // hence the "null" text.
        SCOPED_TRACE(std::string(row.screen) + "/" + (row.popup ? row.popup : "null"));
        ui().ChangeScreen(row.screen);
        if (row.popup) ui().ShowPopup(row.popup);
        // No frame runs between the change and these checks: IsCreated has to be right as soon as
        // ChangeScreen or ShowPopup has returned.
        EXPECT_EQ(countdown.IsCreated(), row.countdown);
        EXPECT_EQ(tutorial.IsCreated(), row.tutorial);
        EXPECT_EQ(currency.IsCreated(), row.currency);
        EXPECT_EQ(level.IsCreated(), row.level);
    }
}

TEST_F(Interface, TheMenuIsShownAtStartWithItsHint)
{
    EXPECT_EQ(ui().CurrentScreenName(), "Menu");
    EXPECT_TRUE(Find<Screens::Menu>().IsCreated());
    auto& tutorial = Find<Panels::TutorialPanel>();
    EXPECT_EQ(tutorial.desctiptionText->GetValue(), "TAP TO START");
    EXPECT_FLOAT_EQ(tutorial.descriptionParent->GetWidth(), Panels::TutorialPanel::menuDescriptionSize);
    EXPECT_EQ(Find<Panels::LevelPanel>().levelText->GetValue(), "LEVEL 1");
}

// The strongest alpha the canvas draws this frame in quads of that colour (alpha aside); 0 when none.
float DrawnAlphaOf(const glm::vec4& color)
{
    const Engine::Canvas* canvas = Engine::Canvas::Main();
    float alpha = 0.0f;
    if (!canvas) return alpha;
    // Works on the vertices the canvas really produced, not on component properties. Red, green
    // and blue must each lie within 0.02 of the wanted colour, so any other quad in nearly that
    // colour would count too.
    for (const Engine::UiVertex& v : canvas->DrawList().vertices)
        if (glm::all(glm::lessThan(glm::abs(glm::vec3(v.color) - glm::vec3(color)), glm::vec3(0.02f))))
            alpha = std::max(alpha, v.color.a);
    return alpha;
}

TEST_F(Interface, TheCountdownRaisesItsEventsInOrderAndStartsTheRaceAtGo)
{
    // Set before the Countdown state is entered. The frame numbers expected further down belong to
    // this value and have to change with it.
    Vellox::Application::Managers::SettingsManager::application().countdownTime = 3.0f;
    std::vector<std::pair<std::string, int>> seen;
    int frame = 0;
    const void* key = &seen;
    using S = Vellox::Event<>::Subscriber;
    AppEvents::Events::GameCountdown3 += S::Callable(key, [&] { seen.emplace_back("3", frame); });
    AppEvents::Events::GameCountdown2 += S::Callable(key, [&] { seen.emplace_back("2", frame); });
    AppEvents::Events::GameCountdown1 += S::Callable(key, [&] { seen.emplace_back("1", frame); });
    // The text recorded depends on the state at the moment of the event. The table below expects
    // plain "GO", so the event must be raised before the machine enters the Game state; the other
    // order would record "GO in game" and fail.
    AppEvents::Events::GameCountdownGo += S::Callable(
        key, [&] { seen.emplace_back(global().IsState<GameStateMachine::Game>() ? "GO in game" : "GO", frame); });
    global().ChangeState<GameStateMachine::Countdown>();
    auto& panel = Find<Panels::CountdownPanel>();
    EXPECT_TRUE(panel.IsCreated());
    // What a player sees of GO, frame by frame, once the race is on.
    struct Seen {
        bool shown = false;
        std::string text;
        float textFade = 0.0f, circleDrawn = 0.0f, circleY = 0.0f;
    };
    std::vector<Seen> after;
    int gameFrame = -1;
    // The loop counts with the outer variable because the handlers above captured it by reference.
    // A loop variable of its own would leave every recorded event at frame 0.
    for (frame = 1; frame <= 240; ++frame) {
        game.Frames(1);
        // Keeps the first frame in the Game state only. Frames start at 1, so -1 can stand for
        // "not yet" and the test for a positive value below is enough.
        if (gameFrame < 0 && global().IsState<GameStateMachine::Game>()) gameFrame = frame;
        // Sampling begins on the first race frame itself, so after[n] is the picture n frames
        // later. With the race starting at frame 168 of 240 that gives 73 samples.
        if (gameFrame > 0)
            after.push_back({panel.IsCreated() && panel.countdownText->Object().ActiveInHierarchy(),
                             panel.countdownText->GetValue(), panel.countdownText->GetFade(),
                             DrawnAlphaOf(panel.finishColor), panel.circle->GetPositionY()});
    }
    // Values at 1, 1.6, 2.2 and 2.8 s: frames 60, 96, 132 and 168 (one frame of rounding either way).
    const std::vector<std::pair<std::string, int>> expected{{"3", 60}, {"2", 96}, {"1", 132}, {"GO", 168}};
    // Fatal on purpose: the loop below indexes seen by the size of expected and would read past
    // the end if an event were missing.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_NEAR(seen[i].second, expected[i].second, 1) << expected[i].first;
    }
    EXPECT_NEAR(gameFrame, 168, 1);
    EXPECT_EQ(ui().CurrentScreenName(), "Game");
    // GO stays up in the finish colour for its half second, then rises 50 units over 0.3 s as it fades.
    ASSERT_GT(after.size(), 60u);
    // 20 frames are 0.33 s, well inside the half second in which GO stands still.
    const Seen& held = after[20];
    EXPECT_TRUE(held.shown) << "the countdown panel left with the countdown screen";
    EXPECT_EQ(held.text, "GO");
    EXPECT_NEAR(held.textFade, Panels::CountdownPanel::flashFade, 0.01f);
    // Read back from the draw list, so it fails if the circle has the right fade but is not drawn,
    // or is drawn in another colour.
    EXPECT_NEAR(held.circleDrawn, Panels::CountdownPanel::flashFade, 0.02f) << "the circle is drawn in the finish colour";
    EXPECT_FLOAT_EQ(held.circleY, Panels::CountdownPanel::circleStartY);
    const Seen& rising = after[39]; // 0.65 s after GO: half-way up and half faded
    EXPECT_TRUE(rising.shown);
    // At this sample 0.15 s of the 0.3 s rise have passed, which is 25 of the 50 units if the
    // motion is even. The limits of 10 and 40 leave room for an easing curve while still proving
    // that the circle is on its way.
    EXPECT_GT(rising.circleY, Panels::CountdownPanel::circleStartY + 10.0f);
    EXPECT_LT(rising.circleY, Panels::CountdownPanel::circleStartY + 40.0f);
    EXPECT_GT(rising.circleDrawn, 0.1f);
    EXPECT_GT(rising.textFade, 0.1f);
    // The last sample lies about 1.2 s after GO, past the 0.8 s that the hold and the rise take
    // together. The circle is expected to remain at its raised position, not to return to the
    // start.
    const Seen& gone = after.back();
    EXPECT_NEAR(gone.circleY, Panels::CountdownPanel::circleStartY + Panels::CountdownPanel::lastRise, 0.01f);
    EXPECT_FLOAT_EQ(gone.circleDrawn, 0.0f);
    EXPECT_FLOAT_EQ(gone.textFade, 0.0f);
}

// Shown on the race screen without a countdown before it, the panel counts nothing and starts no race.
TEST_F(Interface, TheCountdownPanelCountsOnlyFromTheCountdown)
{
    int gos = 0;
    using S = Vellox::Event<>::Subscriber;
    AppEvents::Events::GameCountdownGo += S::Callable(&gos, [&gos] { ++gos; });
    // Goes straight to the race and leaves out the Countdown state, which is the condition under
    // test.
    global().ChangeState<GameStateMachine::Game>();
    EXPECT_TRUE(Find<Panels::CountdownPanel>().IsCreated());
    // Longer than the 2.8 s that a 3 s countdown needs to reach GO in the test above, so a count
    // started by mistake would have time to show.
    Seconds(4.0f);
    EXPECT_EQ(gos, 0);
    // The event is static while the handler refers to a local variable, so the handler is taken
    // off before that variable goes out of scope.
    AppEvents::Events::GameCountdownGo -= S::Key(&gos);
}

TEST_F(Interface, TheHintSaysHoldToStretchInTheRaceAndHidesWhileHolding)
{
    auto& tutorial = Find<Panels::TutorialPanel>();
    global().ChangeState<GameStateMachine::Countdown>();
    global().ChangeState<GameStateMachine::Game>();
    EXPECT_EQ(tutorial.desctiptionText->GetValue(), "HOLD TO STRETCH");
    EXPECT_FLOAT_EQ(tutorial.descriptionParent->GetWidth(), Panels::TutorialPanel::gameDescriptionSize);
    EXPECT_TRUE(tutorial.IsCreated());
    AppEvents::Events::PointerDown.Call();
    // The pointer events are raised directly, without an element under the pointer; two frames are
    // enough for the hint to be fully hidden.
    game.Frames(2);
    EXPECT_FLOAT_EQ(tutorial.group->Alpha(), 0.0f);
    AppEvents::Events::PointerUp.Call();
    Seconds(1.0f);
    AppEvents::Events::PointerDown.Call();
    AppEvents::Events::PointerUp.Call();
    // The second release comes 1 s after the first. After this wait 2.5 s have passed since the
    // first release but only 1.5 s since the second, so a timer that was not restarted would
    // already show the hint. The further 0.8 s bring the second to 2.3 s, past the 2 s limit.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(tutorial.group->Alpha(), 0.0f) << "2 s after the last release, not the first";
    Seconds(0.8f);
    EXPECT_GT(tutorial.group->Alpha(), 0.0f);
}

// However the race left the hint (held down, blinking, or waiting to come back), the next menu
// shows "TAP TO START" fully and steadily.
TEST_F(Interface, EveryMenuAfterARaceShowsTapToStart)
{
    auto& tutorial = Find<Panels::TutorialPanel>();
    struct Row {
        const char* name;
        bool pressed, released;
    };
    // The rows share one game, so the hint enters each later race in whatever condition the
    // earlier row left it. The first row never raises PointerUp, and the second therefore starts
    // with that press still open.
    const Row rows[] = {
        {"held at the finish", true, false}, {"released just before", true, true}, {"blinking", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        global().ChangeState<GameStateMachine::Countdown>();
        global().ChangeState<GameStateMachine::Game>();
        Seconds(0.3f);
        if (row.pressed) AppEvents::Events::PointerDown.Call();
        if (row.released) AppEvents::Events::PointerUp.Call();
        game.Frames(2);
        global().ChangeState<GameStateMachine::Finish>();
        Seconds(0.5f);
        global().ChangeState<GameStateMachine::Menu>();
        game.Frames(1);
        ASSERT_TRUE(tutorial.IsCreated());
        EXPECT_EQ(tutorial.desctiptionText->GetValue(), "TAP TO START");
        // The lowest alpha over 180 frames, or 3 s, is kept because a blinking hint could happen
        // to be opaque on any single frame. One faded frame is enough to fail the row.
        float lowest = 1.0f;
        for (int frame = 0; frame < 180; ++frame) {
            game.Frames(1);
            lowest = std::min(lowest, tutorial.group->Alpha());
        }
        EXPECT_FLOAT_EQ(lowest, 1.0f) << "the menu's call to action faded";
    }
}

TEST_F(Interface, SettingsTogglesShowOnWhenTheFeatureIsOffAndPersist)
{
    Find<Screens::Menu>().OnSettingsButtonClicked();
    auto& settings = Find<Popups::SettingsPopup>();
    Seconds(0.5f);
    ASSERT_TRUE(settings.IsCreated());
    // The switch reads the opposite way to the feature: off means that sound is enabled. Tapping
    // it on therefore has to give State::Disabled and a stored 1.
    EXPECT_FALSE(settings.soundToggle->IsOn());
    Tap(*settings.soundToggle);
    EXPECT_TRUE(settings.soundToggle->IsOn());
    EXPECT_EQ(Vellox::Sound::state, Vellox::Sound::State::Disabled);
    // Comes before the stored value is read, so that the 1 has to be found in the reopened saves.
    game.ReopenSaves();
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(Vellox::Sound::storageKey), 1) << "stored across a restart";
    settings.OnCloseButtonClicked();
    Seconds(0.5f);
    EXPECT_FALSE(settings.IsCreated());
    // Shown by a direct call after a full close, so the toggle has to take its position from the
    // sound state again.
    settings.Show();
    EXPECT_TRUE(settings.soundToggle->IsOn()) << "shown again, the toggle reads the feature's state";
}

// Where the settings switches' knobs are drawn: right of the switch's middle while its feature is
// enabled, as a phone's switches read, although the switch itself is "off" then.
TEST_F(Interface, SwitchKnobsRestOnTheRightWhileTheFeatureIsEnabled)
{
    // Measures canvas corners, so the knob and its track are compared in the same space although
    // one lies inside the other.
    const auto middleX = [](Engine::Component& c) {
        glm::vec2 corners[4];
        c.Object().GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
        return (corners[0].x + corners[2].x) * 0.5f;
    };
    Find<Screens::Menu>().OnSettingsButtonClicked();
    auto& settings = Find<Popups::SettingsPopup>();
    Seconds(0.5f);
    ASSERT_FALSE(settings.soundToggle->IsOn()) << "sound starts enabled";
    auto& knob = *settings.soundToggle->toggleImage;
    // The margin of 16 units keeps a knob resting at or near the middle from passing as either
    // position.
    EXPECT_GT(middleX(knob), middleX(*settings.soundToggle) + 16.0f);
    Tap(*settings.soundToggle);
    // Gives the knob time to finish sliding before its position is measured.
    Seconds(0.3f);
    EXPECT_LT(middleX(knob), middleX(*settings.soundToggle) - 16.0f) << "sound off: the knob slid left";
    glm::vec2 corners[4];
    settings.soundToggle->Object().GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
    glm::vec2 knobCorners[4];
    knob.Object().GetComponent<Engine::RectTransform>()->GetCanvasCorners(knobCorners);
    // Taking the smaller x of two opposite corners gives the left edge whichever corner comes
    // first. One unit of tolerance absorbs rounding.
    EXPECT_GE(std::min(knobCorners[0].x, knobCorners[2].x), std::min(corners[0].x, corners[2].x) - 1.0f)
        << "the knob stays inside its track";
}

// Opens the rate popup over the menu in SetUp, so the popup's timers run from there and one frame
// has already passed when a test body begins. Opening the store is replaced by a counter. That
// hook is static and captures the fixture, so TearDown has to clear it before the fixture is
// destroyed.
class RatePopup : public Interface {
protected:
    void SetUp() override
    {
        Interface::SetUp();
        Vellox::Application::Interface::InterfaceAds::openStore = [this] { ++storeOpened; };
        ui().ShowPopup("Rate");
        game.Frames(1);
    }
    void TearDown() override { Vellox::Application::Interface::InterfaceAds::Clear(); }
    Popups::Rate& rate() { return Find<Popups::Rate>(); }
    int storeOpened = 0;
};

TEST_F(RatePopup, TheCloseButtonWaitsFourSeconds)
{
    ASSERT_TRUE(rate().IsCreated());
    Seconds(3.5f);
    EXPECT_FALSE(rate().closeButton->IsInteractable());
    // Counting the frame in SetUp and the two of this tap, the check after the next wait falls at
    // 231 frames, or 3.85 s, still inside the lock. Another 0.5 s bring it to 4.35 s, when the
    // button has to answer.
    Tap(*rate().closeButton);
    Seconds(0.3f);
    EXPECT_TRUE(rate().IsCreated()) << "the close button does nothing before 4 s";
    Seconds(0.5f);
    EXPECT_TRUE(rate().closeButton->IsInteractable());
    Tap(*rate().closeButton);
    Seconds(0.5f);
    EXPECT_FALSE(rate().IsCreated());
}

TEST_F(RatePopup, StarsLightUpToTheChosenOneAndOnlyFourOrFiveOpenTheStore)
{
    EXPECT_FALSE(rate().rateButton->Object().ActiveSelf());
    // The fifth star is chosen first and the second afterwards, so the test also covers lowering a
    // rating: stars three to five must go dark again.
    Tap(*rate().starsButtons[4]);
    Tap(*rate().starsButtons[1]);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rate().starsButtons[i]->GetActivation(), i < 2) << i;
    // The buttons are indexed from 0 but starsCount counts from 1, so index 1 gives 2.
    EXPECT_EQ(rate().starsCount, 2);
    EXPECT_TRUE(rate().rateButton->Object().ActiveSelf());
    rate().OnRateUsButtonClicked();
    EXPECT_EQ(storeOpened, 0);
    Seconds(0.5f);
    EXPECT_FALSE(rate().IsCreated());

    // The popup is opened a second time after a rating of 2. That rating must be forgotten, or the
    // press below would count as a choice and close the popup.
    ui().ShowPopup("Rate");
    game.Frames(1);
    rate().OnRateUsButtonClicked();
    game.Frames(1);
    EXPECT_TRUE(rate().IsCreated()) << "no star chosen: nothing but the event";
    // The handler takes the number of stars, not an index: 5 is the last button.
    rate().OnStarsButtonClicked(5);
    rate().OnRateUsButtonClicked();
    EXPECT_EQ(storeOpened, 1);
}

TEST_F(RatePopup, TheHintsPressEventsFlashTheStars)
{
    bool flashed = false;
    // The flash is temporary, so the star is polled each frame for up to 120 frames, 2 s, and the
    // loop stops at the first hit.
    for (int i = 0; i < 120 && !flashed; ++i) {
        game.Frames(1);
        // A flash shows only as an override sprite on the image, while GetActivation, which stands
        // for the player's choice, must stay false.
        flashed = rate().starsButtons[0]->Object().GetComponent<Engine::Image>()->OverrideSprite() ==
                  rate().starsButtons[0]->activeSprite;
    }
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(rate().starsButtons[0]->GetActivation()) << "a flash is not a choice";
}

// Where the canvas draws the hint's hand this frame: the middle of its quad and its alpha (alpha 0: not drawn).
struct DrawnHand {
    glm::vec2 centre{0.0f};
    float alpha = 0.0f;
};
// Finds the first draw command that uses the given texture and reads its first quad. A missing
// canvas, a null texture or no matching command all give alpha 0, so callers can treat "not drawn"
// and "fully faded" alike.
DrawnHand FindHand(const Engine::Texture* texture)
{
    DrawnHand hand;
    const Engine::Canvas* canvas = Engine::Canvas::Main();
    if (!canvas || !texture) return hand;
    const Engine::UiDrawList& list = canvas->DrawList();
    for (const Engine::UiDrawCommand& command : list.commands) {
        // A command with fewer than four vertices holds no whole quad, and reading four from it
        // would run into the vertices of the next command.
        if (command.texture != texture || command.vertexCount < 4) continue;
        // Each of the four corners adds a quarter of its position, which makes the sum their
        // average, the centre of the quad even when it is rotated.
        for (std::uint32_t v = 0; v < 4; ++v) hand.centre += list.vertices[command.firstVertex + v].position * 0.25f;
        hand.alpha = list.vertices[command.firstVertex].color.a;
        return hand;
    }
    return hand;
}

TEST_F(RatePopup, TheHintsHandIsDrawnAndWalksAlongTheStars)
{
    auto* graphic = rate().skeleton->Object().GetComponent<Engine::SkeletonGraphic>();
    ASSERT_NE(graphic, nullptr);
    // Checked before the next line follows the pointer to the texture, which is later used to
    // recognise the hand in the draw list.
    ASSERT_NE(graphic->SlotSprite(0), nullptr) << "the hand's sprite is missing";
    const Engine::Texture* texture = graphic->SlotSprite(0)->GetTexture();
    // The hand fades in over 0.3 s, then taps a star every 0.8 s, left to right.
    Seconds(0.6f);
    const DrawnHand first = FindHand(texture);
    EXPECT_GT(first.alpha, 0.9f) << "the canvas kept the hand's invisible first pose";
    // Two taps of 0.8 s each put the hand two stars further on. 300 of 1080 units is about 0.28 of
    // the width, so the 0.2 asked for below passes with room, while a single star, about 0.14,
    // would not.
    Seconds(1.6f);
    const DrawnHand later = FindHand(texture);
    EXPECT_GT(later.alpha, 0.9f);
    // Two stars further right: 300 of the canvas's 1080 units.
    EXPECT_GT(later.centre.x - first.centre.x, 0.2f * Engine::Input::ScreenSize().x)
        << "the drawn hand follows the animation";
    rate().OnStarsButtonClicked(3);
    Seconds(0.5f);
    EXPECT_EQ(FindHand(texture).alpha, 0.0f) << "choosing a star fades the hint out";
}

struct RateCase {
    const char* name;
    int stars;
    bool store;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateChoices : public RatePopup, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateChoices, OnlyFourOrFiveStarsOpenTheStoreAndEveryChoiceClosesThePopup)
{
    const RateCase& c = GetParam();
    // The row counts stars from 1 and the buttons are indexed from 0, so FourStars taps index 3.
    Tap(*rate().starsButtons[static_cast<std::size_t>(c.stars - 1)]);
    ASSERT_TRUE(rate().rateButton->Object().ActiveSelf());
    // Pressed with the pointer, unlike the test above that calls the handler, so the button's own
    // wiring is covered too.
    Tap(*rate().rateButton);
    EXPECT_EQ(storeOpened, c.store ? 1 : 0);
    Seconds(0.5f);
    EXPECT_FALSE(rate().IsCreated());
}

// Three and four stars stand on either side of the limit for opening the store. The last argument
// turns the row's name into the test's name, so names must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Table, RateChoices,
                         ::testing::Values(RateCase{"OneStar", 1, false}, RateCase{"TwoStars", 2, false},
                                           RateCase{"ThreeStars", 3, false}, RateCase{"FourStars", 4, true},
                                           RateCase{"FiveStars", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the new-skin screen directly, without a race before it, and counts the accepted and
// rejected events. The lock on the refusal button runs from the screen change in SetUp, so the
// waits in the tests are measured from there.
class NewSkinScreen : public Interface {
protected:
    void SetUp() override
    {
        Interface::SetUp();
        using S = Vellox::Event<>::Subscriber;
        AppEvents::Events::SkinRejected += S::Callable(this, [this] { ++rejected; });
        AppEvents::Events::SkinAccepted += S::Callable(this, [this] { ++accepted; });
        // The screen's part only: the video is granted at once.
        Vellox::Application::Interface::InterfaceAds::showRewarded = [](std::string_view, auto result) { result(true); };
        ui().ChangeScreen("NewSkin");
        game.Frames(1);
    }
    // The fade is read from the button's CanvasGroup; whether the button can be pressed is a
    // separate property, and the two change at different times.
    float LoseItFade() { return screen().loseItButton->Object().GetComponent<Engine::CanvasGroup>()->Alpha(); }
    Screens::NewSkin& screen() { return Find<Screens::NewSkin>(); }
    int rejected = 0;
    int accepted = 0;
};

TEST_F(NewSkinScreen, TheRefusalIsLockedForTwoAndAHalfSecondsThenFadesIn)
{
    Seconds(2.0f);
    EXPECT_FALSE(screen().loseItButton->IsInteractable());
    // The click is handed straight to the button, without the pointer's hit test, so it is the
    // button's own lock that has to refuse it.
    screen().loseItButton->OnPointerClick(Engine::PointerEvent{});
    EXPECT_EQ(rejected, 0);
    Seconds(0.6f);
    EXPECT_TRUE(screen().loseItButton->IsInteractable());
    // At about 2.6 s the button already accepts presses although its fade has only just begun; one
    // second later the fade must be complete.
    EXPECT_LT(LoseItFade(), 0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(LoseItFade(), 1.0f, 0.02f);
    Tap(*screen().loseItButton);
    EXPECT_EQ(rejected, 1);
    EXPECT_FALSE(screen().loseItButton->Object().ActiveSelf());
    EXPECT_FALSE(screen().claimButton->Object().ActiveSelf());
}

TEST_F(NewSkinScreen, TheRefusalMovesOnOnlyAfterASecond)
{
    std::vector<std::string> interstitials;
    int resets = 0;
    // Stands in for the ad: it notes the tag and runs the continuation at once, so the only delay
    // left to measure is the screen's own pause.
    Vellox::Application::Interface::InterfaceAds::showInterstitial = [&](std::string_view tag, auto continuation) {
        interstitials.emplace_back(tag);
        continuation();
    };
    Listen<> reset{AppEvents::Events::BlackFadeResetRequest, [&] { ++resets; }};
    // Waits out both the 2.5 s lock and the fade, so that the tap is accepted.
    Seconds(3.6f);
    Tap(*screen().loseItButton);
    ASSERT_EQ(rejected, 1);
    // This wait stops short of the one-second pause and the 0.2 s after it carry the test past it,
    // which pins the pause to about 0.9 to 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(interstitials.empty()) << "moved on before the pause after refusing";
    EXPECT_EQ(resets, 0);
    Seconds(0.2f);
    // Comparing the whole list also proves that the ad was asked for once and not repeated.
    EXPECT_EQ(interstitials, std::vector<std::string>{"ad_interstitial_level_finished"});
    EXPECT_EQ(resets, 1);
    Vellox::Application::Interface::InterfaceAds::Clear();
}

TEST_F(NewSkinScreen, ClaimingGrantsTheSkinAndDeactivatesBothButtons)
{
    Seconds(0.5f);
    Tap(*screen().claimButton);
    // The claim plays the rewarded video (5 s in the house kit); the skin comes only once it has run.
    Seconds(1.0f);
    EXPECT_EQ(accepted, 0);
    Seconds(5.0f);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(screen().loseItButton->Object().ActiveSelf());
    EXPECT_FALSE(screen().claimButton->Object().ActiveSelf());
}

struct DressCase {
    const char* name;
    int extraUnlocked;
    bool arrows;
};
void PrintTo(const DressCase& c, std::ostream* os) { *os << c.name; }

class DressRoomScreen : public Interface, public ::testing::WithParamInterface<DressCase> {};

TEST_P(DressRoomScreen, ArrowsOnlyWithSeveralSkinsAndLeftFromTheFirstIsTheLast)
{
    auto& skins = Vellox::Application::Managers::ItemsManager::GetGroup<Vellox::Application::Items::CharacterSkinsGroup>();
    // Fatal because front() and back() are used on this list below, and both are undefined on an
    // empty one.
    ASSERT_GE(skins.unlockedItems.size(), 1u);
    // Each outer pass unlocks the first item still locked and then breaks, so n passes unlock n
    // more skins. With 0 nothing is unlocked, and the OneSkin row relies on the booted game
    // offering a single skin.
    for (int i = 0; i < GetParam().extraUnlocked; ++i)
        for (auto& item : skins.items)
            if (!item.IsUnlocked()) {
                skins.UnlockItem(item.index);
                break;
            }
    // Starting from the first unlocked skin makes the left step wrap round the end of the list.
    skins.SelectItem(skins.unlockedItems.front()->index);
    Find<Screens::Menu>().OnDressRoomButtonClicked();
    auto& room = Find<Screens::DressRoom>();
    Seconds(0.5f);
    ASSERT_TRUE(room.IsCreated());
    EXPECT_EQ(room.switchLeftButton->Object().ActiveSelf(), GetParam().arrows);
    EXPECT_EQ(room.switchRightButton->Object().ActiveSelf(), GetParam().arrows);
    // The handler is called even where the arrow is hidden. With one skin the front and the back
    // of the list are the same item, so the step must leave the selection as it was.
    room.OnLeftButtonClicked();
    EXPECT_EQ(skins.currentItem, skins.unlockedItems.back());
    room.OnSelectButtonClicked();
    EXPECT_EQ(ui().CurrentScreenName(), "Menu");
}

// The close view of the skin would show the bots a lane away at its edges: they are not drawn while the
// room is up, the skin is, and the menu has them back.
TEST_F(Interface, TheDressRoomDrawsTheSkinAloneAndTheMenuHasTheBotsBack)
{
    // Counts the renderers at or below a racer that are both active and enabled, so a racer hidden
    // through its object or through its renderers gives 0 either way.
    const auto drawn = [](Engine::SceneObject& racer) {
        std::vector<Engine::Renderer*> renderers;
        racer.GetComponentsInChildren(renderers);
        int n = 0;
        for (Engine::Renderer* r : renderers) n += r->IsActiveAndEnabled() ? 1 : 0;
        return n;
    };
    const auto& bots = Vellox::Application::Managers::BotsManager::GetBots();
    // With no bots the loops below would check nothing and the test would pass without proving
    // anything.
    ASSERT_FALSE(bots.empty());
    std::vector<int> before;
    for (auto* bot : bots) before.push_back(drawn(bot->Object()));
    // Each bot has to be visible beforehand; otherwise the zero expected in the dress room would
    // say nothing.
    for (int n : before) ASSERT_GT(n, 0) << "a bot is drawn in the menu";
    Engine::SceneObject& player = Vellox::Application::Managers::PlayerManager::GetPlayer()->Object();
    const int playerDrawn = drawn(player);

    Find<Screens::Menu>().OnDressRoomButtonClicked();
    Seconds(0.7f);
    ASSERT_EQ(ui().CurrentScreenName(), "DressRoom");
    for (auto* bot : bots) EXPECT_EQ(drawn(bot->Object()), 0) << bot->Object().Name();
    EXPECT_EQ(drawn(player), playerDrawn) << "the skin is drawn";

    Find<Screens::DressRoom>().OnSelectButtonClicked();
    Seconds(0.7f);
    ASSERT_EQ(ui().CurrentScreenName(), "Menu");
    // The exact count is compared, not just that something is drawn, so a part that was hidden
    // before must not come back switched on. The indices match only while the list keeps its
    // order.
    for (std::size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(drawn(bots[i]->Object()), before[i]);
}

INSTANTIATE_TEST_SUITE_P(Table, DressRoomScreen,
                         ::testing::Values(DressCase{"OneSkin", 0, false}, DressCase{"TwoSkins", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
