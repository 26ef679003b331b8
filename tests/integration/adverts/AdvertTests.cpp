// The advert between two races as a player meets it: after the result page's button the house
// interstitial covers the game, and the next race's menu comes only once the page has closed; with the
// player's advert switch off the menu comes straight away.
#include "engine/platform/Preferences.h"
#include "game/core/FrameworkEvents.h"
#include "game/interface/Complete.h"
#include "game/interface/Lose.h"
#include "game/services/Ad.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseInterstitialView.h"
#include "game/services/PublisherSettings.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TestSupport::Playthrough;

struct AdCase {
    const char* name;
    bool switchedOff;
};
// The test library finds this function by the argument's type and prints the case name instead of
// raw bytes in failure messages.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

// A save folder holding only the player's advert switch.
struct AdSaves {
    // The process id keeps the folders of test processes running side by side apart.
    fs::path path = fs::temp_directory_path() / ("es-adverts-" + std::to_string(::getpid()));
    // Writes the switch the way the game stores it, so the game reads it at start like a returning
    // player's choice. With adverts on no key is written and the default applies. A failed save
    // throws, since the case would otherwise run with the wrong setting.
    explicit AdSaves(bool switchedOff)
    {
        fs::remove_all(path);
        Engine::Platform::Preferences store(path);
        if (switchedOff) store.SetInt(Vellox::Ad::storageKey, static_cast<int>(Vellox::Ad::State::Disabled));
        if (!store.Save()) throw std::runtime_error("cannot write " + path.string());
    }
    ~AdSaves() { fs::remove_all(path); }
};

// The order of the members matters: the save folder is filled before the game starts from it, and
// is removed only after the game has been destroyed.
class Interstitial : public ::testing::TestWithParam<AdCase> {
protected:
    AdSaves saves{GetParam().switchedOff};
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game{[this] {
        TestSupport::GameHarnessOptions o;
        o.saves = saves.path;
        return o;
    }()};
    Playthrough play{game};
    int shown = 0, hidden = 0;

    void SetUp() override
    {
        // Pages as in the window (a headless run skips them unless asked).
        auto settings = Vellox::Settings::Publisher::Get();
        settings.houseKit.headlessInterstitials = true;
        // Two seconds leave room to check the game under the open page before it closes.
        settings.houseKit.closeDelay = 2.0f;
        Vellox::Settings::Publisher::Set(settings);
        // Settings and listeners are in place before the game is started, so no page can slip by
        // uncounted.
        Vellox::Events::InterstitialShowed += Vellox::Event<>::Subscriber::Callable(this, [this] { ++shown; });
        Vellox::Events::InterstitialHidden += Vellox::Event<>::Subscriber::Callable(this, [this] { ++hidden; });
        ASSERT_TRUE(play.Start());
    }
    // Any error logged during the run fails the test, even if all screens came as expected.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors()); }
};

TEST_P(Interstitial, ComesBetweenTheResultAndTheNextRaceUnlessSwitchedOff)
{
    const Playthrough::Race race = play.PlayRace();
    ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
    play.Seconds(1.2f);
    ASSERT_EQ(Playthrough::Screen(), race.finishScreen);
    // The race may be won or lost, and both result pages carry the button. The cast gives the two
    // branches a common type.
    Vellox::Presentations::Presentation& page =
        race.finishScreen == "Complete"
            ? static_cast<Vellox::Presentations::Presentation&>(Playthrough::Find<Vellox::Application::Screens::Complete>())
            : Playthrough::Find<Vellox::Application::Screens::Lose>();
    EXPECT_EQ(shown, 0) << "no page before the button";
    ASSERT_TRUE(play.Press(page, "ActionButton"));
    play.Seconds(0.2f);
    if (GetParam().switchedOff) {
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(play.WaitFor(Playthrough::MenuReady, 2.0f))
            << Playthrough::GlobalState() << " / " << Playthrough::Screen();
        return;
    }
    auto* advert = Vellox::Desktop::HouseAdKit::Interstitial();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(advert->IsOpen());
    // With the 0.2 s above this is about 1.2 s after the press, still inside the 2 s delay, so the
    // page must be holding the game back.
    play.Seconds(1.0f);
    EXPECT_EQ(Playthrough::GlobalState(), "Finish") << "the next race began under the page";
    EXPECT_FALSE(Playthrough::MenuReady());
    // About 0.8 s of the delay remain, so the 3 s limit is generous and is reached only if the
    // page is stuck.
    ASSERT_TRUE(play.WaitFor([&] { return !advert->IsOpen(); }, 3.0f)) << "the page never closed";
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(play.WaitFor(Playthrough::MenuReady, 2.0f)) << Playthrough::GlobalState() << " / " << Playthrough::Screen();
    EXPECT_EQ(shown, 1) << "one page per finished level";
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Interstitial, ::testing::Values(AdCase{"On", false}, AdCase{"SwitchedOff", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
