// Advertising: the ad switch, the interstitial's continuation, rewarded videos without the switch.
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/services/Ad.h"
#include "game/services/AdManager.h"
#include "game/services/Banner.h"
#include "game/services/Incentivized.h"
#include "game/services/Interstitial.h"
#include "tests/game/core/TempStore.h"
#include "tests/game/presentation/Listen.h"

#include <functional>
#include <ostream>

namespace {

using Vellox::Ad;
using Vellox::Events;

// Counts the switch's events and the calls to the banner hooks separately, so a test can tell a
// change that was announced from one that also reached the banner.
class AdSwitch : public TempStore {
protected:
    int enabled = 0, disabled = 0, shown = 0, hidden = 0;
    Listen<> onEnabled{Events::AdEnabled, [this] { ++enabled; }};
    Listen<> onDisabled{Events::AdDisabled, [this] { ++disabled; }};
    void SetUp() override
    {
        TempStore::SetUp();
        Vellox::Banner::show = [this] { ++shown; };
        Vellox::Banner::hide = [this] { ++hidden; };
        // The hooks are set before this call, so a show or hide made from within it would be
        // counted as well.
        Vellox::Banner::Initialize();
    }
};

// One row is a stored value, one ChangeState call and its expected effects. A stored 1 means ads
// are disabled and 0 enabled; with the key absent they start enabled.
struct SwitchCase {
    const char* name;
    int stored;       // value under "states.ad" before start-up, -1 for none
    Ad::State target; // the ChangeState argument
    int enabledEvents, disabledEvents, bannerShows, bannerHides;
    int storedAfter; // -1: the key stays absent
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// A class of its own carries the parameter, so AdSwitch itself stays usable for plain TEST_F
// tests.
class AdSwitchCases : public AdSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdSwitchCases, ChangeStateRaisesSavesAndDrivesTheBanner)
{
    const SwitchCase& c = GetParam();
    // The value has to be in the store before Initialize, which takes the starting state from it.
    if (c.stored >= 0) {
        Vellox::Managers::StorageManager::SetInt(Ad::storageKey, c.stored);
        Vellox::Managers::StorageManager::Save();
    }
    Ad::Initialize();
    EXPECT_EQ(Ad::ChangeState(c.target), c.target);
    EXPECT_EQ(enabled, c.enabledEvents);
    EXPECT_EQ(disabled, c.disabledEvents);
    EXPECT_EQ(shown, c.bannerShows);
    EXPECT_EQ(hidden, c.bannerHides);
    // The value is read after a restart so that it shows what was really saved. The default of -1
    // stands for a key that was not written.
    Restart();
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(Ad::storageKey, -1), c.storedAfter);
}

// In the first row nothing is stored, so ads start enabled; disabling them raises one event, hides
// the banner once and saves 1. Asking for the state already in force raises nothing, and with no
// key stored it writes none.
INSTANTIATE_TEST_SUITE_P(Ad, AdSwitchCases,
                         ::testing::Values(SwitchCase{"EnabledToDisabled", -1, Ad::State::Disabled, 0, 1, 0, 1, 1},
                                           SwitchCase{"DisabledToEnabled", 1, Ad::State::Enabled, 1, 0, 1, 0, 0},
                                           SwitchCase{"SameStateChangesNothing", -1, Ad::State::Enabled, 0, 0, 0, 0, -1},
                                           SwitchCase{"StoredDisabledStaysDisabled", 1, Ad::State::Disabled, 0, 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSwitch, ToggleFlipsAndSetStateNeitherSavesNorRaises)
{
    Ad::Initialize();
    EXPECT_EQ(Ad::ToggleState(), Ad::State::Disabled);
    EXPECT_EQ(Ad::ToggleState(), Ad::State::Enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
    // SetState changes only the state in memory: the event count stays at 1, and after the restart
    // the store still holds the 0 saved by the second toggle.
    Ad::SetState(Ad::State::Disabled);
    EXPECT_EQ(disabled, 1);
    Restart();
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(Ad::storageKey, -1), 0);
    // With ads switched off the banner does not come up.
    Vellox::Banner::Show();
    // The single show comes from toggling ads back on; the direct call above adds none.
    EXPECT_EQ(shown, 1);
}

// How the kit answers a request to show an interstitial.
enum class Kit { None, ShowsNothing, ShowsAndClosesLater, MisbehavesCallingThenFalse };

// callsBeforeClose is 1 where the game moves on at once and 0 where it waits for the interstitial
// to close. kitAsked tells a refusal by the switch from one by the kit.
struct InterstitialCase {
    const char* name;
    bool adsEnabled;
    Kit kit;
    bool returned;
    int callsBeforeClose;
    bool kitAsked;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class InterstitialCases : public TempStore, public ::testing::WithParamInterface<InterstitialCase> {
protected:
    void TearDown() override
    {
        // The hook captures locals of the test body by reference, so it must not stay installed
        // after the test.
        Vellox::Interstitial::show = nullptr;
        TempStore::TearDown();
    }
};

TEST_P(InterstitialCases, TheContinuationRunsExactlyOnce)
{
    const InterstitialCase& c = GetParam();
    Ad::SetState(c.adsEnabled ? Ad::State::Enabled : Ad::State::Disabled);
    std::function<void()> kept;
    bool asked = false;
    switch (c.kit) {
    case Kit::None: break;
    case Kit::ShowsNothing:
        // The comma expression notes the request and then returns false, meaning nothing was
        // shown.
        Vellox::Interstitial::show = [&](const std::string&, std::function<void()>) { return asked = true, false; };
        break;
    case Kit::ShowsAndClosesLater:
        Vellox::Interstitial::show = [&](const std::string& tag, std::function<void()> action) {
            asked = true;
            EXPECT_EQ(tag, "ad_interstitial_level_finished");
            kept = std::move(action);
            return true;
        };
        break;
    case Kit::MisbehavesCallingThenFalse:
        Vellox::Interstitial::show = [&](const std::string&, std::function<void()> action) {
            asked = true;
            // This kit runs the continuation and then claims it showed nothing. With the two
            // closes below that makes four occasions to continue: the call here, the false result
            // and both closes. Just one may count.
            action();
            kept = action;
            return false;
        };
        break;
    }
    int calls = 0;
    const bool shown = Vellox::Application::Managers::AdManager::ShowInterstitial(
        Vellox::Application::Managers::AdManager::interstitialLevelFinished, [&] { ++calls; });
    EXPECT_EQ(shown, c.returned);
    EXPECT_EQ(asked, c.kitAsked);
    EXPECT_EQ(calls, c.callsBeforeClose);
    // kept is filled only if the kit was asked and held on to the callback. Closing twice shows
    // that the second close is ignored.
    if (kept) {
        kept();
        kept();
    }
    EXPECT_EQ(calls, 1);
}

// A false result goes with one call before the close, since the continuation has already run by
// then. Only the shown interstitial returns true with 0 calls, and the first close brings it to 1.
INSTANTIATE_TEST_SUITE_P(
    Interstitial, InterstitialCases,
    ::testing::Values(InterstitialCase{"AdsDisabledMovesOnAtOnce", false, Kit::ShowsAndClosesLater, false, 1, false},
                      InterstitialCase{"NoKitMovesOnAtOnce", true, Kit::None, false, 1, false},
                      InterstitialCase{"NothingReadyMovesOnAtOnce", true, Kit::ShowsNothing, false, 1, true},
                      InterstitialCase{"ShownWaitsForTheClose", true, Kit::ShowsAndClosesLater, true, 0, true},
                      InterstitialCase{"AKitCallingTwiceStillRunsItOnce", true, Kit::MisbehavesCallingThenFalse, false, 1,
                                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSwitch, RewardedVideosPlayWithAdsSwitchedOffAndFailWithoutAKit)
{
    // Ads are off for the whole test: the switch governs banners and interstitials, and a rewarded
    // video still has to play.
    Ad::Disable();
    int played = 0;
    std::vector<bool> results;
    Vellox::Incentivized::isAvailable = [](std::string_view) { return true; };
    Vellox::Incentivized::show = [&](const std::string&, std::function<void(bool)> result) {
        ++played;
        result(true);
    };
    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(played, 1);
    // Only the availability hook is removed while show stays set. The request has to fail before
    // reaching it, so played remains 1 and the caller still gets its answer, false.
    Vellox::Incentivized::isAvailable = nullptr;
    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(played, 1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The hook refers to played, a local of this test, so it is removed before that goes out of
    // scope.
    Vellox::Incentivized::show = nullptr;
}

} // namespace
