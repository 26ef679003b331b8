// The pages after a race, frame by frame as a player sees them: the rating popup after the promoted
// level keeps the screen until it is answered and the skin offer waits for it; a page that leaves is
// covered or gone, never drawn under the next; an offer due while the player moves on waits for the
// next finish; offline, the offer's claim button says so and plays nothing by itself.
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/ScenesManager.h"
#include "game/core/TypeNames.h"
#include "game/interface/BlackFadePanel.h"
#include "game/interface/Complete.h"
#include "game/interface/NewSkin.h"
#include "game/interface/Rate.h"
#include "game/presentation/Screen.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseRewardedView.h"
#include "tests/game/presentation/Listen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeindex>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::Playthrough;
using Vellox::Application::Managers::SkinUnlockManager;

// A player who reached `level` with the skin bar at 95 %: the next race fills it.
struct AlmostFullBar {
    fs::path path;
    explicit AlmostFullBar(int level)
        : path(fs::temp_directory_path() / ("es-pages-" + std::to_string(::getpid()) + "-" + std::to_string(level)))
    {
        fs::remove_all(path);
        Engine::Platform::Preferences store(path);
        store.SetInt("values.level", level);
        store.SetInt(std::string(SkinUnlockManager::skinUnlockProgressKey), 95);
        store.SetInt(std::string(SkinUnlockManager::currentUnlockingIndexKey), 1);
        if (!store.Save()) throw std::runtime_error("cannot write " + path.string());
    }
    ~AlmostFullBar() { fs::remove_all(path); }
};

std::string TextOf(const Engine::SceneObject& object, std::string_view child)
{
    const Engine::SceneObject* found = object.FindChild(child);
    const auto* text = found ? found->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "<no label " + std::string(child) + ">";
}

class PageTurns : public ::testing::Test {
protected:
    PageTurns(int level, std::uint64_t seed)
        : saves(level), game([&] {
              TestSupport::GameHarnessOptions o;
              o.saves = saves.path;
              o.seed = seed;
              return o;
          }())
    {
    }

    void TearDown() override
    {
        EXPECT_TRUE(overlaps.empty()) << overlaps.front();
        EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors());
    }

    // Every shown screen page; a player sees two at once only if the black fade does not cover them.
    static std::vector<std::string> ShownScreens()
    {
        std::vector<std::string> shown;
        for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
            if (auto* screen = dynamic_cast<Vellox::Screens::Screen*>(entity); screen && screen->IsCreated())
                shown.push_back(Vellox::TypeNames::ShortName(std::type_index(typeid(*screen))));
        return shown;
    }
    static float Black()
    {
        auto& fade = Playthrough::Find<Vellox::Application::Panels::BlackFadePanel>();
        return fade.IsCreated() && fade.foreground ? fade.foreground->GetFade() : 0.0f;
    }
    // Steps one frame and notes two pages drawn over each other.
    void Frame()
    {
        game.Frames(1);
        ++frame;
        const std::vector<std::string> shown = ShownScreens();
        if (shown.size() > 1 && Black() < 0.999f && overlaps.size() < 5) {
            std::string names;
            for (const std::string& name : shown) names += name + " ";
            overlaps.push_back("frame " + std::to_string(frame) + ": " + names + "drawn together, fade at " +
                               std::to_string(Black()));
        }
    }
    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Step(float seconds)
    {
        StepUntil([] { return false; }, seconds);
    }

    // From the ready menu to the finish, which must be a win.
    void WinARace()
    {
        const Playthrough::Race race = play.PlayRace();
        ASSERT_TRUE(race.finished) << race.stoppedAt << " " << race.player;
        ASSERT_EQ(race.finishScreen, "Complete") << "the autoplayed player came " << race.place << "; pick another seed";
        ASSERT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100);
    }

    AlmostFullBar saves;
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game;
    Playthrough play{game};
    int frame = 0;
    std::vector<std::string> overlaps;
};

class PromotedLevel : public PageTurns {
protected:
    PromotedLevel() : PageTurns(3, 4) {}
};

TEST_F(PromotedLevel, TheRatingPopupKeepsTheScreenUntilAnsweredAndTheSkinOfferComesAfterIt)
{
    int rateShows = 0, alertShows = 0, promotions = 0;
    Listen<std::string_view> shown{Vellox::Events::PopupShowed, [&](std::string_view name) {
                                       if (name == "Rate") ++rateShows;
                                       if (name == "AlertPopup") ++alertShows;
                                   }};
    Listen<> promoted{Vellox::Events::PublisherAggressivePromotionEnabled, [&] { ++promotions; }};
    ASSERT_TRUE(play.Start());
    WinARace();
    ASSERT_TRUE(StepUntil([] { return Playthrough::ShownPopup() == "Rate"; }, 1.0f)) << "no rating popup";
    // Far past the offer's 1 s and the popup's 4 s lock, nobody answering: the popup stays.
    for (int i = 0; i < 60 * 6; ++i) {
        Frame();
        ASSERT_EQ(Playthrough::ShownPopup(), "Rate") << "the rating popup was cut off after " << i << " frames";
        ASSERT_EQ(Playthrough::Screen(), "Complete");
    }
    EXPECT_EQ(promotions, 1);
    EXPECT_EQ(rateShows, 1) << "one rating prompt, not the kit's and the game's";
    EXPECT_EQ(alertShows, 0);
    // Answered, it makes way for the offer, which keeps its refusal locked for 2.5 s.
    auto& rate = Playthrough::Find<Vellox::Application::Popups::Rate>();
    rate.OnStarsButtonClicked(3);
    ASSERT_TRUE(play.Press(rate, "RateButton"));
    ASSERT_TRUE(StepUntil([] { return Playthrough::Screen() == "NewSkin"; }, 1.0f)) << Playthrough::Screen();
    EXPECT_TRUE(Playthrough::ShownPopup().empty());
    auto& offer = Playthrough::Find<Vellox::Application::Screens::NewSkin>();
    Step(2.0f);
    EXPECT_FALSE(Playthrough::CanPress(offer, "LoseItButton"));
    EXPECT_EQ(rateShows, 1);
}

class FullBar : public PageTurns {
protected:
    FullBar() : PageTurns(1, 11) {}
};

TEST_F(FullBar, TheOfferComesInOverTheResultWithoutDrawingUnderIt)
{
    ASSERT_TRUE(play.Start());
    WinARace();
    ASSERT_TRUE(StepUntil([] { return Playthrough::Screen() == "NewSkin"; }, 1.5f)) << Playthrough::Screen();
    Step(0.5f);
    // The overlap check runs on every frame (TearDown).
}

TEST_F(FullBar, TheResultLeavesUnderTheBlackFadeBeforeTheMenuIsSeen)
{
    ASSERT_TRUE(play.Start());
    const Playthrough::Race race = play.PlayRace();
    ASSERT_TRUE(race.finished) << race.stoppedAt;
    auto& page = *[]() -> Vellox::Presentations::Presentation* {
        for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
            if (auto* screen = dynamic_cast<Vellox::Screens::Screen*>(entity);
                screen && screen->IsCreated() &&
                Vellox::TypeNames::ShortName(std::type_index(typeid(*screen))) == Playthrough::Screen())
                return screen;
        return nullptr;
    }();
    ASSERT_TRUE(play.Press(page, "ActionButton", 0.9f));
    ASSERT_TRUE(StepUntil(Playthrough::MenuReady, 3.0f)) << Playthrough::Screen();
    Step(0.5f);
}

TEST_F(FullBar, AnOfferDueAsThePlayerMovesOnWaitsForTheNextFinish)
{
    ASSERT_TRUE(play.Start());
    WinARace();
    // The player presses NEXT just before the offer's second is up: it falls due in the black fade.
    Step(0.8f);
    ASSERT_NE(Playthrough::Screen(), "NewSkin");
    ASSERT_TRUE(play.Press(Playthrough::Find<Vellox::Application::Screens::Complete>(), "ActionButton", 0.1f));
    bool offered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            offered = offered || Playthrough::Screen() == "NewSkin";
            return Playthrough::MenuReady();
        },
        3.0f));
    EXPECT_FALSE(offered) << "the offer opened while the black fade led to the menu";
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100) << "the full bar is kept";
    const Playthrough::Race next = play.PlayRace();
    ASSERT_TRUE(next.finished) << next.stoppedAt;
    EXPECT_TRUE(StepUntil([] { return Playthrough::Screen() == "NewSkin"; }, 1.5f)) << "the next finish offers it";
}

class Offline : public PageTurns {
protected:
    Offline() : PageTurns(1, 11) { ::setenv("ES_OFFLINE", "1", 1); }
    ~Offline() override { ::unsetenv("ES_OFFLINE"); }
};

TEST_F(Offline, TheClaimButtonSaysThereIsNoConnectionAndPlaysNothingUnasked)
{
    ASSERT_TRUE(play.Start());
    WinARace();
    ASSERT_TRUE(StepUntil([] { return Playthrough::Screen() == "NewSkin"; }, 1.5f)) << Playthrough::Screen();
    auto& offer = Playthrough::Find<Vellox::Application::Screens::NewSkin>();
    auto played = [] {
        auto* video = Vellox::Desktop::HouseAdKit::Rewarded();
        return video && video->IsPlaying();
    };
    EXPECT_FALSE(StepUntil(played, 8.0f)) << "a video played by itself";
    const std::string caption = TextOf(Playthrough::ButtonOf(offer, "ClaimButton"), "Caption");
    EXPECT_EQ(caption, "NO CONNECTION");
    int shakes = 0;
    Listen<> shaken{Vellox::Application::Events::ButtonShaked, [&] { ++shakes; }};
    ASSERT_TRUE(play.Press(offer, "ClaimButton"));
    EXPECT_FALSE(played());
    EXPECT_EQ(shakes, 1) << "the kit had nothing: the button shakes";
    EXPECT_EQ(Playthrough::Screen(), "NewSkin");
}

} // namespace
