// Two levels won, the game closed, and started again on the same save folder: the counters and the
// colour scheme carry on, and the first reset lays the third level.
#include "tests/support/GameHarness.h"

#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Controller.h"
#include "game/generation/DataManager.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelData.h"
#include "game/racers/Character.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace App = Vellox::Application;
using App::Controllers::GameStateMachine;
using App::Managers::ColorSchemesManager;
using App::Managers::DataManager;
using App::Managers::LevelsManager;
using App::Managers::StatesManager;

// The player's head crosses the line far ahead of every bot.
bool WinOneLevel(TestSupport::GameHarness& game)
{
    auto& machine = StatesManager::globalStateMachine();
    if (!machine.IsState<GameStateMachine::Menu>()) machine.ChangeState<GameStateMachine::Menu>();
    machine.ChangeState<GameStateMachine::Countdown>();
    machine.ChangeState<GameStateMachine::Game>();
    game.Frames(1);
    auto& head = App::Managers::PlayerManager::GetPlayer()->head->GetTransform();
    glm::vec3 p = head.Position();
    p.z = LevelsManager::GetLevelLength() + 1.0f;
    head.SetPosition(p);
    game.Frames(1);
    return machine.IsState<GameStateMachine::Finish>() && LevelsManager::IsCurrentLevelSucceed();
}

// The first run: two wins, then the process ends as a closed game does (the store writes through).
int PlayTwoWins(const std::filesystem::path& saves)
{
    TestSupport::GameHarness game({.saves = saves, .seed = 4});
    if (!game.Boot()) return 2;
    if (LevelsManager::GetCurrentLevel() != 1 || ColorSchemesManager::currentSchemeIndex != 0) return 3;
    if (!WinOneLevel(game)) return 4;
    if (!WinOneLevel(game)) return 5;
    // The menu after the second win: the level of the next run, in the scheme after two wins.
    StatesManager::globalStateMachine().ChangeState<GameStateMachine::Menu>();
    if (LevelsManager::GetCurrentLevel() != 3 || ColorSchemesManager::currentSchemeIndex != 2) return 6;
    return 0;
}

TEST(Restart, AfterTwoWinsTheNextRunLaysTheThirdLevelInTheThirdScheme)
{
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("es-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    const pid_t pid = fork();
    if (pid == 0) _exit(PlayTwoWins(saves));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the first run failed at step " << WEXITSTATUS(status);

    {
        TestSupport::GameHarness game({.saves = saves, .seed = 4});
        ASSERT_TRUE(game.Boot());
        EXPECT_EQ(Vellox::Managers::StorageManager::GetInt("values.level", 0), 3);
        EXPECT_EQ(LevelsManager::GetCurrentLevel(), 3);
        ASSERT_GE(DataManager::levelsData.size(), 4u);
        const App::Generation::LevelData* third = DataManager::levelsData[3 % DataManager::levelsData.size()];
        EXPECT_EQ(DataManager::GetCurrentLevelData(), third);

        // The road of that level from the start line, as far as the generation distance reaches.
        const auto& controller = *App::Managers::GenerationManager::GetControllers().front();
        EXPECT_EQ(&controller.GetBlocksData(), &third->GetData());
        const float reach = App::Managers::SettingsManager::application().generationDistance;
        int laid = 0;
        for (float start = 0.0f; laid < static_cast<int>(third->GetData().size()) && start < reach; ++laid)
            start += third->GetData()[static_cast<std::size_t>(laid)]->settings.length;
        EXPECT_EQ(controller.GetCurrentBlockIndex(), laid);

        ASSERT_GE(ColorSchemesManager::schemes.size(), 3u);
        EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(ColorSchemesManager::currentSchemeIndexKey, -1), 2);
        EXPECT_EQ(ColorSchemesManager::currentSchemeIndex, 2);
        EXPECT_EQ(ColorSchemesManager::currentScheme, ColorSchemesManager::schemes[2]);
    }
    std::filesystem::remove_all(saves);
}

} // namespace
