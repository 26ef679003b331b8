// The player's racer driven by presses on a private test road.
#include "tests/game/racers/RaceStage.h"

#include <cmath>

namespace RacersTest {
namespace {

// One way of pressing and the exact list of event names it must produce, in order.
struct EventOrderCase {
    const char* name;
    int holdFrames; // frames the finger stays down (0: until the obstacle is hit)
    bool obstacle;  // an obstacle 1.5 units past the head
    std::vector<std::string> expected;
};
void PrintTo(const EventOrderCase& c, std::ostream* os) { *os << c.name; }

class EventOrder : public RaceStage, public ::testing::WithParamInterface<EventOrderCase> {};

// Compares the whole list, so a missing, extra or swapped event fails the case.
TEST_P(EventOrder, MatchesTheStretchItMade)
{
    const EventOrderCase& c = GetParam();
    if (c.obstacle) PlaceObstacle(HeadZ() + 1.5f);
    EventLog events;
    // Recording starts before the press, so that PointerDown becomes the first entry.
    events.recording = true;
    log = &events;
    Press();
    if (c.holdFrames > 0) {
        game.Frames(c.holdFrames);
        Release();
    } else {
        // The finger stays down until the hit itself sends the racer into Return. Releasing after
        // that puts PointerUp at the end of the expected list, behind the obstacle events.
        ASSERT_TRUE(game.RunUntil([this] { return Is<Character::Return>(); }, 300));
        Release();
    }
    ASSERT_TRUE(RunUntilIdle());
    // Two further frames give an event raised just after Idle the chance to show up as an
    // unexpected entry.
    game.Frames(2);
    events.recording = false;
    EXPECT_EQ(events.names, c.expected);
}

// A single frame's hold leaves the head too close to advance, so the racer returns and no
// retraction events appear. On a hit the stretch is reported finished before the contact, and the
// character's event precedes the player's.
INSTANTIATE_TEST_SUITE_P(
    Player, EventOrder,
    ::testing::Values(EventOrderCase{"LongStretch",
                                     40,
                                     false,
                                     {"PointerDown", "PlayerStretchingStarted", "PointerUp", "PlayerStretchingFinished",
                                      "PlayerRetractionStarted", "PlayerRetractionFinished"}},
                      EventOrderCase{"ShortStretch",
                                     1,
                                     false,
                                     {"PointerDown", "PlayerStretchingStarted", "PointerUp", "PlayerStretchingFinished"}},
                      EventOrderCase{"Hit",
                                     0,
                                     true,
                                     {"PointerDown", "PlayerStretchingStarted", "PlayerStretchingFinished",
                                      "CharacterInteractedWithObstacle", "PlayerInteractedWithObstacle", "PointerUp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A distance around the threshold and the outcome it must lead to: retraction towards the head, or
// a return to where the racer stood.
struct ReleaseCase {
    const char* name;
    float extra; // head distance from the root beyond minStretchDistanceToAdvance
    bool advances;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseAt : public RaceStage, public ::testing::WithParamInterface<ReleaseCase> {};

// Places the head by hand and lets go without running a frame in between, so the decision falls on
// exactly that distance and not on wherever a running stretch would have carried the head.
TEST_P(ReleaseAt, ReturnsUnlessBeyondTheMinimum)
{
    Press();
    game.Frames(1);
    ASSERT_TRUE(Is<Character::Stretching>());
    const float rootZ = RootZ();
    Engine::Transform& head = player->head->GetTransform();
    glm::vec3 at = head.Position();
    at.z = rootZ + Tuning().minStretchDistanceToAdvance + GetParam().extra;
    head.SetPosition(at);
    player->speedFactor = 0.0f;
    Release();
    EXPECT_EQ(Is<Character::Retraction>(), GetParam().advances);
    EXPECT_EQ(Is<Character::Return>(), !GetParam().advances);
    ASSERT_TRUE(RunUntilIdle());
    // A retraction brings the root forward, while a return leaves it at the very same z, hence the
    // exact comparison.
    if (GetParam().advances)
        EXPECT_GT(RootZ(), rootZ);
    else
        EXPECT_FLOAT_EQ(RootZ(), rootZ);
}

// The minimum itself does not count as enough: an extra of 0 still returns, and 0.01 more
// advances.
INSTANTIATE_TEST_SUITE_P(Player, ReleaseAt,
                         ::testing::Values(ReleaseCase{"Exactly", 0.0f, false}, ReleaseCase{"JustBeyond", 0.01f, true},
                                           ReleaseCase{"Short", -0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InertiaCase {
    const char* name;
    bool full; // at bodyLengthMax (full slide) or at the resting length (none)
};
void PrintTo(const InertiaCase& c, std::ostream* os) { *os << c.name; }

class RetractionInertia : public RaceStage, public ::testing::WithParamInterface<InertiaCase> {};

// Tests both ends of the slide. The root first catches up with the head, covering the placed
// distance; at the longest body it then slides on by the full retractionInertiaDistance, and at
// the resting length by nothing. Either way the racer's scale must be back at its default once it
// is idle.
TEST_P(RetractionInertia, SlidesInProportionToTheBodyLength)
{
    Press();
    game.Frames(1);
    ASSERT_TRUE(Is<Character::Stretching>());
    const float rootZ = RootZ();
    const float distance = GetParam().full ? Character::bodyLengthMax : player->defaultBodyLength;
    Engine::Transform& head = player->head->GetTransform();
    glm::vec3 at = head.Position();
    at.z = rootZ + distance;
    head.SetPosition(at);
    player->speedFactor = 0.0f;
    // Through the state change itself: the finger's release would turn the resting length into a return.
    player->ChangeState<Player::Retraction>();
    // With the flag still set, the end of the retraction would chain into another stretch and the
    // racer would not come to rest in Idle.
    Vellox::Application::Entities::Control::isPointerDown = false;
    ASSERT_TRUE(RunUntilIdle());
    const float slide = GetParam().full ? Tuning().retractionInertiaDistance : 0.0f;
    EXPECT_NEAR(RootZ() - rootZ, distance + slide, 1e-3f);
    EXPECT_NEAR(player->GetScaleX(), Character::defaultScale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Player, RetractionInertia,
                         ::testing::Values(InertiaCase{"AtDefaultBodyLength", false}, InertiaCase{"AtBodyLengthMax", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger still down when the retraction ends counts as a new press, so the racer goes on to
// stretch without another PointerDown.
TEST_F(RaceStage, HoldThroughRetractionChainsTheNextStretch)
{
    Press();
    game.Frames(30);
    player->ChangeState<Player::Retraction>(); // what a release would do; the finger stays down
    ASSERT_TRUE(Is<Character::Retraction>());
    ASSERT_TRUE(game.RunUntil([this] { return !Is<Character::Retraction>(); }, 600));
    EXPECT_TRUE(Is<Character::Stretching>());
}

// The counterpart of a held finger: a press that begins and ends within the retraction is not
// stored for later. The five extra frames would reveal a stretch that started late.
TEST_F(RaceStage, PressDuringRetractionReleasedBeforeIdleIsLost)
{
    Press();
    game.Frames(30);
    Release();
    ASSERT_TRUE(Is<Character::Retraction>());
    Press();
    Release();
    ASSERT_TRUE(RunUntilIdle());
    game.Frames(5);
    EXPECT_TRUE(Is<Character::Idle>());
}

TEST_F(RaceStage, PushBackDuringPushBackIsIgnored)
{
    EventLog log;
    log.recording = true;
    // An obstacle overlapping the resting body: the racer is pushed back once.
    PlaceObstacle(RootZ() + 0.3f);
    // Passes through the states by hand and stops the tweens, so the retraction does not carry the
    // root away from the obstacle. The push begins on entering Idle, and rootZ is read just before
    // that.
    player->ChangeState<Player::Stretching>();
    player->ChangeState<Player::Retraction>();
    player->StopTweens(false, false);
    const float rootZ = RootZ();
    player->ChangeState<Player::Idle>();
    ASSERT_TRUE(player->GetTween(Character::Idle::fallBackTweenName));
    // A second contact while the push plays.
    auto* idle = dynamic_cast<Character::Idle*>(player->CurrentState());
    ASSERT_NE(idle, nullptr);
    Engine::SceneObject& second = PlaceObstacle(RootZ() + 0.2f);
    // Reports the second contact directly, with no frame in between, so it is certain to arrive
    // while the first push is still playing.
    idle->OnInteraction(*second.GetComponent<Engine::BoxCollider>());
    game.Frames(60);
    EXPECT_EQ(log.Count("PlayerPushedAwayFromObstacle"), 1);
    EXPECT_EQ(log.Count("CharacterInteractedWithObstacle"), 1);
    // The racer ends one fallBackDistance behind its start; a second push on top would take it
    // further back.
    EXPECT_NEAR(RootZ(), rootZ - Tuning().fallBackDistance, 1e-3f);
}

// The pad lies 0.2 ahead of the root, under the resting body. A stretch turned straight into a
// Return brings the racer to a stop over it, which must start one boost of exactly boostDistance.
TEST_F(RaceStage, BoostPadUnderAStoppedBodyBoosts)
{
    PlaceBoostPad(RootZ() + 0.2f);
    game.Frames(2);
    EventLog log;
    log.recording = true;
    const float rootZ = RootZ();
    player->ChangeState<Player::Stretching>();
    player->ChangeState<Player::Return>();
    ASSERT_TRUE(game.RunUntil([this] { return Is<Player::Boost>(); }, 120));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(log.Count("PlayerBoostStarted"), 1);
    EXPECT_NEAR(RootZ() - rootZ, Tuning().boostDistance, 1e-3f);
}

// The finger stays down throughout, so the racer never comes to rest over the pad. The head
// running on until it is five units ahead of the root must leave it in Stretching, with no boost
// recorded.
TEST_F(RaceStage, BoostPadPassedOverWhileStretchingDoesNothing)
{
    PlaceBoostPad(HeadZ() + 1.5f);
    EventLog log;
    log.recording = true;
    Press();
    ASSERT_TRUE(game.RunUntil([this] { return HeadZ() > RootZ() + 5.0f; }, 600));
    EXPECT_TRUE(Is<Character::Stretching>());
    EXPECT_EQ(log.Count("PlayerBoostStarted"), 0);
}

struct CountdownCase {
    const char* name;
    bool flag;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class HoldThroughCountdown : public ::testing::TestWithParam<CountdownCase> {};

// The finger goes down during the countdown and is still down when the race begins. Until then the
// racer must stay idle whatever the flag says; the flag decides solely what happens at the start.
TEST_P(HoldThroughCountdown, StretchesAtTheStartOnlyWithTheFlag)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    Tuning().playerHandleHoldInCountdown = GetParam().flag;
    Player* player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    Global().ChangeState<Machine::Countdown>();
    // Sets the held state as well as raising the event, since the start of the race comes later
    // than the event and can depend on the finger still being down.
    Vellox::Application::Entities::Control::isPointerDown = true;
    Vellox::Application::Events::PointerDown.Call();
    game.Frames(2);
    EXPECT_TRUE(player->IsInState<Character::Idle>());
    Global().ChangeState<Machine::Game>();
    // Checked without running a frame, so the stretch has to begin within the change to Game
    // itself.
    EXPECT_EQ(player->IsInState<Character::Stretching>(), GetParam().flag);
    // The flag is static and outlives this game, so a finger left down would carry over into the
    // next test.
    Vellox::Application::Entities::Control::isPointerDown = false;
}

INSTANTIATE_TEST_SUITE_P(Player, HoldThroughCountdown,
                         ::testing::Values(CountdownCase{"FlagOn", true}, CountdownCase{"FlagOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace RacersTest
