// Bots' lanes and probe, and the standings pass with its crown hand-over.
#include "engine/time/Time.h"
#include "game/racers/Bot.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Crown.h"
#include "game/flow/LevelsManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/SkinMeshChanger.h"
#include "tests/game/racers/RaceStage.h"

#include <algorithm>

namespace RacersTest {
namespace {

using Vellox::Application::Entities::Bot;
using Vellox::Application::Managers::BotsManager;
using Vellox::Application::Managers::CharactersManager;

// Pairs the lane given to the player with the x positions the bots must then take. botX is
// compared index by index, so it also fixes the order in which GetBots returns them, from low x to
// high.
struct LaneCase {
    int playerLane;
    std::vector<float> botX;
};
void PrintTo(const LaneCase& c, std::ostream* os) { *os << "PlayerLane" << c.playerLane; }

class BotLanes : public ::testing::TestWithParam<LaneCase> {};

// Builds the line-up once per case and reads back where each bot stands; both the number of bots
// and their order have to match.
TEST_P(BotLanes, OneBotPerFreeLaneOfTheFirstFour)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    // Has to be set before CreateBots, because the line-up under test is the one built with this
    // lane taken.
    Tuning().playerSpawnPosition = GetParam().playerLane;
    BotsManager::CreateBots();
    std::vector<float> x;
    for (Bot* bot : BotsManager::GetBots()) x.push_back(bot->GetTransform().Position().x);
    // Stops on a wrong count, so the loop below cannot index past the end of botX.
    ASSERT_EQ(x.size(), GetParam().botX.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], GetParam().botX[i], 1e-5f) << i;
}

// Lanes lie 1.1 apart, starting at x -2.2. With the player in lane 1 (x -1.1), the bots get -2.2,
// 0 and 1.1. Lane 4 is outside the first four, so none of those is taken and a fourth bot appears.
INSTANTIATE_TEST_SUITE_P(Bots, BotLanes,
                         ::testing::Values(LaneCase{0, {-1.1f, 0.0f, 1.1f}}, LaneCase{1, {-2.2f, 0.0f, 1.1f}},
                                           LaneCase{2, {-2.2f, -1.1f, 1.1f}}, LaneCase{3, {-2.2f, -1.1f, 0.0f}},
                                           LaneCase{4, {-2.2f, -1.1f, 0.0f, 1.1f}}),
                         [](const auto& info) { return "PlayerLane" + std::to_string(info.param.playerLane); });

// The skins the bots of `rounds` fresh line-ups wear on that level, by name.
std::vector<std::string> BotSkinsOnLevel(int level, int rounds)
{
    // Stays at this value after the return, so each caller's row has to set its own level before
    // the bots are created.
    Vellox::Application::Managers::LevelsManager::currentLevelIndex = level;
    std::vector<std::string> worn;
    for (int round = 0; round < rounds; ++round) {
        BotsManager::CreateBots();
        for (Bot* bot : BotsManager::GetBots()) {
            // A bot without a changer or a current skin is still counted, as "none", so it fails
            // the catalogue check instead of dropping out of the totals.
            const auto* skin = bot->skinMeshChanger ? bot->skinMeshChanger->currentSkin : nullptr;
            worn.push_back(skin ? skin->skinName : "none");
        }
    }
    return worn;
}

// Each level gets 8 line-ups, 24 bots with three per line-up. Level one demands that all of them
// wear the first skin. For a later level one different skin is enough, since a draw may also give
// the first one; if two skins were equally likely, 24 equal draws would come up about once in 17
// million runs.
TEST(BotSkins, OnLevelOneEveryBotWearsTheFirstSkinLaterTheyDraw)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    const auto& items =
        Vellox::Application::Managers::ItemsManager::GetGroup<Vellox::Application::Items::CharacterSkinsGroup>().items;
    ASSERT_GE(items.size(), 2u) << "a draw needs at least two skins";
    const std::string first = items.front().skinName;
    struct Row {
        int level;
        bool allFirst;
    };
    for (const Row row : {Row{1, true}, Row{2, false}, Row{7, false}}) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const std::vector<std::string> worn = BotSkinsOnLevel(row.level, 8);
        // An empty list would satisfy the level one comparison with 0 == 0, so it is ruled out
        // first.
        ASSERT_FALSE(worn.empty());
        const auto firsts = std::count(worn.begin(), worn.end(), first);
        for (const std::string& name : worn)
            EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto& s) { return s.skinName == name; }))
                << name << " is not a skin of the catalogue";
        if (row.allFirst)
            EXPECT_EQ(firsts, static_cast<long>(worn.size()));
        else
            EXPECT_LT(firsts, static_cast<long>(worn.size())) << "24 bots all drew the first skin";
    }
}

// Bots stand still through the countdown, schedule nothing, and start stretching once the race is on.
TEST(BotCountdown, BotsWaitThroughTheCountdownAndGoAtTheStart)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    game.Frames(30);
    const auto bots = BotsManager::GetBots();
    ASSERT_FALSE(bots.empty());
    // The resting head positions serve twice: nothing may differ from them during the countdown,
    // and every head must be beyond them afterwards.
    std::vector<float> headZ;
    for (Bot* bot : bots) headZ.push_back(bot->head->GetTransform().Position().z);
    Global().ChangeState<Machine::Countdown>();
    int countdownFrames = 0;
    // The limit of 600 frames, ten seconds at 60 fps, keeps a countdown that does not end from
    // hanging the test; the assertion after the loop then reports it.
    while (Global().IsState<Machine::Countdown>() && countdownFrames < 600) {
        game.Frames(1);
        ++countdownFrames;
        // The race may begin inside the frame just run, and from then on a bot is allowed to move,
        // so the checks are skipped for that frame.
        if (!Global().IsState<Machine::Countdown>()) break;
        for (std::size_t i = 0; i < bots.size(); ++i) {
            ASSERT_TRUE(bots[i]->IsInState<Character::Idle>()) << "bot " << i << " at frame " << countdownFrames;
            // A bot with a stretch already scheduled would still be in Idle with its head at rest,
            // so the state and position checks alone would miss it.
            ASSERT_FALSE(bots[i]->GetTween(Bot::Idle::stretchingTweenName))
                << "bot " << i << " scheduled a stretch at frame " << countdownFrames;
            ASSERT_FLOAT_EQ(bots[i]->head->GetTransform().Position().z, headZ[i]) << "bot " << i;
        }
    }
    ASSERT_TRUE(Global().IsState<Machine::Game>()) << "the countdown did not end in the race";
    EXPECT_GT(countdownFrames, 60) << "the countdown is long enough for a bot to have moved";
    // Past their longest rest the bots are off.
    const float rest = Tuning().botStepDelayMax;
    // Seconds become frames at 60 per second, plus half a second for the head to gain ground: a
    // longest rest of 1 s gives 90 frames.
    game.Frames(static_cast<int>(rest * 60.0f) + 30);
    for (std::size_t i = 0; i < bots.size(); ++i)
        EXPECT_GT(bots[i]->head->GetTransform().Position().z, headZ[i]) << "bot " << i << " did not start";
}

TEST_F(RaceStage, BotProbeKeepsItsResultUntilItsIntervalPassed)
{
    BotsManager::CreateBots();
    Bot* bot = BotsManager::GetBots().front();
    // The wall below gets the same x, so it stands straight ahead of this bot.
    bot->SetPosition(roadX + 5.0f, 0.0f, 0.0f);
    game.Frames(1);
    bot->raycastFrequency = 0.5f;
    // Finds the way clear and starts the half-second interval that the two checks after the wall's
    // creation run into.
    EXPECT_FALSE(bot->RaycastObstacle(true));
    // An obstacle 1 unit past the head appears: the timer hides it until the interval is over.
    Engine::SceneObject& wall = game.runtime().GetScene().CreateObject("Wall");
    wall.SetLayer(Engine::Layers::NameToLayer("Obstacle"));
    // The box is 0.2 deep around this point, so its near face is 0.9 units past the head; it
    // reaches from the ground to a height of 1.
    wall.GetTransform().SetPosition({roadX + 5.0f, 0.0f, bot->head->GetTransform().Position().z + 1.0f});
    auto& box = wall.AddComponent<Engine::BoxCollider>();
    box.SetCenter({0.0f, 0.5f, 0.0f});
    box.SetSize({1.0f, 1.0f, 0.2f});
    EXPECT_FALSE(bot->CanRaycastObstacle());
    EXPECT_FALSE(bot->RaycastObstacle(false));
    // Up to 60 frames, twice the 30 that an interval of 0.5 s takes at 60 fps.
    game.RunUntil([bot] { return bot->CanRaycastObstacle(); }, 60);
    EXPECT_TRUE(bot->RaycastObstacle(false));
    EXPECT_TRUE(bot->RaycastObstacle(true));
}

// Standings over racers whose heads the test places.
class Standings : public RaceStage {
protected:
    // Tweens are stopped after the line-up is complete, so that no running or scheduled movement
    // shifts a head the test has placed.
    void SetUp() override
    {
        RaceStage::SetUp();
        BotsManager::CreateBots();
        for (Character* c : CharactersManager::GetCharacters()) c->StopTweens(true, false);
    }
    // Changes state and decelerates first and writes the position last, so whatever those two
    // calls do to the head's z is overwritten. Only z changes; the racer keeps its lane and
    // height.
    void PlaceHead(Character* c, float z)
    {
        c->ChangeState<Character::Stretching>();
        c->Decelerate();
        Engine::Transform& head = c->head->GetTransform();
        glm::vec3 p = head.Position();
        p.z = z;
        head.SetPosition(p);
    }
    // Returns a copy, so an order taken at the start of a test remains a fixed baseline while the
    // manager re-sorts its own list.
    std::vector<Character*> Order() const { return CharactersManager::GetCharacters(); }
};

// Heads start at 10, 9, 8 and so on. With the second racer at 10.5 the order holds; at 10.51 it
// takes the lead. The smaller gap must come first: it leaves the order untouched, so the second
// pass also begins from the starting order. Places count from 1, which puts the overtaken leader
// at 2.
TEST_F(Standings, NeighboursSwapOnlyBeyondHalfAUnit)
{
    const auto start = Order();
    ASSERT_GE(start.size(), 2u);
    Character* first = start[0];
    Character* second = start[1];
    for (float gap : {0.5f, 0.51f}) {
        for (std::size_t i = 0; i < start.size(); ++i) PlaceHead(start[i], 10.0f - static_cast<float>(i));
        PlaceHead(second, 10.0f + gap);
        game.Frames(1);
        const bool swapped = Order()[0] == second;
        EXPECT_EQ(swapped, gap > 0.5f) << gap;
    }
    EXPECT_EQ(CharactersManager::GetCharacterPosition(first), 2);
}

// The last racer jumps from 7 to 20, past heads at 10, 9 and 8. Moving up a single place per frame
// would leave it third, so one frame has to carry it all the way and move the crown as well.
TEST_F(Standings, ThreePlacesInOneFrameTakesTheCrown)
{
    const auto start = Order();
    ASSERT_EQ(start.size(), 4u);
    for (std::size_t i = 0; i < start.size(); ++i) PlaceHead(start[i], 10.0f - static_cast<float>(i));
    game.Frames(1);
    // Confirms that the placed heads match the existing order, so the change seen later comes from
    // the jump alone.
    ASSERT_EQ(Order(), start);
    Character* last = start[3];
    PlaceHead(last, 20.0f);
    game.Frames(1);
    EXPECT_EQ(Order()[0], last);
    EXPECT_EQ(CharactersManager::GetCharacterPosition(last), 1);
    ASSERT_NE(last->crown, nullptr);
    EXPECT_TRUE(last->crown->IsShown());
    EXPECT_FALSE(start[0]->crown->IsShown());
}

// A head at 30 would lead by 20 units during the race; once the state is Finish, three more frames
// must leave the order as it was.
TEST_F(Standings, FrozenOutsideTheRace)
{
    const auto start = Order();
    for (std::size_t i = 0; i < start.size(); ++i) PlaceHead(start[i], 10.0f - static_cast<float>(i));
    game.Frames(1);
    Global().ChangeState<Machine::Finish>();
    PlaceHead(start.back(), 30.0f);
    game.Frames(3);
    EXPECT_EQ(Order(), start);
}

} // namespace
} // namespace RacersTest
