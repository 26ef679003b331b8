// Coins: the row-by-row wave of a laid block and collection by the player or a bot.
#include "tests/game/generation/GenerationFixture.h"

#include "engine/physics/Collider.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/PoolsManager.h"
#include "game/flow/CounterManager.h"
#include "game/generation/Coin.h"
#include "game/generation/CoinsManager.h"
#include "game/generation/Guillotine.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"

namespace GenerationTest {
namespace {

using Vellox::Application::Generation::Coin;
using Vellox::Application::Generation::GenerationElement;
using Vellox::Managers::PoolsManager;

// Pooled coins are placed at a rest height of 0.6 and then driven in one of two ways. The wave
// tests hand a list of elements straight to the coins manager and step frames, watching each
// coin's height; the collection tests call the trigger handler with a collider of their choice, so
// neither a laid road nor a physics contact is needed. Collecting builds on the same fixture to
// run one body for the player and for a bot.
class Coins : public GameFixture {
protected:
    Coin& Place(float z)
    {
        Coin& coin = PoolsManager::CreateElement<Coin>();
        coin.GetTransform().SetPosition({0.0f, 0.6f, z});
        return coin;
    }
    // The comparison with the flag lets one loop serve both kinds: a failed cast counts as a bot.
    // The first match is returned, or null when there is none, so callers check the result before
    // using it.
    Vellox::Application::Entities::Character* FindRacer(bool player)
    {
        for (auto* c : Vellox::Application::Managers::CharactersManager::GetCharacters())
            if ((dynamic_cast<Vellox::Application::Entities::Player*>(c) != nullptr) == player) return c;
        return nullptr;
    }
};

// Rows by exact z: the two coins at z = 10 start 0.5 s after the block is announced, the one at 12 0.1 s later.
TEST_F(Coins, EachRowStartsItsWaveOneStepLater)
{
    // A step of 0.1 s is six frames, well above the two frames of tolerance used below, so
    // neighbouring rows cannot be mistaken for each other.
    Settings().delayBetweenEachCoin = 0.1f;
    // The far coin stands first in the list, so a wave that followed list order instead of z would
    // start it first and fail the last check.
    std::vector<Coin*> coins{&Place(12.0f), &Place(10.0f), &Place(10.0f)};
    std::vector<GenerationElement*> block(coins.begin(), coins.end());
    Vellox::Application::Managers::CoinsManager::OnBlockGenerated(block);

    // The value -1 marks a coin that has not moved yet; one that never rises keeps it and fails
    // the time checks.
    std::vector<float> started(coins.size(), -1.0f);
    for (int frame = 1; frame <= 60; ++frame) {
        harness.Frames(1);
        // The first frame above the rest height counts as the start, and the small margin keeps
        // float rounding from counting as movement. Frame 30 gives 0.5 s.
        for (std::size_t i = 0; i < coins.size(); ++i)
            if (started[i] < 0.0f && coins[i]->GetTransform().Position().y > 0.6f + 1e-5f)
                started[i] = static_cast<float>(frame) / 60.0f;
    }
    const float tolerance = 2.0f / 60.0f;
    EXPECT_NEAR(started[1], 0.5f, tolerance);
    EXPECT_NEAR(started[2], 0.5f, tolerance);
    EXPECT_NEAR(started[0], 0.6f, tolerance);
    EXPECT_GT(started[0], started[1]);
}

TEST_F(Coins, ABlockWithoutCoinsStartsNoWave)
{
    // The coin exists but is left out of the announced list, so it must stay at rest for the whole
    // second, twice the 0.5 s after which a wave begins.
    Coin& coin = Place(5.0f);
    std::vector<GenerationElement*> block;
    Vellox::Application::Managers::CoinsManager::OnBlockGenerated(block);
    harness.Frames(60);
    EXPECT_FLOAT_EQ(coin.GetTransform().Position().y, 0.6f);
}

struct CollectCase {
    const char* name;
    bool byPlayer;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }
class Collecting : public Coins, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collecting, TheRacerKindDecidesTheEvent)
{
    auto* racer = FindRacer(GetParam().byPlayer);
    ASSERT_NE(racer, nullptr);
    auto* racerCollider = racer->Object().GetComponent<Engine::Collider>();
    ASSERT_NE(racerCollider, nullptr);
    int playerEvents = 0, botEvents = 0;
    Vellox::Application::Entities::Character* botArgument = nullptr;
    // The address of this local, not its value, identifies both subscriptions, so the same
    // variable has to be used to remove them.
    const int key = 0;
    Vellox::Application::Events::PlayerCoinCollected += Vellox::Event<>::Subscriber::Callable(&key, [&] { ++playerEvents; });
    Vellox::Application::Events::BotCoinCollected +=
        Vellox::Event<Vellox::Application::Entities::Character*>::Subscriber::Callable(
            &key, [&](Vellox::Application::Entities::Character* c) {
                ++botEvents;
                botArgument = c;
            });
    // Read before the touch, so that the bot case can show that a bot's coin leaves the player's
    // currency as it was.
    const int currency = Vellox::Application::Managers::CounterManager::values.currency;

    Coin& coin = Place(30.0f);
    coin.OnTriggerEnter(*racerCollider);
    EXPECT_FALSE(coin.GetCollider()->Enabled()) << "a coin is collected once";
    EXPECT_EQ(playerEvents, GetParam().byPlayer ? 1 : 0);
    EXPECT_EQ(botEvents, GetParam().byPlayer ? 0 : 1);
    if (!GetParam().byPlayer) {
        EXPECT_EQ(botArgument, racer);
        EXPECT_EQ(Vellox::Application::Managers::CounterManager::values.currency, currency);
    }
    // Fifty frames are about 0.83 s, just past the 48 frames that make up 0.8 s.
    harness.Frames(50);
    EXPECT_FALSE(coin.IsCreated()) << "gone 0.8 s after the touch";
    // Both handlers capture locals by reference, so they have to leave the global events before
    // the test body ends; a later coin would otherwise call into dead variables.
    Vellox::Application::Events::PlayerCoinCollected -= Vellox::Event<>::Subscriber::Key(&key);
    Vellox::Application::Events::BotCoinCollected -=
        Vellox::Event<Vellox::Application::Entities::Character*>::Subscriber::Key(&key);
}

INSTANTIATE_TEST_SUITE_P(Racers, Collecting, ::testing::Values(CollectCase{"Player", true}, CollectCase{"Bot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coins, AColliderWithoutARacerDoesNothing)
{
    // An obstacle supplies a real collider whose object carries no racer.
    auto& obstacle = PoolsManager::CreateElement<Vellox::Application::Generation::Guillotine>();
    auto* other = obstacle.Object().GetComponentInChildren<Engine::Collider>(true);
    ASSERT_NE(other, nullptr);
    Coin& coin = Place(30.0f);
    coin.OnTriggerEnter(*other);
    EXPECT_TRUE(coin.GetCollider()->Enabled());
    // Sixty frames outlast the 0.8 s in which a collected coin disappears, so a coin still present
    // was not collected late.
    harness.Frames(60);
    EXPECT_TRUE(coin.IsCreated());
}

} // namespace
} // namespace GenerationTest
