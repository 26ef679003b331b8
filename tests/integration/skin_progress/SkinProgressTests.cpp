// Earning a skin as a player does: percent after each race by place, the new skin offer once it is
// full, the claim through the rewarded video or the refusal, each kept across a restart.
#include "engine/platform/Preferences.h"
#include "game/core/StorageManager.h"
#include "game/interface/Complete.h"
#include "game/interface/Lose.h"
#include "game/interface/NewSkin.h"
#include "game/presentation/Button.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseRewardedView.h"
#include "tests/support/PlayedGameTest.h"
#include "tests/support/GameProbeRun.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using TestSupport::Playthrough;
using Vellox::Application::Managers::SkinUnlockManager;
using Vellox::Managers::StorageManager;
namespace Items = Vellox::Application::Items;

Items::CharacterSkinsGroup& Skins()
{
    return Vellox::Application::Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
}

bool Owned(int index) { return Skins().At(index).IsUnlocked(); }

class SkinProgress : public TestSupport::PlayedGameTest {
protected:
    SkinProgress() : PlayedGameTest(11) {}

    void SetUp() override { ASSERT_TRUE(play.Start()); }

    // Races until the new skin screen opens, checking the percent each race adds; the skin on offer.
    int RaceToTheOffer()
    {
        const int setting = SkinUnlockManager::experiencePerPositionForUnlockSkin();
        int target = -1;
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("race " + std::to_string(i + 1));
            const int before = SkinUnlockManager::GetCurrentUnlockProgress();
            const Playthrough::Race race = play.PlayRace();
            if (!race.finished) {
                ADD_FAILURE() << "the race did not finish: " << race.stoppedAt << ", progress " << race.progress << ", "
                              << race.player;
                return -1;
            }
            const int earned = setting * (race.racers - race.place + 1);
            EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), std::min(100, before + earned))
                << "place " << race.place << " of " << race.racers;
            // The skin on the podium stays the target from race to race until it is taken or refused.
            const int index = SkinUnlockManager::GetCurrentUnlockingSkinIndex();
            EXPECT_GE(index, 1) << "the first skin is owned from the start";
            if (target >= 0) {
                EXPECT_EQ(index, target);
            }
            target = index;
            EXPECT_EQ(StorageManager::GetInt(SkinUnlockManager::skinUnlockProgressKey, 0),
                      SkinUnlockManager::GetCurrentUnlockProgress())
                << "saved at once";
            if (SkinUnlockManager::GetCurrentUnlockProgress() < 100) {
                play.Seconds(1.5f);
                EXPECT_NE(Playthrough::Screen(), "NewSkin") << "offered before the skin was complete";
                if (!play.Continue()) {
                    ADD_FAILURE() << "could not leave " << Playthrough::Screen();
                    return -1;
                }
                continue;
            }
            // Complete: the offer replaces the result page one second after the finish.
            play.Seconds(0.8f);
            EXPECT_NE(Playthrough::Screen(), "NewSkin") << "the offer waits 1 s";
            // After the promoted level the rating popup holds the screen; the offer follows its answer.
            if (!Playthrough::ShownPopup().empty()) {
                play.Seconds(3.0f);
                EXPECT_EQ(Playthrough::Screen(), "Complete") << "the offer cut the rating popup off";
                EXPECT_TRUE(play.AnswerPopup());
            }
            if (!play.WaitFor([] { return Playthrough::Screen() == "NewSkin"; }, 1.0f)) {
                ADD_FAILURE() << "no offer after a full bar; screen " << Playthrough::Screen();
                return -1;
            }
            return target;
        }
        ADD_FAILURE() << "twelve races did not fill the bar";
        return -1;
    }
    Vellox::Application::Screens::NewSkin& Offer() { return Playthrough::Find<Vellox::Application::Screens::NewSkin>(); }
};

TEST_F(SkinProgress, ClaimingThroughTheRewardedVideoUnlocksAndDressesTheSkin)
{
    const int target = RaceToTheOffer();
    ASSERT_GE(target, 1);
    const std::string name = Skins().At(target).skinName;
    ASSERT_FALSE(Owned(target));
    ASSERT_TRUE(play.Press(Offer(), "ClaimButton"));
    auto* video = Vellox::Desktop::HouseAdKit::Rewarded();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsPlaying()) << "the claim plays the rewarded video";
    play.Seconds(4.5f);
    EXPECT_FALSE(Owned(target)) << "granted before the video ran out";
    EXPECT_EQ(Playthrough::Screen(), "NewSkin");
    ASSERT_TRUE(play.WaitFor([&] { return Owned(target); }, 1.0f)) << "the 5 s video never granted the skin";
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(Skins().currentItemIndex, target);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
    // The game goes on to the next race, the player wearing the new skin.
    ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 5.0f)) << "screen " << Playthrough::Screen();
    EXPECT_EQ(Playthrough::WornSkin(), name);
    EXPECT_EQ(Playthrough::WornMesh(), name + "Middle");

    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("ItemState_Skins" + std::to_string(target), 0), 1);
    EXPECT_EQ(StorageManager::GetInt("SkinsCurrentIndex", 0), target);
    EXPECT_EQ(StorageManager::GetInt(SkinUnlockManager::skinUnlockProgressKey, -1), 0);
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["skin.selected"], name);
    EXPECT_EQ(restart["skin.worn"], name);
    EXPECT_EQ(restart["skin.wornMesh"], name + "Middle");
    EXPECT_EQ(restart["skins.unlocked"], Skins().At(0).skinName + "," + name);
    EXPECT_EQ(restart["unlock.progress"], "0");
}

TEST_F(SkinProgress, ClosingTheVideoEarlyGrantsNothingAndKeepsTheOffer)
{
    const int target = RaceToTheOffer();
    ASSERT_GE(target, 1);
    ASSERT_TRUE(play.Press(Offer(), "ClaimButton"));
    auto* video = Vellox::Desktop::HouseAdKit::Rewarded();
    ASSERT_NE(video, nullptr);
    play.Seconds(2.0f);
    ASSERT_TRUE(video->IsPlaying());
    ASSERT_NE(video->closeButton, nullptr);
    play.WaitFor([&] { return video->closeButton->Object().ActiveInHierarchy() && video->closeButton->IsInteractable(); },
                 2.0f);
    play.Tap(video->closeButton->Object());
    play.Seconds(0.5f);
    EXPECT_FALSE(video->IsPlaying());
    play.Seconds(4.0f);
    EXPECT_FALSE(Owned(target));
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100) << "the full bar waits for a choice";
    EXPECT_EQ(Playthrough::Screen(), "NewSkin");
}

TEST_F(SkinProgress, RefusingLosesTheProgressAndKeepsTheSkinLocked)
{
    const int target = RaceToTheOffer();
    ASSERT_GE(target, 1);
    const int selected = Skins().currentItemIndex;
    play.Seconds(1.0f);
    EXPECT_FALSE(Playthrough::CanPress(Offer(), "LoseItButton")) << "the refusal is locked at first";
    ASSERT_TRUE(play.Press(Offer(), "LoseItButton", 3.0f));
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkinIndex(), -1);
    EXPECT_FALSE(Owned(target));
    ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 5.0f)) << "screen " << Playthrough::Screen();
    EXPECT_EQ(Skins().currentItemIndex, selected);
    EXPECT_EQ(Playthrough::WornSkin(), Skins().At(selected).skinName);

    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("ItemState_Skins" + std::to_string(target), 0), 0);
    EXPECT_EQ(StorageManager::GetInt(SkinUnlockManager::skinUnlockProgressKey, -1), 0);
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["unlock.progress"], "0");
    EXPECT_EQ(restart["skins.unlocked"], Skins().At(0).skinName);
    EXPECT_EQ(restart["skin.worn"], Skins().At(selected).skinName);
}

// A quick player presses next on the race that fills the bar before the offer's second has passed.
// The offer must not pop up over the next countdown or race; the full bar waits for the next finish,
// which offers the skin again.
TEST(SkinOffer, OvertakenByAQuickNextItWaitsForTheNextFinish)
{
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game{[] {
        TestSupport::GameHarnessOptions o;
        o.seed = 13;
        return o;
    }()};
    Playthrough play{game};
    ASSERT_TRUE(play.Start());
    // The first skin usually fills on the level that asks for a rating, whose popup holds the player;
    // so the first offer is refused and the quick next comes on the second.
    Playthrough::Race race;
    int offers = 0;
    for (int i = 0; i < 16 && offers < 2; ++i) {
        race = play.PlayRace();
        ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
        if (SkinUnlockManager::GetCurrentUnlockProgress() < 100) {
            ASSERT_TRUE(play.Continue());
            continue;
        }
        if (++offers == 2) break;
        // The rating popup of the promoted level comes first; the offer follows its answer.
        play.AnswerPopup(0.3f);
        ASSERT_TRUE(play.WaitFor([] { return Playthrough::Screen() == "NewSkin"; }, 1.5f));
        ASSERT_TRUE(play.Press(Playthrough::Find<Vellox::Application::Screens::NewSkin>(), "LoseItButton", 4.0f));
        ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 5.0f));
    }
    ASSERT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100);
    const int target = SkinUnlockManager::GetCurrentUnlockingSkinIndex();
    auto& page =
        race.finishScreen == "Complete"
            ? static_cast<Vellox::Presentations::Presentation&>(Playthrough::Find<Vellox::Application::Screens::Complete>())
            : Playthrough::Find<Vellox::Application::Screens::Lose>();
    // The rating popup of the promoted level would hold the player longer than the offer's second.
    // Play that drifted onto that level no longer tests this: say so rather than pass unseen.
    ASSERT_FALSE(play.WaitFor([] { return !Playthrough::ShownPopup().empty(); }, 0.3f))
        << "the bar filled on the level that asks for a rating (" << Playthrough::ShownPopup() << ", level " << race.level
        << "); the seed needs changing";
    ASSERT_TRUE(play.Press(page, "ActionButton", 0.6f)) << "next can be pressed within the offer's second";
    // On into the next race as fast as a player can: the offer must not cover it.
    std::string seen;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        if (Playthrough::MenuReady())
            play.TapScreen();
        else
            game.Frames(1);
        if (seen.empty() && Playthrough::Screen() == "NewSkin" && Playthrough::GlobalState() != "Finish")
            seen = "the offer opened during " + Playthrough::GlobalState();
    }
    EXPECT_EQ(seen, "");
    EXPECT_FALSE(Owned(target));
    const Playthrough::Race next = play.PlayRace();
    ASSERT_TRUE(next.finished) << next.stoppedAt << " in " << Playthrough::GlobalState() << " / " << Playthrough::Screen();
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100);
    EXPECT_TRUE(play.WaitFor([] { return Playthrough::Screen() == "NewSkin"; }, 1.5f))
        << "the full bar is offered again after the next finish; screen " << Playthrough::Screen();
    EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors());
}

// Quit with the offer on screen, neither claimed nor refused: the restarted game keeps the full bar
// and its skin, and offers it again after its first race.
TEST_F(SkinProgress, AnOfferLeftOpenAtQuitIsMadeAgainAfterTheNextRace)
{
    const int target = RaceToTheOffer();
    ASSERT_GE(target, 1);
    game.runtime().Quit();
    ASSERT_TRUE(Engine::Platform::Preferences::Main().Save());
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string(), true);
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["unlock.progress"], "100");
    EXPECT_EQ(restart["unlock.index"], std::to_string(target));
    EXPECT_EQ(restart["skins.unlocked"], Skins().At(0).skinName) << "nothing was granted";
    EXPECT_EQ(restart["race.finished"], "true");
    EXPECT_EQ(restart["race.unlock.progress"], "100");
    EXPECT_EQ(restart["race.after"], "NewSkin");
}

// A restart between two races keeps the percent and the skin being earned.
TEST_F(SkinProgress, PartialProgressAndItsTargetSurviveARestart)
{
    const Playthrough::Race race = play.PlayRace();
    ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
    const int progress = SkinUnlockManager::GetCurrentUnlockProgress();
    const int target = SkinUnlockManager::GetCurrentUnlockingSkinIndex();
    ASSERT_GT(progress, 0);
    ASSERT_LT(progress, 100);
    ASSERT_GE(target, 1);
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["unlock.progress"], std::to_string(progress));
    EXPECT_EQ(restart["unlock.index"], std::to_string(target));
}

} // namespace
