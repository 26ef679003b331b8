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

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Vellox::Desktop::HouseAdKit;

class HouseKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        // Headless runs show no interstitial unless asked to.
        auto settings = Vellox::Settings::Publisher::Get();
        settings.houseKit.headlessInterstitials = true;
        settings.houseKit.closeDelay = 1.0f;
        settings.houseKit.rewardedSeconds = 2.0f;
        Vellox::Settings::Publisher::Set(settings);
    }
    TestSupport::GameHarness game;
};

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
    Listen<> onShown{Vellox::Events::InterstitialShowed, [&] { ++shown; }};
    Listen<> onHidden{Vellox::Events::InterstitialHidden, [&] { ++hidden; }};
    Vellox::Application::Interface::InterfaceAds::ShowInterstitial("ad_interstitial_level_finished", [&] { ++continued; });
    auto* page = HouseAdKit::Interstitial();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_FALSE(page->IsCloseShown());
    game.Frames(30);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(page->IsOpen());
    game.Frames(40);
    EXPECT_FALSE(page->IsOpen());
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
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(HouseAdKit::Interstitial() == nullptr || !HouseAdKit::Interstitial()->IsOpen());
}

TEST_F(HouseKit, ARewardedVideoGrantsOnlyWhenItsCountdownRunsOut)
{
    std::vector<bool> results;
    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    auto* video = HouseAdKit::Rewarded();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->IsPlaying());
    EXPECT_FALSE(Vellox::Incentivized::IsAvailable("ad_rewarded_claim_new_skin")) << "one video at a time";
    game.Frames(60);
    video->Close();
    EXPECT_EQ(results, std::vector<bool>{false});

    Vellox::Incentivized::Show("ad_rewarded_claim_new_skin", [&](bool earned) { results.push_back(earned); });
    game.Frames(100);
    EXPECT_EQ(results, std::vector<bool>{false});
    game.Frames(30);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(HouseKit, AnUnavailableKitFailsRewardedRequestsAtOnce)
{
    HouseAdKit::SetAvailable(false);
    std::vector<bool> results;
    Vellox::Application::Interface::InterfaceAds::ShowRewarded("ad_rewarded_claim_new_skin",
                                                               [&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, std::vector<bool>{false});
    int continued = 0;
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
    Vellox::Banner::Show();
    EXPECT_FALSE(HouseAdKit::Banner()->IsShown());
}

TEST_F(HouseKit, LevelEventsOfThePlayLandInTheJournal)
{
    Vellox::Events::LevelStarted.Call(3);
    Vellox::Events::LevelFailed.Call(3, 5);
    const auto* journal = Vellox::AnalyticsJournal::Installed();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->FilePath(), game.saves() / "analytics.jsonl");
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
    ASSERT_NE(button->timerText, nullptr);
    ASSERT_NE(button->loadingImage, nullptr);
    ASSERT_NE(button->videoImage, nullptr);
    int rewards = 0;
    button->InitializeButton("ad_rewarded_claim_new_skin", [&] { ++rewards; });
    HouseAdKit::SetAvailable(false);
    Vellox::Internet::getReachability = [] { return 2; };
    button->ShowAd(nullptr, nullptr);
    game.Frames(60);
    EXPECT_TRUE(button->timerText->Object().ActiveSelf());
    EXPECT_EQ(button->timerText->GetText(), "5");
    // The kit gets a video ready: the waiting button plays it by itself.
    HouseAdKit::SetAvailable(true);
    game.Frames(1);
    ASSERT_NE(HouseAdKit::Rewarded(), nullptr);
    EXPECT_TRUE(HouseAdKit::Rewarded()->IsPlaying());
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
    services.ReportScore(0, 50);
    services.EnableAggressivePromotion();
    EXPECT_EQ(promoted, 1);
    EXPECT_EQ(Vellox::LocalGameServices(game.saves()).Score("leaderboard.best.score"), 77);
}

} // namespace
