// The dress room as a player uses it: open it from the menu, step through the owned skins, go back,
// and race in the chosen one; the choice is on disk at once and found again after a restart.
#include "engine/platform/Preferences.h"
#include "game/core/StorageManager.h"
#include "game/interface/DressRoom.h"
#include "game/interface/Menu.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "game/racers/SkinMeshChanger.h"
#include "tests/support/GameProbeRun.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TestSupport::Playthrough;
using Vellox::Managers::StorageManager;
namespace Items = Vellox::Application::Items;
namespace Screens = Vellox::Application::Screens;

// Returns the live group, so each call sees the current selection and unlocks.
Items::CharacterSkinsGroup& Skins()
{
    return Vellox::Application::Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
}

// A save folder of a player who owns the first three skins (won before), wearing the first.
struct OwnerSaves {
    // Built before the harness starts, since the game has to find these values when it loads.
    fs::path path = fs::temp_directory_path() / ("es-dress-" + std::to_string(::getpid()));
    OwnerSaves()
    {
        fs::remove_all(path);
        Engine::Platform::Preferences store(path);
        // Only indices 1 and 2 are written. SetUp still expects three owned skins, because the
        // first is owned without an entry.
        store.SetInt("ItemState_Skins1", 1);
        store.SetInt("ItemState_Skins2", 1);
        store.SetInt("values.level", 4);
        // Throwing from the fixture's constructor fails the test at once, instead of letting it
        // run on an empty save.
        if (!store.Save()) throw std::runtime_error("cannot write " + path.string());
    }
    ~OwnerSaves() { fs::remove_all(path); }
};

// The member order matters: the harness options read the save path, and the recorder must exist
// before the game so that start-up messages are caught. Destruction runs the other way, so the
// folder is deleted after the game has ended.
class DressRoom : public ::testing::Test {
protected:
    OwnerSaves saves;
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game{[this] {
        TestSupport::GameHarnessOptions o;
        o.saves = saves.path;
        o.seed = 5;
        return o;
    }()};
    Playthrough play{game};

    void SetUp() override
    {
        ASSERT_TRUE(play.Start());
        // These checks prove that the prepared save was read; the index steps in the tests count
        // on three skins starting from 0.
        ASSERT_EQ(Skins().unlockedItems.size(), 3u);
        ASSERT_EQ(Skins().currentItemIndex, 0);
    }
    // Runs after each test while the game still exists, so an error logged at any point of the
    // test fails it.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors()); }

    Screens::DressRoom& Room() { return Playthrough::Find<Screens::DressRoom>(); }
    void Open()
    {
        ASSERT_TRUE(play.Press(Playthrough::Find<Screens::Menu>(), "DressRoomButton"));
        // Being created is not enough: the test waits until the content is unlocked, so that the
        // next press meets a room ready for input.
        ASSERT_TRUE(play.WaitFor([&] { return Room().IsCreated() && !Room().IsContentLocked(); }, 2.0f));
        ASSERT_EQ(Playthrough::Screen(), "DressRoom");
    }
    static int RenderQueue()
    {
        return Vellox::Application::Managers::PlayerManager::GetPlayer()->skinMeshChanger->currentRenderQueue;
    }
};

TEST_F(DressRoom, TheChosenSkinIsWornInTheNextRaceAndKeptAcrossARestart)
{
    Open();
    EXPECT_EQ(Playthrough::GlobalState(), "Menu");
    EXPECT_EQ(RenderQueue(), Vellox::Application::Entities::SkinMeshChanger::aboveUiRenderQueue)
        << "the racer is shown over the dress room";
    // Two steps from index 0 go over 1 to 2, the last owned skin, without wrapping.
    ASSERT_TRUE(play.Press(Room(), "RightButton"));
    ASSERT_TRUE(play.Press(Room(), "RightButton"));
    EXPECT_EQ(Playthrough::GlobalState(), "Menu") << "pressing the arrows must not start the race";
    const std::string chosen = Skins().At(2).skinName;
    EXPECT_EQ(Skins().currentItemIndex, 2);
    EXPECT_EQ(Playthrough::WornSkin(), chosen) << "the racer puts the skin on at once";
    ASSERT_TRUE(play.Press(Room(), "SelectButton"));
    ASSERT_TRUE(play.WaitFor(Playthrough::MenuReady, 2.0f)) << "screen " << Playthrough::Screen();
    EXPECT_EQ(RenderQueue(), Vellox::Application::Entities::SkinMeshChanger::defaultRenderQueue);
    EXPECT_EQ(Playthrough::GlobalState(), "Menu");

    // Chosen, then straight into a race: the racer on the road wears it.
    const Playthrough::Race race = play.PlayRace();
    ASSERT_TRUE(race.finished) << race.stoppedAt << ", progress " << race.progress << ", " << race.player;
    // The level comes from the prepared save, so the race also shows that the stored progress was
    // used.
    EXPECT_EQ(race.level, 4);
    EXPECT_EQ(Playthrough::WornSkin(), chosen);
    EXPECT_EQ(Playthrough::WornMesh(), chosen + "Middle");

    // Read again from the save files, so the value checked is the stored one and not the one in
    // memory.
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt("SkinsCurrentIndex", 0), 2) << "on disk as soon as it was chosen";
    // The probe runs the game on the same save folder and reports what it found, so nothing held
    // by this test can help it.
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, saves.path.string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["skin.selected"], chosen);
    EXPECT_EQ(restart["skin.worn"], chosen);
    EXPECT_EQ(restart["skin.wornMesh"], chosen + "Middle");
}

// Left from the first owned skin wraps to the last; right from the last wraps to the first.
TEST_F(DressRoom, TheArrowsCycleThroughTheOwnedSkinsOnly)
{
    Open();
    // Aimed at the screen, not at a button: in the menu such a tap starts the race, and here it
    // must do nothing.
    play.TapScreen();
    EXPECT_EQ(Playthrough::GlobalState(), "Menu") << "a tap beside the buttons started the race from the dress room";
    EXPECT_EQ(Playthrough::Screen(), "DressRoom");
    struct Step {
        const char* button;
        int selected;
    };
    // From index 0 with three owned skins: left wraps to 2, left goes to 1, right goes to 2, right
    // wraps to 0. Both directions are thus tried inside the range and across its end.
    const Step steps[] = {{"LeftButton", 2}, {"LeftButton", 1}, {"RightButton", 2}, {"RightButton", 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(play.Press(Room(), step.button));
        EXPECT_EQ(Skins().currentItemIndex, step.selected);
        // The worn skin is checked at each step, so a selection that moves without dressing the
        // racer is caught.
        EXPECT_EQ(Playthrough::WornSkin(), Skins().At(step.selected).skinName);
    }
}

} // namespace
