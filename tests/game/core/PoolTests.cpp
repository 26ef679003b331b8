/*
 * Tests the pools that clone entities from templates and reuse them, the managers that find pools
 * and templates by class or path, and the random helpers. The fixtures register component classes
 * and make a scene active; a test then writes its templates, calls Open, and only after that loads
 * them. The pool tests rest on one layout: elements in use are packed at the front, and returned
 * ones lie behind them.
 */
#include "engine/resources/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/Collections.h"
#include "game/core/Errors.h"
#include "game/core/Pool.h"
#include "game/core/PoolsManager.h"
#include "game/core/PrefabsManager.h"
#include "TempAssets.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace Vellox::Application::Generation;
using Vellox::Managers::PoolsManager;
using Vellox::Managers::PrefabsManager;
using Vellox::Pools::Pool;

class PoolFixture : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        auto& types = Engine::TypeRegistry::Instance();
        // The template files name their components by these strings, so the names here must match
        // the ones Template writes.
        types.Register<Element>("Vellox.Application.Generation.Element");
        types.Register<Obstacle>("Vellox.Application.Generation.Obstacle");
        types.Register<Coin>("Vellox.Application.Generation.Coin");
        types.Register<Unpooled>("Vellox.Application.Generation.Unpooled");
        Engine::Scene::SetActive(&scene);
    }
    void TearDown() override
    {
        // The scene is a member of the fixture, so the active pointer is cleared before that
        // member is destroyed.
        Engine::Scene::SetActive(nullptr);
        TempAssets::TearDown();
    }
    void Template(const std::string& path, const std::string& type, int startCount)
    {
        // Takes the last path segment: "Elements/obstacle" gives "obstacle". For "coin" rfind
        // returns npos, and adding 1 wraps to 0, so the whole string is kept.
        const std::string name = path.substr(path.rfind('/') + 1);
        Write("Prefabs/" + path + ".prefab", "name: " + name + "\ncomponents:\n  - type: Vellox.Application.Generation." +
                                                 type + "\n    startCount: " + std::to_string(startCount) + "\n");
    }
    static std::vector<Vellox::Pools::PoolEntity*> Order(const Pool& pool) { return pool.GetElements(); }

    Engine::Scene scene;
};

TEST_F(PoolFixture, StartElementsAreClonedUpFrontAndIndexedByPosition)
{
    Template("Elements/obstacle", "Obstacle", 3);
    Open();
    Pool pool(PrefabsManager::Load("Elements/obstacle"));
    EXPECT_EQ(pool.GetCapacity(), 3);
    // The index is that of the last element in use, one less than the count, so an untouched pool
    // has -1.
    EXPECT_EQ(pool.GetIndex(), -1);
    EXPECT_EQ(pool.GetCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.Element(i).GetPoolIndex(), i);
        EXPECT_TRUE(Vellox::Pools::ObjectOf(pool.Element(i)).HiddenInHierarchy());
        EXPECT_EQ(static_cast<TestEntity&>(pool.Element(i)).subscribed, 0); // not subscribed until taken
    }
}

TEST_F(PoolFixture, TakingBeyondTheCapacityGrowsByOne)
{
    Template("coin", "Coin", 1);
    Open();
    Pool pool(PrefabsManager::Load("coin"));
    auto& first = pool.Create<Coin>();
    auto& second = pool.Create<Coin>();
    EXPECT_NE(&first, &second);
    // One clone was made up front, so the second take has to make another: the capacity goes from
    // 1 to 2.
    EXPECT_EQ(pool.GetCapacity(), 2);
    EXPECT_EQ(pool.GetElements().size(), 2u);
    EXPECT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetIndex(), 1);
    EXPECT_TRUE(second.created);
    EXPECT_EQ(second.subscribed, 1);
    EXPECT_EQ(second.GetPool(), &pool);
}

TEST_F(PoolFixture, ReturningSwapsWithTheLastInUseAndTheNextTakeReusesIt)
{
    Template("coin", "Coin", 3);
    Open();
    Pool pool(PrefabsManager::Load("coin"));
    auto& a = pool.Create<Coin>();
    auto& b = pool.Create<Coin>();
    auto& c = pool.Create<Coin>();
    a.Destroy();
    // a at 0 trades places with c at 2, the last in use, which turns a, b, c into c, b, a. The
    // stored pool indices have to follow the swap, or a later return would hit the wrong element.
    EXPECT_EQ(Order(pool), (std::vector<Vellox::Pools::PoolEntity*>{&c, &b, &a}));
    EXPECT_EQ(a.GetPoolIndex(), 2);
    EXPECT_EQ(c.GetPoolIndex(), 0);
    // The active list runs from the last in use to the first: b at 1, then c at 0.
    EXPECT_EQ(pool.GetActiveElements(), (std::vector<Vellox::Pools::PoolEntity*>{&b, &c}));
    EXPECT_EQ(a.subscribed, 0);
    EXPECT_FALSE(Vellox::Pools::ObjectOf(a).ActiveSelf());
    // The next take uses position 2, where the returned a now lies, so a is created a second time.
    EXPECT_EQ(&pool.Create<Coin>(), &a);
    EXPECT_EQ(a.creations, 2);
}

TEST_F(PoolFixture, ReturningAnElementTwiceKeepsTheElementsInUsePacked)
{
    Template("coin", "Coin", 3);
    Open();
    Pool pool(PrefabsManager::Load("coin"));
    auto& a = pool.Create<Coin>();
    auto& b = pool.Create<Coin>();
    a.Destroy();
    // After the first return b is at 0 and a at 1, outside the single element in use. Returning
    // position 1 again must not lower the count, or b would drop out of use while still held.
    pool.Destroy(a.GetPoolIndex()); // a second return of the same element
    EXPECT_EQ(pool.GetCount(), 1);
    EXPECT_EQ(&pool.Element(), &b);
    EXPECT_EQ(pool.GetActiveElements(), (std::vector<Vellox::Pools::PoolEntity*>{&b}));
}

TEST_F(PoolFixture, PreCreateSeesTheElementBeforeItIsCreated)
{
    Template("coin", "Coin", 1);
    Open();
    Pool pool(PrefabsManager::Load("coin"));
    Coin* prepared = nullptr;
    // The callback gets the taken element before its creation step; the flag copied here records
    // that order for the checks below.
    auto& coin = pool.Create<Coin>([&](Coin& c) {
        prepared = &c;
        c.createdWhenPrepared = c.created;
    });
    EXPECT_EQ(prepared, &coin);
    EXPECT_FALSE(coin.createdWhenPrepared);
    EXPECT_TRUE(coin.created);
}

TEST_F(PoolFixture, ClearReturnsEveryElementInUse)
{
    Template("coin", "Coin", 2);
    Open();
    Pool pool(PrefabsManager::Load("coin"));
    // Two clones exist, so the last two takes grow the pool to 4, and Clear is expected to keep
    // that size.
    for (int i = 0; i < 4; ++i) pool.Create();
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.GetIndex(), -1);
    EXPECT_TRUE(pool.GetActiveElements().empty());
    EXPECT_EQ(pool.GetCapacity(), 4);
    for (auto* e : pool.GetElements()) EXPECT_FALSE(static_cast<TestEntity*>(e)->created);
}

// Adds templates for three pooled classes and one that is not pooled, so four templates give three
// pools. The folder names put the coin first in the listing.
class PoolsManagerTest : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Template("Elements/a.obstacle", "Obstacle", 1);
        Template("Elements/b.plain", "Unpooled", 0);
        Template("Elements/c.element", "Element", 0);
        Template("Coins/coin", "Coin", 1);
        Open();
    }
};

TEST_F(PoolsManagerTest, PoolsExistForPoolableTemplatesInListingOrder)
{
    const auto& pools = PoolsManager::GetAllPools();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[0]->GetEntityType(), std::type_index(typeid(Coin)));
    EXPECT_EQ(pools[1]->GetEntityType(), std::type_index(typeid(Obstacle)));
    EXPECT_EQ(pools[2]->GetEntityType(), std::type_index(typeid(Element)));
    EXPECT_EQ(&PoolsManager::GetPool<Coin>(), pools[0].get());
}

TEST_F(PoolsManagerTest, FamilyLookupsIncludeSubclassesInTemplateOrder)
{
    const auto& family = PoolsManager::GetPools<Element>();
    ASSERT_EQ(family.size(), 3u);
    EXPECT_EQ(family[0], &PoolsManager::GetPool<Coin>());
    EXPECT_EQ(family[1], &PoolsManager::GetPool<Obstacle>());
    EXPECT_EQ(family[2], &PoolsManager::GetPool<Element>());
    EXPECT_EQ(&PoolsManager::GetPools<Element>(), &family); // cached
    EXPECT_EQ(PoolsManager::GetPools<Obstacle>().size(), 1u);

    // These takes use the obstacle's one clone, the coin's one clone and one grown coin, while the
    // Element pool stays empty. That is why the active and the total count both come to 3.
    PoolsManager::CreateElement<Obstacle>();
    PoolsManager::CreateElement<Coin>();
    PoolsManager::CreateElement<Coin>();
    EXPECT_EQ(PoolsManager::GetPoolsActiveElements<Element>().size(), 3u);
    EXPECT_EQ(PoolsManager::GetPoolActiveElements<Coin>().size(), 2u);
    EXPECT_EQ(PoolsManager::GetPoolsElements<Element>().size(), 3u); // one obstacle, two coins
    PoolsManager::ClearPools<Element>();
    EXPECT_TRUE(PoolsManager::GetPoolsActiveElements<Element>().empty());
}

TEST_F(PoolsManagerTest, LookupOfAClassWithoutAPoolNamesItsFullName)
{
    try {
        PoolsManager::GetPool(typeid(Unpooled));
        FAIL();
    } catch (const Vellox::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Pool of type <b>Vellox.Application.Generation.Unpooled</b> is not found.");
    }
    EXPECT_EQ(PoolsManager::NotFoundMessage(typeid(Vellox::Application::Generation::TestEntity)),
              "Pool of type <b>Vellox.Application.Generation.TestEntity</b> is not found.");
}

TEST_F(PoolFixture, TwoPoolableTemplatesOfOneClassFail)
{
    // Pools are keyed by class, so a second template of Coin collides even though its name differs
    // and it asks for no clones.
    Template("one", "Coin", 0);
    Template("two", "Coin", 0);
    Open();
    EXPECT_THROW(PoolsManager::Initialize(), Vellox::DuplicateKeyError);
}

TEST_F(PoolFixture, InstantiatedEntitiesBearTheTemplatesNameAndStay)
{
    Template("Misc/light", "Unpooled", 0);
    Template("Misc/sky", "Element", 0);
    Template("Auto/banner", "Unpooled", 0);
    Open();
    auto& light = PrefabsManager::Instantiate<Unpooled>("Misc/light");
    EXPECT_EQ(light.Object().Name(), "light");
    EXPECT_EQ(light.subscribed, 1);
    EXPECT_TRUE(light.Object().HiddenInHierarchy());
    EXPECT_EQ(light.Object().GetScene(), &scene);
    // Without a path the template is found by class: sky is the one holding Element.
    auto& first = PrefabsManager::Instantiate<Element>();
    EXPECT_EQ(first.Object().Name(), "sky");
    EXPECT_EQ(PrefabsManager::instances().size(), 2u);
    EXPECT_THROW(PrefabsManager::Instantiate<Coin>(), Vellox::KeyNotFoundError);

    // The result follows the order of the folders passed in, Misc before Auto, not the
    // alphabetical one.
    const auto unpooled = PrefabsManager::GetPrefabs<Unpooled>({"Misc", "Auto"});
    ASSERT_EQ(unpooled.size(), 2u);
    EXPECT_EQ(unpooled[0]->Path(), "Prefabs/Misc/light");
    EXPECT_EQ(unpooled[1]->Path(), "Prefabs/Auto/banner");
    EXPECT_EQ(PrefabsManager::GetPrefabs().size(), 3u);
}

// Random choice and shuffles over the engine's generator.
TEST(Shuffle, OfTwoSwapsThemEveryTime)
{
    // With two elements the one arrangement that leaves nothing in place is the swap, so the
    // result must not depend on the seed.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random::Seed(seed);
        std::vector<int> pair{1, 2};
        Vellox::Extensions::Shuffle(pair);
        EXPECT_EQ(pair, (std::vector<int>{2, 1})) << "seed " << seed;
    }
}

TEST(Shuffle, LeavesNoElementInItsPlace)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::Random::Seed(seed);
        // Values equal their positions, so one that stayed put shows up as values[i] == i, and
        // sorting back to 0 to 5 proves that none was lost or doubled.
        int values[6] = {0, 1, 2, 3, 4, 5};
        Vellox::Extensions::Shuffle(values);
        for (int i = 0; i < 6; ++i) EXPECT_NE(values[i], i) << "seed " << seed;
        std::sort(std::begin(values), std::end(values));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], i);
    }
}

TEST(Shuffle, OfASequenceIsAPermutation)
{
    Engine::Random::Seed(7);
    const std::vector<int> source{5, 6, 7, 8, 9};
    std::vector<int> shuffled = Vellox::Extensions::Shuffled(source);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);
}

TEST(Random, PicksWithinTheListAndFailsOnAnEmptyOne)
{
    Engine::Random::Seed(3);
    const std::vector<int> list{4, 5, 6};
    std::vector<int> seen(3, 0);
    // Subtracting 4 maps the values 4, 5, 6 to counters 0, 1, 2. An even choice gives each about
    // 100 of the 300 picks, so a counter left at 0 means a value that is not being reached.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(Vellox::Extensions::Random(list) - 4)];
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_THROW(Vellox::Extensions::Random(std::vector<int>{}), std::out_of_range);
}

} // namespace
