// Twenty races in a row as one long sitting: every race ends on its result page, the player goes on
// through the pages (claiming or refusing the skins offered), nothing is logged as an error, and the
// counters on disk match the races played.
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/interface/NewSkin.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::Playthrough;
using Vellox::Application::Managers::CounterManager;
using Vellox::Application::Managers::SkinUnlockManager;
using Vellox::Managers::StorageManager;
namespace Items = Vellox::Application::Items;

Items::CharacterSkinsGroup& Skins()
{
    return Vellox::Application::Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
}

TEST(BackToBack, TwentyRacesEachEndOnTheirResultWithNothingLoggedAsAnError)
{
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game{[] {
        TestSupport::GameHarnessOptions o;
        o.seed = 20;
        return o;
    }()};
    Playthrough play{game};
    ASSERT_TRUE(play.Start());
    int wins = 0, offers = 0, claimed = 0;
    std::string places;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("race " + std::to_string(i + 1));
        Playthrough::Race race;
        ASSERT_NO_THROW(race = play.PlayRace());
        ASSERT_TRUE(race.finished) << race.stoppedAt << " in " << Playthrough::GlobalState() << " / "
                                   << Playthrough::Screen() << ", progress " << race.progress << ", " << race.player;
        EXPECT_EQ(race.level, 1 + wins);
        EXPECT_EQ(race.finishScreen, race.place == 1 ? "Complete" : "Lose") << "place " << race.place;
        wins += race.place == 1 ? 1 : 0;
        places += std::to_string(race.place);
        play.Seconds(1.2f);
        // The rating popup of the promoted level comes first; an offer due waits for its answer.
        if (play.AnswerPopup(0.1f)) play.WaitFor([] { return Playthrough::Screen() == "NewSkin"; }, 1.0f);
        if (Playthrough::Screen() == "NewSkin") {
            // Every other offer claimed through the video, the others refused.
            auto& offer = Playthrough::Find<Vellox::Application::Screens::NewSkin>();
            const int target = SkinUnlockManager::GetCurrentUnlockingSkinIndex();
            const bool claim = offers++ % 2 == 0;
            ASSERT_TRUE(play.Press(offer, claim ? "ClaimButton" : "LoseItButton", 4.0f));
            if (claim) {
                ASSERT_TRUE(play.WaitFor([&] { return Skins().At(target).IsUnlocked(); }, 6.0f));
                ++claimed;
            }
            ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 6.0f)) << Playthrough::Screen();
        } else {
            ASSERT_TRUE(play.Continue()) << "could not leave " << Playthrough::Screen();
        }
    }
    RecordProperty("places", places);
    EXPECT_GE(offers, 1) << "twenty races earn at least one skin";
    EXPECT_EQ(static_cast<int>(Skins().unlockedItems.size()), 1 + claimed);
    EXPECT_EQ(CounterManager::values.level, 1 + wins);
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt(CounterManager::levelStorageKey, 1), 1 + wins);
    EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors());
    RecordProperty("warnings", static_cast<int>(log.Warnings().size()));
}

} // namespace
