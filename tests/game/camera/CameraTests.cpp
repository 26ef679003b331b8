// The camera rig in the whole game, booted headless: which view each phase takes, and how the
// rig follows the player's tail.
#include "tests/support/GameHarness.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraManager.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/LevelsManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/Controller.h"
#include "game/generation/DataManager.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelData.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Entities::CameraMain;
using Vellox::Application::Managers::LevelsManager;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::SettingsManager;
using Vellox::Application::Managers::StatesManager;
using Vellox::Application::Settings::CameraState;
using Vellox::Application::Settings::Application;

GameStateMachine& Global() { return StatesManager::globalStateMachine(); }

// Only puts the head past the line. The change to Finish happens while frames run, so callers have
// to run some before they check the state or the view.
void FinishTheRace()
{
    Global().ChangeState<GameStateMachine::Countdown>();
    Global().ChangeState<GameStateMachine::Game>();
    auto& head = PlayerManager::GetPlayer()->head->GetTransform();
    glm::vec3 p = head.Position();
    // One unit beyond the level's length, so the crossing does not hang on rounding at the line
    // itself.
    p.z = LevelsManager::GetLevelLength() + 1.0f;
    head.SetPosition(p);
}

// Within this namespace the plain name Camera means this fixture, so the engine's lens type has to
// be written as Engine::Camera.
class Camera : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // rig and its camera without checking them for null.
        ASSERT_TRUE(game.Boot());
        rig = dynamic_cast<CameraMain*>(Vellox::Managers::CameraManager::camera());
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->camera, nullptr);
    }
    // Turns seconds into frames at 60 a second. The cast cuts off a fraction, and the two extra
    // frames make up for it: 1.5 seconds gives 90 + 2 = 92 frames.
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60.0f) + 2); }
    void ExpectView(const CameraState& view, const std::string& what)
    {
        // The offset is compared in local space because the rig moves along the road with the
        // player, while a view is fixed relative to the rig.
        const glm::vec3 offset = rig->camera->GetTransform().LocalPosition();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(offset[i], view.offset[i], 1e-3f) << what << " offset " << i;
        const glm::vec3 rotation = rig->camera->GetRotation();
        // Angles that differ by whole turns are equal. The remainder brings the difference into
        // -180 to 180: 359.98 against 0 becomes -0.02, which is within the tolerance, where a
        // plain subtraction would fail.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(std::remainder(rotation[i] - view.rotation[i], 360.0f), 0.0f, 0.05f) << what << " rotation " << i;
        EXPECT_NEAR(rig->camera->GetField(), view.fov, 1e-3f) << what << " fov";
    }
    // Returns the live settings by reference, so a test that assigns through it changes what the
    // game reads.
    static Application& Tuning() { return SettingsManager::application(); }

    TestSupport::GameHarness game;
    // Borrowed from the game that the harness booted, not owned here.
    CameraMain* rig = nullptr;
};

TEST_F(Camera, TheMenuCutsToItsViewAndTheRigStandsAtThePlayersTail)
{
    // No frames are run first: the menu view must already be in place when Boot() returns, so a
    // tween towards it would fail.
    ExpectView(Tuning().menuCamera, "menu");
    const glm::vec3 tail = PlayerManager::GetPlayer()->tail->GetTransform().Position();
    const glm::vec3 root = rig->GetTransform().Position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(root[i], tail[i], 1e-4f);
    EXPECT_EQ(rig->currentPositionDamping, Tuning().cameraPositionDamping);
}

struct ViewCase {
    const char* name;
    std::function<void()> enter;
    // A pointer to member names the view without needing the settings object. The table is built
    // before SetUp boots the game, so the real value is looked up inside the test.
    CameraState Application::*view;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraViews : public Camera, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViews, EachPhaseEndsInItsView)
{
    const ViewCase& c = GetParam();
    c.enter();
    const CameraState& view = Tuning().*c.view;
    // Waits for this view's own transition time plus a margin, so retuning a transition needs no
    // change here.
    Seconds(view.transitionTime + 0.1f);
    ExpectView(view, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraViews,
    ::testing::Values(
        ViewCase{"Countdown", [] { Global().ChangeState<GameStateMachine::Countdown>(); }, &Application::gameCamera},
        ViewCase{"FinishCrossed", &FinishTheRace, &Application::finishCamera},
        ViewCase{"FinishShort",
                 [] {
                     // Finish is entered with the racer still at the start. The state is the same
                     // as in FinishCrossed, but the progress falls short of the line, so the lose
                     // view is expected instead of the finish view.
                     Global().ChangeState<GameStateMachine::Countdown>();
                     Global().ChangeState<GameStateMachine::Game>();
                     Global().ChangeState<GameStateMachine::Finish>();
                 },
                 &Application::loseCamera},
        ViewCase{"DressRoom", [] { StatesManager::uiStateMachine().ChangeScreen("DressRoom"); },
                 &Application::dressRoomCamera},
        ViewCase{"DressRoomClosed",
                 [] {
                     // The screen is closed again with no frame in between, so the move to the
                     // dress room has only just been asked for and must give way to the menu view.
                     StatesManager::uiStateMachine().ChangeScreen("DressRoom");
                     StatesManager::uiStateMachine().BackToPreviousScreen();
                 },
                 &Application::menuCamera},
        ViewCase{"NewSkin", [] { StatesManager::uiStateMachine().ChangeScreen("NewSkin"); }, &Application::newSkinCamera}),
    [](const auto& info) { return std::string(info.param.name); });

// A lost race still crosses the line: the view follows the progress, not the result.
TEST_F(Camera, ALostRaceStillShowsTheFinishView)
{
    // With 0 here the race counts as lost even though the head crosses the line, which separates
    // the result from the progress.
    Tuning().placeToWinMin = 0;
    FinishTheRace();
    Seconds(Tuning().finishCamera.transitionTime + 0.1f);
    ASSERT_TRUE(Global().IsState<GameStateMachine::Finish>());
    EXPECT_FALSE(LevelsManager::IsCurrentLevelSucceed());
    ExpectView(Tuning().finishCamera, "finish after a loss");
}

// Countdown starts one view change and Finish asks for another, then Menu has to override both.
TEST_F(Camera, EnteringTheMenuCutsThroughARunningTween)
{
    Global().ChangeState<GameStateMachine::Countdown>();
    Seconds(0.3f);
    Global().ChangeState<GameStateMachine::Game>();
    Global().ChangeState<GameStateMachine::Finish>();
    Global().ChangeState<GameStateMachine::Menu>();
    // Read with no frame after the change to Menu, so only an immediate cut can pass.
    ExpectView(Tuning().menuCamera, "at once");
    // A tween that was left running would pull the camera away from the menu view during these
    // frames.
    Seconds(1.5f);
    ExpectView(Tuning().menuCamera, "and after the stopped tweens' time");
}

TEST_F(Camera, AViewTweenCompletesWhileTheGameIsPaused)
{
    // With the time scale at zero, a tween driven by scaled time would never advance, so the view
    // tweens must run on unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    Global().ChangeState<GameStateMachine::Countdown>();
    Seconds(Tuning().gameCamera.transitionTime + 0.1f);
    // The scale is static engine state shared beyond this test, so it is put back before the
    // checks.
    Engine::Time::SetTimeScale(1.0f);
    ExpectView(Tuning().gameCamera, "paused");
}

// A factor for each axis, and where the rig should stand after a single step.
struct DampingCase {
    const char* name;
    glm::vec3 damping;
    glm::vec3 expected;
};
void PrintTo(const DampingCase& c, std::ostream* os) { *os << c.name; }

class CameraDamping : public Camera, public ::testing::WithParamInterface<DampingCase> {};

// One step from the origin towards a tail at (2, 4, 8); the factor applies per frame.
TEST_P(CameraDamping, MovesEachAxisByItsFactor)
{
    rig->currentPositionDamping = GetParam().damping;
    rig->GetTransform().SetPosition(glm::vec3(0.0f));
    auto& player = PlayerManager::GetPlayer()->GetTransform();
    // Places the player's root so that its tail lands on (2, 4, 8), by taking off the tail's
    // scaled local offset. With a tail 3 behind the root at scale 1, the root would go to z = 11.
    // This holds only while the player is not rotated.
    player.SetPosition(glm::vec3(2.0f, 4.0f, 8.0f) -
                       PlayerManager::GetPlayer()->tail->GetTransform().LocalPosition() * player.LocalScale());
    const glm::vec3 tail = PlayerManager::GetPlayer()->tail->GetTransform().Position();
    ASSERT_NEAR(tail.z, 8.0f, 1e-4f);
    // Called directly instead of running a frame, so exactly one damping step is applied and
    // nothing else moves the player or the rig.
    rig->UpdatePosition();
    const glm::vec3 root = rig->GetTransform().Position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(root[i], GetParam().expected[i], 1e-4f) << "axis " << i;
}

// Each axis moves by tail times factor, with the factor clamped to 0..1. A quarter of (2, 4, 8) is
// (0.5, 1, 2). In the last row 2 becomes 1 and reaches x = 2, -1 becomes 0 and leaves y alone, and
// 0.5 gives z = 4.
INSTANTIATE_TEST_SUITE_P(Table, CameraDamping,
                         ::testing::Values(DampingCase{"LockedAndFrozen", {1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 8.0f}},
                                           DampingCase{"Quarter", {0.25f, 0.25f, 0.25f}, {0.5f, 1.0f, 2.0f}},
                                           DampingCase{"ClampedAboveOne", {2.0f, -1.0f, 0.5f}, {2.0f, 0.0f, 4.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rig hears Reset before the generator: after a race it stands at the start line again when the
// next level's first blocks are laid, so only those within reach of z = 0 are laid, not the whole road.
TEST_F(Camera, TheNextResetLaysOnlyTheFirstBlocksFromTheStartLine)
{
    Global().ChangeState<GameStateMachine::Countdown>();
    Global().ChangeState<GameStateMachine::Game>();
    auto& racer = PlayerManager::GetPlayer()->GetTransform();
    const float length = LevelsManager::GetLevelLength();
    // Moves the whole racer, not just the head as FinishTheRace does, because the rig follows the
    // tail and has to be drawn to the far end.
    racer.SetPosition(racer.Position() + glm::vec3(0.0f, 0.0f, length));
    Seconds(2.0f);
    ASSERT_TRUE(Global().IsState<GameStateMachine::Finish>());
    // The rig must be far from the start before the reset, or finding it at z = 0 afterwards would
    // prove nothing.
    ASSERT_GT(rig->GetTransform().Position().z, length - 5.0f) << "the rig followed the player to the finish";

    static float cameraZOnLaying = -1.0f; // the subscription cannot be removed: nothing on the stack
    auto& controller = *Vellox::Application::Managers::GenerationManager::GetControllers().front();
    Vellox::Application::Events::BlockGenerated.SubscribeVoid([] {
        auto* camera = Vellox::Managers::CameraManager::camera();
        // A negative value means nothing is recorded yet. Once the first block has stored a
        // position of zero or more, later blocks leave it alone.
        if (cameraZOnLaying < 0.0f && camera) cameraZOnLaying = camera->GetTransform().Position().z;
    });
    // Entering the menu triggers the reset. No frames follow, so the block index below counts only
    // what the reset itself laid.
    Global().ChangeState<GameStateMachine::Menu>();

    EXPECT_NEAR(cameraZOnLaying, 0.0f, 1e-4f) << "where the rig stood when the first block was laid";
    const auto& blocks = Vellox::Application::Managers::DataManager::GetCurrentLevelData()->GetData();
    int expected = 0;
    // Counts the blocks that begin within the generation distance, including one that reaches past
    // it. With blocks of length 10 and a distance of 25, the starts 0, 10 and 20 qualify, so three
    // are expected.
    for (float start = 0.0f; expected < static_cast<int>(blocks.size()) && start < Tuning().generationDistance; ++expected)
        start += blocks[static_cast<std::size_t>(expected)]->settings.length;
    // On a shorter level, laying the whole road would give the same count and the test could not
    // tell the two apart.
    ASSERT_LT(expected, static_cast<int>(blocks.size())) << "the level must be longer than the generation distance";
    EXPECT_EQ(controller.GetCurrentBlockIndex(), expected);
    EXPECT_NEAR(rig->GetTransform().Position().z, PlayerManager::GetPlayer()->tail->GetTransform().Position().z, 1e-4f);
}

// Every racer stands in the race view: the five lanes at the start line project inside the screen.
TEST_F(Camera, TheRaceViewShowsEveryLaneAndTheRoadAhead)
{
    Global().ChangeState<GameStateMachine::Countdown>();
    Seconds(Tuning().gameCamera.transitionTime + 0.1f);
    Engine::Camera* view = rig->GetCamera();
    ASSERT_NE(view, nullptr);
    // Uses a portrait screen, 1080 / 1920 = 0.5625, where the width is the tight side for fitting
    // the lanes. The view matrix applies first, then the projection.
    const glm::mat4 clip = view->ProjectionMatrix(1080.0f / 1920.0f) * view->ViewMatrix();
    auto project = [&](const glm::vec3& world) {
        const glm::vec4 c = clip * glm::vec4(world, 1.0f);
        // A point behind the camera has a negative w, and dividing by it could still land inside
        // the screen range, so this is checked separately.
        EXPECT_GT(c.w, 0.0f) << "in front of the camera";
        return glm::vec2(c.x / c.w, c.y / c.w);
    };
    const glm::vec3 tail = PlayerManager::GetPlayer()->tail->GetTransform().Position();
    for (int lane = 0; lane < 5; ++lane) {
        // Lanes are 1.1 apart and centred on x = 0: lane 0 is at -2.2, lane 2 at 0 and lane 4 at
        // 2.2. With the 0.4 edges the outermost points tested are at -2.6 and 2.6.
        const float x = static_cast<float>(lane) * 1.1f - 2.2f;
        for (const float edge : {-0.4f, 0.4f}) {
            const glm::vec2 p = project(glm::vec3(x + edge, 0.5f, tail.z));
            // After the divide by w the screen spans -1 to 1 on both axes, so an absolute value
            // below 1 is inside it.
            EXPECT_LT(std::abs(p.x), 1.0f) << "lane " << lane;
            EXPECT_LT(std::abs(p.y), 1.0f) << "lane " << lane;
        }
    }
    const glm::vec2 ahead = project(glm::vec3(0.0f, 0.0f, tail.z + 40.0f));
    EXPECT_LT(std::abs(ahead.y), 1.0f) << "the road 40 ahead is on screen";
}

} // namespace
