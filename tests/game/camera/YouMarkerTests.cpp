// The "YOU" badge over the player's racer: when it shows, and that it stands over the player's head.
#include "tests/support/GameHarness.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraManager.h"
#include "game/camera/YouMarker.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Entities::YouMarker;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::StatesManager;

// One row of the truth table: the five arguments of IsWanted in the order it takes them, then the
// answer. The rows are filled by position, so reordering the fields would silently change the
// meaning of the neighbouring flags.
struct WantedRow {
    const char* name;
    bool menuScreen, countdown, racing;
    float raceTime;
    bool moved, wanted;
};
// GoogleTest finds this by its name and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const WantedRow& row, std::ostream* os) { *os << row.name; }
class Wanted : public ::testing::TestWithParam<WantedRow> {};

TEST_P(Wanted, FromTheMenuUntilTheRaceIsUnderWay)
{
    const WantedRow& r = GetParam();
    EXPECT_EQ(YouMarker::IsWanted(r.menuScreen, r.countdown, r.racing, r.raceTime, r.moved), r.wanted);
}

// Neighbouring rows differ in little, so each pins one condition: goStillStanding and firstStretch
// differ only in the moved flag. The row standingTooLong passes raceShowTime itself, which makes
// the limit exclusive: at exactly that time the badge is already gone.
INSTANTIATE_TEST_SUITE_P(Table, Wanted,
                         ::testing::Values(WantedRow{"menu", true, false, false, 0.0f, false, true},
                                           WantedRow{"otherPageOverTheMenu", false, false, false, 0.0f, false, false},
                                           WantedRow{"countdown", false, true, false, 0.0f, false, true},
                                           WantedRow{"goStillStanding", false, false, true, 0.5f, false, true},
                                           WantedRow{"firstStretch", false, false, true, 0.5f, true, false},
                                           WantedRow{"standingTooLong", false, false, true, YouMarker::raceShowTime, false,
                                                     false},
                                           WantedRow{"finish", false, false, false, 0.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Marker : public ::testing::Test {
protected:
    // A fatal assertion in here keeps the test body from running, so the tests may use marker and
    // sprite without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        auto* rig = Vellox::Managers::CameraManager::camera();
        ASSERT_NE(rig, nullptr);
        Engine::SceneObject* object = rig->Object().FindChild("YouMarker");
        ASSERT_NE(object, nullptr);
        marker = object->GetComponent<YouMarker>();
        sprite = object->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetSprite(), nullptr) << "the badge sprite is drawn by the sprite tool";
    }
    // Both halves are needed: the marker's own state could say shown while the renderer is
    // switched off, and the other way round.
    bool Drawn() const { return marker->IsShown() && sprite->IsActiveAndEnabled(); }
    static GameStateMachine& Global() { return StatesManager::globalStateMachine(); }

    TestSupport::GameHarness game;
    YouMarker* marker = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(Marker, FloatsOverThePlayersHeadInTheMenuAndGoesOnceTheRaceIsUnderWay)
{
    game.Frames(2);
    ASSERT_TRUE(Drawn());
    const glm::vec3 head = PlayerManager::GetPlayer()->head->GetTransform().Position();
    const glm::vec3 at = marker->GetTransform().Position();
    EXPECT_NEAR(at.x, head.x, 1e-4f);
    EXPECT_NEAR(at.z, head.z, 1e-4f);
    // The badge may bob only upwards from its rest height, between 0 and bobHeight above it; the
    // 1e-4 on either side absorbs rounding.
    EXPECT_GE(at.y, head.y + marker->height - 1e-4f);
    EXPECT_LE(at.y, head.y + marker->height + YouMarker::bobHeight + 1e-4f);

    // The global state is left alone here and only the page changes, which is the
    // otherPageOverTheMenu row of the table played in the running game.
    StatesManager::uiStateMachine().ChangeScreen("DressRoom");
    game.Frames(2);
    EXPECT_FALSE(Drawn()) << "the dress room shows the racer alone";
    StatesManager::uiStateMachine().BackToPreviousScreen();
    game.Frames(2);
    EXPECT_TRUE(Drawn());

    Global().ChangeState<GameStateMachine::Countdown>();
    game.Frames(2);
    EXPECT_TRUE(Drawn());
    Global().ChangeState<GameStateMachine::Game>();
    game.Frames(2);
    EXPECT_TRUE(Drawn()) << "GO, the racer still standing";
    // Turns the show time into frames at 60 to the second. The cast drops a fraction of a frame,
    // and the two added frames make up for it, so the limit is passed when the badge is checked.
    game.Frames(static_cast<int>(YouMarker::raceShowTime * 60.0f) + 2);
    EXPECT_FALSE(Drawn());
}

} // namespace
