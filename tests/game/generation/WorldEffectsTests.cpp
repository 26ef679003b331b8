// The world effects utility and the interface name lists kept for authors, in the booted game.
#include "tests/game/generation/GenerationFixture.h"

#include "engine/render/Shader.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/StatesManager.h"
#include "game/generation/DisplayMatrix.h"
#include "game/generation/EffectsManager.h"
#include "game/racers/InputManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <string>

namespace GenerationTest {
namespace {

using Vellox::Application::Managers::DisplayMatrix;
using Vellox::Application::Managers::EffectsManager;

// Checks two static helpers in the booted game: EffectsManager, which writes global shader
// vectors, and DisplayMatrix, which holds lists of interface names. The effects tests set values
// through the manager and read them back from the shader globals, where a value of all zeros
// stands for unset. The globals are shared state, so the order of setting, resetting and raising
// the end event matters within a test.
glm::vec4 Global(std::string_view name) { return Engine::Shader::GetGlobalVector(name); }

class WorldEffects : public GameFixture {};

TEST_F(WorldEffects, ARaceLeavesBothGlobalsUnset)
{
    using Machine = Vellox::Application::Controllers::GameStateMachine;
    auto& global = Vellox::Application::Managers::StatesManager::globalStateMachine();
    Vellox::Application::Managers::InputManager::SetAutoplay(true);
    // The race is entered through the countdown, with autoplay already on so that the player moves
    // without input.
    global.ChangeState<Machine::Countdown>();
    global.ChangeState<Machine::Game>();
    harness.Frames(60 * 5);
    // Proves that the race really ran. Without movement in these 300 frames, the zero checks below
    // would say nothing about a race.
    ASSERT_GT(Vellox::Application::Managers::PlayerManager::GetPlayer()->GetTransform().Position().z, 5.0f);
    EXPECT_EQ(Global(EffectsManager::worldBendName), glm::vec4(0.0f));
    EXPECT_EQ(Global(EffectsManager::rectFogColorName), glm::vec4(0.0f));
}

TEST_F(WorldEffects, TheBendKeepsItsDirectionWithNoFourthComponentAndResetClearsIt)
{
    EffectsManager::SetWorldBend({0.5f, -0.002f, 3.0f});
    // The literal names pin down what a shader must declare. The bend takes three components and
    // the fourth is filled with 0, while the fog colour keeps all four.
    EXPECT_EQ(Global("_WorldBend"), glm::vec4(0.5f, -0.002f, 3.0f, 0.0f));
    EffectsManager::SetRectFogColor({0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(Global("_RectFogColor"), glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EffectsManager::ResetAll();
    EXPECT_EQ(Global("_WorldBend"), glm::vec4(0.0f));
    EXPECT_EQ(Global("_RectFogColor"), glm::vec4(0.2f, 0.4f, 0.6f, 0.8f)) << "only the bend is reset";
}

// The start-up leaves the utility alone: only an explicit Initialize ties the reset to the end of the run.
TEST_F(WorldEffects, TheEndOfTheRunResetsTheBendOnlyOnceInitialized)
{
    EffectsManager::SetWorldBend({1.0f, 2.0f, 3.0f});
    Vellox::Events::ApplicationFinished.Call();
    EXPECT_EQ(Global("_WorldBend"), glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    EffectsManager::Initialize();
    // A second call must do no harm: the end of the run still clears the bend.
    EffectsManager::Initialize();
    Vellox::Events::ApplicationFinished.Call();
    EXPECT_EQ(Global("_WorldBend"), glm::vec4(0.0f));
}

TEST_F(WorldEffects, TheNameListsAreTheInterfacesScreensAndPopups)
{
    // Checked before the reference to the interface's state machine is taken.
    ASSERT_TRUE(Vellox::Application::Managers::StatesManager::HasUIStateMachine());
    const auto& ui = Vellox::Application::Managers::StatesManager::uiStateMachine();
    // Two empty lists would compare equal, so both are first shown to hold names.
    EXPECT_FALSE(DisplayMatrix::screenList.empty());
    EXPECT_FALSE(DisplayMatrix::popupList.empty());
    EXPECT_EQ(DisplayMatrix::screenList, ui.GetScreenNames());
    EXPECT_EQ(DisplayMatrix::popupList, ui.GetPopupNames());
    EXPECT_EQ(DisplayMatrix::_resourcesMatrixNodeDirectory, "Prefabs/UI/Panels/data");
}

} // namespace
} // namespace GenerationTest
