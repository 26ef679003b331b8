// The house advertising kit in the booted game: its pages, the interstitial's close and continuation,
// the rewarded countdown, the banner switch, and the screens' calls reaching it.
#include "engine/platform/Preferences.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/DependenciesManager.h"
#include "game/interface/InterfaceAds.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/services/Ad.h"
#include "game/presentation/Text.h"
#include "game/services/AdButton.h"
#include "game/services/Internet.h"
#include "game/services/LocalGameServices.h"
#include "game/flow/ILevelServices.h"
#include "game/services/AnalyticsJournal.h"
#include "game/services/Banner.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseBannerView.h"
#include "game/services/HouseInterstitialView.h"
#include "game/services/HouseRewardedView.h"
#include "game/services/Incentivized.h"
#include "game/services/Interstitial.h"
#include "game/services/PublisherSettings.h"
#include "tests/game/presentation/Listen.h"
#include "tests/support/GameHarness.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ScenesManager.h"
#include "game/core/TypeNames.h"
#include "game/interface/AlertPopup.h"
#include "game/presentation/Presentation.h"
#include "game/services/Alert.h"

#include <typeindex>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Vellox::Desktop::HouseAdKit;

// Each test gets a freshly built fixture, so it boots a game of its own and starts with short,
// known page times. The harness steps 1/60 s a frame, which lets the tests place checks just
// before and just after a delay by counting frames.
class HouseKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed boot is fatal here: the test body is then skipped instead of running against a
        // half-started game.
        ASSERT_TRUE(game.Boot());
        // Headless runs show no interstitial unless asked to.
        auto settings = Vellox::Settings::Publisher::Get();
        // The settings object is a copy, so none of these changes count until it is handed back
        // through Set.
        settings.houseKit.headlessInterstitials = true;
        // One second is 60 frames, the number the interstitial test builds its frame counts
        // around.
        settings.houseKit.closeDelay = 1.0f;
        // Two seconds are 120 frames. Tests that play a whole video must step past that, and a
        // check made earlier must still find no reward.
        settings.houseKit.rewardedSeconds = 2.0f;
        Vellox::Settings::Publisher::Set(settings);
    }
    TestSupport::GameHarness game;
};

// Pins the answers for three names: two are registered as included, while the house kit itself is
// not reported as a dependency.
TEST_F(HouseKit, TheRegistryKnowsTheModulesOfThisBuild)
{
    using Vellox::Managers::DependenciesManager;
    EXPECT_TRUE(DependenciesManager::IsDependencyIncluded("native-android"));
    EXPECT_TRUE(DependenciesManager::IsDependencyIncluded("kandoro"));
    EXPECT_FALSE(DependenciesManager::IsDependencyIncluded("house"));
}

TEST_F(HouseKit, TheInterstitialClosesByItselfOnceItsButtonIsUpAndContinuesOnce)
{
    int continued = 0, shown = 0, hidden = 0;
    // Both listeners are in place before the request, because the page opens inside the
    // ShowInterstitial call and a later listener could miss its event.
    Listen<> onShown{Vellox::Events::InterstitialShowed, [&] { ++shown; }};
    Listen<> onHidden{Vellox::Events::InterstitialHidden, [&] { ++hidden; }};
    Vellox::Application::Interface::InterfaceAds::ShowInterstitial("ad_interstitial_level_finished", [&] { ++continued; });
    // No frame has run since the request, so the page must already be open here, with its close
    // button still hidden.
    auto* page = HouseAdKit::Interstitial();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_FALSE(page->IsCloseShown());
    // Thirty frames are 0.5 s, half the close delay: the page must stay and the game must not have
    // gone on.
    game.Frames(30);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(page->IsOpen());
    // That makes 70 frames, about 1.17 s, which is past the 60-frame delay. Nobody presses
    // anything, so the page has to close by itself.
    game.Frames(40);
    EXPECT_FALSE(page->IsOpen());
    // The continuation gets a few more frames to arrive. Exact counts then show that it ran once
    // and that the page opened and closed once.
    game.Frames(5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(HouseKit, WithAdsSwitchedOffNoPageAndTheContinuationRunsAtOnce)
{
    Vellox::Ad::Disable();
    int continued = 0;
    Vellox::Application::Interface::InterfaceAds::ShowInterstitial("ad_interstitial_level_finished", [&] { ++continued; });
    // Checked with no frame in between: when adverts are off the caller's continuation runs inside
    // the call, so the flow of the game never waits on a page that will not come.
    EXPECT_EQ(continued, 1);
    // The view may not have been created at all, so null is as good an answer as a closed page.
    EXPECT_TRUE(HouseAdKit::Interstitial() == nullptr || !HouseAdKit::Interstitial()->IsOpen());
}

TEST_F(HouseKit, ARewardedVideoGrantsOnlyWhenItsCountdownRunsOut)
{
    // Keeps each answer in order, so the checks catch a missing, doubled or swapped answer as well
    // as a wrong value.
    std::vector<bool> results;
    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    // The same pointer is read again after the second video, so the test also relies on the kit
    // keeping this view between videos.
    auto* video = HouseAdKit::Rewarded();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->IsPlaying());
    EXPECT_FALSE(Vellox::Incentivized::IsAvailable("ad_rewarded_claim_new_skin")) << "one video at a time";
    // Sixty frames are one second of the two, so closing now abandons the video halfway. Close
    // must answer false at once, with no further frame.
    game.Frames(60);
    video->Close();
    EXPECT_EQ(results, std::vector<bool>{false});

    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    // The second video starts its countdown afresh. After 100 of 120 frames nothing may be added;
    // had the 60 frames of the abandoned video counted, the reward would have come already.
    game.Frames(100);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Now 130 frames have passed, beyond the 120 of the countdown, and the answer true follows the
    // earlier false.
    game.Frames(30);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(HouseKit, AnUnavailableKitFailsRewardedRequestsAtOnce)
{
    // Makes the kit refuse both kinds of page while adverts themselves stay switched on, a
    // different case from Ad::Disable.
    HouseAdKit::SetAvailable(false);
    std::vector<bool> results;
    Vellox::Application::Interface::InterfaceAds::ShowRewarded("ad_rewarded_claim_new_skin",
                                                               [&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, std::vector<bool>{false});
    int continued = 0;
    // The return value only tells whether a page was shown. The continuation runs on refusal too,
    // so a caller must not run it again when it gets false.
    EXPECT_FALSE(Vellox::Interstitial::Show("ad_interstitial_level_finished", [&] { ++continued; }));
    EXPECT_EQ(continued, 1);
}

TEST_F(HouseKit, TheBannerFollowsTheAdSwitch)
{
    Vellox::Ad::Disable();
    Vellox::Ad::Enable();
    ASSERT_NE(HouseAdKit::Banner(), nullptr);
    EXPECT_TRUE(HouseAdKit::Banner()->IsShown());
    Vellox::Ad::Disable();
    EXPECT_FALSE(HouseAdKit::Banner()->IsShown());
    // An explicit request to show the banner must not override the advert switch, which is still
    // off.
    Vellox::Banner::Show();
    EXPECT_FALSE(HouseAdKit::Banner()->IsShown());
}

TEST_F(HouseKit, LevelEventsOfThePlayLandInTheJournal)
{
    Vellox::Events::LevelStarted.Call(3);
    // The arguments are the level and then the score, as the journal line below shows with level 3
    // and score 5.
    Vellox::Events::LevelFailed.Call(3, 5);
    const auto* journal = Vellox::AnalyticsJournal::Installed();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->FilePath(), game.saves() / "analytics.jsonl");
    // The file is read while the journal is still installed and without stepping a frame, so the
    // line must have reached the file by the time the event call returns.
    std::ifstream in(journal->FilePath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"("event":"levelFailed","level":3,"score":5)"), std::string::npos) << text;
}

} // namespace

namespace {

TEST_F(HouseKit, TheAdButtonTemplateWaitsForAVideoAndThenPlaysIt)
{
    const auto* prefab = Engine::Resources::Instance().Load<Engine::Prefab>("Prefabs/Services/ad.button");
    Engine::SceneObject& object = Engine::Instantiate(*prefab, game.runtime().GetScene());
    auto* button = object.GetComponent<Vellox::Application::Buttons::AdButton>();
    ASSERT_NE(button, nullptr);
    // The template's references are checked first, because the code below uses the timer text
    // directly and a broken prefab should fail here.
    ASSERT_NE(button->timerText, nullptr);
    ASSERT_NE(button->loadingImage, nullptr);
    ASSERT_NE(button->videoImage, nullptr);
    int rewards = 0;
    button->InitializeButton("ad_rewarded_claim_new_skin", [&] { ++rewards; });
    // The kit has no video when the button is pressed, which forces the button into its waiting
    // state; reachability 2 keeps the network from being the reason.
    HouseAdKit::SetAvailable(false);
    Vellox::Internet::getReachability = [] { return 2; };
    button->ShowAd(nullptr, nullptr);
    // One second of waiting: the countdown text must be visible and read 5.
    game.Frames(60);
    EXPECT_TRUE(button->timerText->Object().ActiveSelf());
    EXPECT_EQ(button->timerText->GetText(), "5");
    // The kit gets a video ready: the waiting button plays it by itself.
    HouseAdKit::SetAvailable(true);
    // A single frame is enough for the waiting button to notice the video and start it without a
    // second press.
    game.Frames(1);
    ASSERT_NE(HouseAdKit::Rewarded(), nullptr);
    EXPECT_TRUE(HouseAdKit::Rewarded()->IsPlaying());
    // 130 frames outlast the 120-frame video, so exactly one reward must have been given.
    game.Frames(130);
    EXPECT_EQ(rewards, 1);
}

} // namespace

namespace {

TEST_F(HouseKit, TheLevelBookkeepingReachesTheLeaderboardAndThePublisher)
{
    Vellox::Internet::getReachability = [] { return 2; };
    int promoted = 0;
    Listen<> onPromoted{Vellox::Events::PublisherAggressivePromotionEnabled, [&] { ++promoted; }};
    auto& services = Vellox::Application::Managers::ILevelServices::Current();
    services.ReportScore(0, 77);
    // The lower second score must not replace the first: of 77 and 50, the board keeps 77.
    services.ReportScore(0, 50);
    services.EnableAggressivePromotion();
    EXPECT_EQ(promoted, 1);
    // The score is read through a new object over the same save folder, not through the services
    // that reported it.
    EXPECT_EQ(Vellox::LocalGameServices(game.saves()).Score("leaderboard.best.score"), 77);
}

} // namespace

namespace {

// Finds a page by the short name of its dynamic type among the registered presentations. Entities
// that are not presentations and pages not yet created are passed over; the result is null when
// nothing matches, so callers check it before use.
Vellox::Presentations::Presentation* ShownPage(std::string_view name)
{
    for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* page = dynamic_cast<Vellox::Presentations::Presentation*>(entity);
            page && page->IsCreated() && Vellox::TypeNames::ShortName(std::type_index(typeid(*page))) == name)
            return page;
    return nullptr;
}

// Collects the texts of an object and its descendants, parent before children. The bar after each
// text keeps neighbours apart, so "Sa" and "ved" in two labels cannot pass for "Saved". It does
// not ask whether an object is active.
std::string TextsOf(const Engine::SceneObject& object)
{
    std::string all;
    if (const auto* text = object.GetComponent<Engine::Text>()) all += text->GetText() + "|";
    for (std::size_t i = 0; i < object.ChildCount(); ++i) all += TextsOf(object.Child(i));
    return all;
}

TEST_F(HouseKit, AnAlertIsOneOfTheGamesPopupsAndTheFrameLoopGoesOnUnderIt)
{
    Vellox::Alert::Show("Saved", "Your progress is safe on this computer.");
    game.Frames(3);
    Vellox::Presentations::Presentation* alert = ShownPage("AlertPopup");
    ASSERT_NE(alert, nullptr) << "the alert never reached the screen";
    const std::string texts = TextsOf(alert->Object());
    EXPECT_NE(texts.find("Saved"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Your progress is safe on this computer."), std::string::npos) << texts;
    // It fits the narrowest window: its card lies inside the 1080-wide reference canvas.
    const auto* card = alert->Object().FindChild("Card")->GetComponent<Engine::RectTransform>();
    ASSERT_NE(card, nullptr);
    // The limit is 918 units, 85 percent of the canvas width.
    EXPECT_LE(card->SizeDelta().x, 1080.0f * 0.85f);
    // Two alerts posted at once come one after the other.
    Vellox::Alert::Show("Second", "Shown once the first is closed.");
    // Half a second later the first alert is still up, since only its button closes it; the second
    // waits and is the one counted by Waiting.
    game.Frames(30);
    EXPECT_EQ(TextsOf(alert->Object()).find("Second"), std::string::npos);
    EXPECT_EQ(Vellox::Application::Popups::AlertPopup::Waiting(), 1u);
    // The cast is sound because ShownPage matched this very type by name.
    static_cast<Vellox::Application::Popups::AlertPopup*>(alert)->OnOkButtonClicked();
    game.Frames(30);
    ASSERT_NE(ShownPage("AlertPopup"), nullptr);
    EXPECT_NE(TextsOf(ShownPage("AlertPopup")->Object()).find("Second"), std::string::npos);
    // A flood of alerts is cut short instead of queueing without end.
    for (std::size_t i = 0; i < Vellox::Application::Popups::AlertPopup::waitingCapacity; ++i)
        EXPECT_TRUE(Vellox::Application::Popups::AlertPopup::Post("More", "One of a few"));
    EXPECT_FALSE(Vellox::Application::Popups::AlertPopup::Post("More", "One too many"));
}

TEST_F(HouseKit, OfflineTheKitHasNoVideoReadyAndShowsNoAdvert)
{
    Vellox::Internet::getReachability = [] { return 0; };
    EXPECT_FALSE(Vellox::Incentivized::IsAvailable("ad_rewarded_claim_new_skin"));
    // The flag earned starts as true, so the later false can only come from the callback, and
    // answered shows that the callback ran before Show returned.
    bool answered = false, earned = true;
    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool result) {
        answered = true;
        earned = result;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(earned);
    ASSERT_TRUE(!HouseAdKit::Rewarded() || !HouseAdKit::Rewarded()->IsPlaying());
    int continued = 0;
    EXPECT_FALSE(Vellox::Interstitial::Show("ad_interstitial_level_finished", [&] { ++continued; }));
    EXPECT_EQ(continued, 1) << "the game goes on at once";
    // Only the reachability changes back, and the video is available again at once: the kit asks
    // anew on each query and keeps no offline state.
    Vellox::Internet::getReachability = [] { return 2; };
    EXPECT_TRUE(Vellox::Incentivized::IsAvailable("ad_rewarded_claim_new_skin"));
}

} // namespace
