// Every shipped block can be passed: on a level of the start block, that block and the finish
// block, the autoplayed player and every bot reach the finish, race after race.
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/StatesManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/LevelData.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/InputManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace RacersTest {
namespace {

namespace App = Vellox::Application;
using App::Entities::Character;
using App::Managers::CharactersManager;
using App::Managers::DataManager;
using Machine = App::Controllers::GameStateMachine;

// The blocks a level may list: every baked block but the start and the finish.
std::vector<std::string> ShippedBlocks()
{
    std::vector<std::string> names;
    const char* assets = std::getenv("ES_ASSET_DIR");
    if (!assets) return names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(assets) / "GenerationData/Blocks", ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".asset" && stem != "Block.Start" && stem != "Block.Finish") names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(Character* c)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s in %s, head at z %.2f (x %.1f)",
                  c == App::Managers::PlayerManager::GetPlayer() ? "the player" : "a bot",
                  std::string(c->stateMachine->CurrentStateName()).c_str(), c->head->GetTransform().Position().z,
                  c->GetTransform().Position().x);
    return text;
}

class BlockPass : public ::testing::TestWithParam<std::string> {};

TEST_P(BlockPass, EveryRacerReachesTheFinish)
{
    constexpr int races = 5;
    // Seconds of race time for the last racer on about a hundred units: the shipped blocks take 15-31 s,
    // a racer that cannot pass stands still until the limit.
    constexpr float timeLimit = 50.0f;
    TestSupport::GameHarness game({.seed = 5});
    ASSERT_TRUE(game.Boot());
    auto* block = Engine::Resources::Instance().Load<App::Generation::BlockData>("GenerationData/Blocks/" + GetParam());
    ASSERT_NE(DataManager::startBlockData, nullptr);
    ASSERT_NE(DataManager::finishBlockData, nullptr);
    App::Generation::LevelData level;
    level.SetData({DataManager::startBlockData, block, DataManager::finishBlockData});
    // Whatever the level counter says, this level is played.
    for (auto*& entry : DataManager::levelsData) entry = &level;
    auto& global = App::Managers::StatesManager::globalStateMachine();
    App::Managers::InputManager::SetAutoplay(true);
    // Won races unlock no skin here, so no new skin screen stands between two races.
    App::Managers::SettingsManager::application().experiencePerPositionForUnlockSkin = 0;

    for (int race = 1; race <= races; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        // Entering the menu lays the level anew; the first race starts from the menu of the boot, the
        // next ones from the finish screen's way back to the menu (its advert done).
        if (global.IsState<Machine::Menu>()) {
            Vellox::Events::RequestReset();
        } else {
            App::Events::BlackFadeResetRequest.Call();
            if (!game.RunUntil([&] { return global.IsState<Machine::Menu>(); }, 60 * 3)) global.ChangeState<Machine::Menu>();
        }
        game.Frames(2);
        ASSERT_EQ(DataManager::GetCurrentLevelData(), &level);
        // The race starts as a tap on the control starts it: a finish popup still open must not matter.
        global.ChangeState<Machine::Countdown>();
        ASSERT_TRUE(game.RunUntil([&] { return global.IsState<Machine::Game>(); }, 60 * 10))
            << "the countdown did not end; the interface shows "
            << App::Managers::StatesManager::uiStateMachine().CurrentScreenName();
        const auto all = [] {
            for (Character* c : CharactersManager::GetCharacters())
                if (CharactersManager::GetCharacterProgress(c) < 1.0f) return false;
            return true;
        };
        const bool finished = game.RunUntil(all, static_cast<int>(timeLimit * 60.0f));
        std::string behind;
        for (Character* c : CharactersManager::GetCharacters())
            if (CharactersManager::GetCharacterProgress(c) < 1.0f) behind += "\n  " + Describe(c);
        EXPECT_TRUE(finished) << GetParam() << ": not every racer reached z " << level.GetDistance() << " within "
                              << timeLimit << " s:" << behind;
        if (!finished) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockPass, ::testing::ValuesIn(ShippedBlocks()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace RacersTest
