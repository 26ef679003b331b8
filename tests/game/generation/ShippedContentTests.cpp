// The shipped levels and blocks: every level loads and lays, every record names a class with a pool.
#include "tests/game/generation/GenerationFixture.h"

#include "engine/input/Input.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Scheme.h"
#include "game/generation/ElementTypes.h"

#include <set>
#include <string>

namespace GenerationTest {
namespace {

using Vellox::Application::Managers::DataManager;
using Vellox::Application::Managers::GenerationManager;

// Checks the shipped content in the game that GameFixture sets up, where DataManager's static
// lists are already filled when a test body starts. One test looks at the shape of the levels, one
// follows the class names in the records to their pools, and one lays each level from start to
// finish. The last damages loaded objects in memory and lets the reload key restore them from
// their files. Some tests change shared settings or lists, so they depend on the state the fixture
// provides.
TEST_F(GameFixture, EveryShippedLevelIsAStartBlocksAndAFinish)
{
    // The lower bound also keeps the loop below from passing on an empty list.
    ASSERT_GE(DataManager::levelsData.size(), 30u);
    for (const LevelData* level : DataManager::levelsData) {
        SCOPED_TRACE(level->Name());
        ASSERT_GE(level->GetData().size(), 3u);
        // Pointers are compared, so the level must refer to the very block object DataManager
        // keeps, not to an equal copy.
        EXPECT_EQ(level->GetData().front(), DataManager::startBlockData);
        EXPECT_EQ(level->GetData().back(), DataManager::finishBlockData);
        EXPECT_GE(level->GetDistance(), 200.0f);
        EXPECT_LE(level->GetDistance(), 400.0f);
    }
    ASSERT_GE(DataManager::levelsData.size(), 2u);
    // With at least 30 levels, 1 modulo the count is 1, so counter 1 lands on this entry.
    EXPECT_EQ(DataManager::levelsData[1]->Name(), "Level.01") << "counter 1 plays the gentle first level";
}

TEST_F(GameFixture, EveryRecordNamesAClassWithAPool)
{
    // A set, so that a class used by many records is looked up once.
    std::set<std::string> names;
    for (const BlockData* block : DataManager::blocksData)
        for (const auto& record : block->Elements()) names.insert(record.objectTypeString);
    // These two are kept outside blocksData, so their records have to be gathered separately.
    for (const BlockData* block : {DataManager::startBlockData, DataManager::finishBlockData}) {
        ASSERT_NE(block, nullptr);
        for (const auto& record : block->Elements()) names.insert(record.objectTypeString);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name is first turned into a type, and the pool is then looked up by that type. A
        // failure in either step is reported under the name traced above.
        const std::type_index type = Vellox::Application::Generation::ElementTypes::Find(name);
        EXPECT_NO_THROW(Vellox::Managers::PoolsManager::GetPool(type));
    }
    // The content uses every obstacle and scenery kind, coins and boosts.
    const char* kinds[] = {
        "CubeObstacles2",  "CubeObstacles3",     "CubeObstacles4", "CubeObstacles5",   "Guillotine",
        "GuillotineScale", "GuillotineScaleBig", "MovingCube",     "RotatingPlaneBig", "RotatingPlaneBig2",
        "RotatingPlanes",  "BigTree1Forest",     "BigTree2Forest", "BigTree3Forest",   "Bush1Forest",
        "Bush2Forest",     "Bush3Forest",        "Coral1Forest",   "Coral2Forest",     "Coral3Forest",
        "Coral4Forest",    "Coral5Forest",       "Coral6Forest",   "Fern1Forest",      "Fern2Forest",
        "Fern3Forest",     "Floret1Forest",      "Floret2Forest",  "Floret3Forest",    "Flower1Forest",
        "Flower2Forest",   "Flower3Forest",      "Tree1Forest",    "Tree2Forest",      "Coin"};
    // The loop above only covers names that occur. This is the reverse check, that no expected
    // kind has dropped out of the content.
    for (const char* kind : kinds) EXPECT_TRUE(names.contains(std::string("Vellox.Application.Generation.") + kind)) << kind;
    // Road and Boost belong to the Entities namespace, so the prefix used in the loop does not fit
    // them.
    EXPECT_TRUE(names.contains("Vellox.Application.Entities.Road"));
    EXPECT_TRUE(names.contains("Vellox.Application.Entities.Boost"));
    EXPECT_GE(DataManager::blocksData.size(), 25u);
}

TEST_F(GameFixture, EveryShippedLevelLaysToItsEnd)
{
    // Well beyond the 400 allowed as the longest level, so a single Generate call can lay a whole
    // level.
    Settings().generationDistance = 1000.0f;
    MoveCamera(0.0f);
    // Loops over a copy, because the body assigns to levelsData and would invalidate iterators
    // into the original.
    for (LevelData* level : std::vector<LevelData*>(DataManager::levelsData)) {
        SCOPED_TRACE(level->Name());
        // With a single entry in the list, counter 0 can only choose this level.
        DataManager::levelsData = {level};
        DataManager::ChooseLevel(0);
        // Clears the progress of the previous level, so that the index and position below start
        // again from the beginning.
        GenerationManager::Reset();
        ASSERT_NO_THROW(GenerationManager::Generate());
        // The index stands one past the last block once all are laid, so it equals the block
        // count.
        EXPECT_EQ(TheController().GetCurrentBlockIndex(), static_cast<int>(level->GetData().size()));
        EXPECT_FLOAT_EQ(TheController().GetCurrentGenerationPosition().z, level->GetDistance());
    }
}

} // namespace
} // namespace GenerationTest

namespace GenerationTest {
namespace {

// The authoring key reads the files again into the loaded objects and resets the level.
TEST_F(GameFixture, TheReloadKeyReadsTheAssetsAgainAndResets)
{
    using Vellox::Application::Managers::ColorSchemesManager;
    ASSERT_FALSE(ColorSchemesManager::schemes.empty());
    auto* scheme = ColorSchemesManager::schemes.front();
    const glm::vec4 shipped = scheme->roadColor;
    // From here on three loaded objects are spoilt in memory: a colour, a setting and a block's
    // records. The files stay untouched, so the expected values can only come back by reading them
    // again.
    scheme->roadColor = {0.123f, 0.456f, 0.789f, 1.0f};
    const float generation = Settings().generationDistance;
    Settings().generationDistance = 1.0f;
    BlockData* block = DataManager::blocksData.front();
    const std::size_t records = block->Elements().size();
    block->Elements().clear();
    int resets = 0;
    const int key = 0;
    // The address of the local key identifies the subscriber. It has to be removed before the test
    // ends, because the callback refers to the local counter.
    Vellox::Events::Reset += Vellox::Event<>::Subscriber::Callable(&key, [&] { ++resets; });

    Engine::Input::ScriptedReload();
    // The key is only scripted above; the reload happens while frames run. Two frames also show
    // that one press causes one reset, not one per frame.
    harness.Frames(2);
    Vellox::Events::Reset -= Vellox::Event<>::Subscriber::Key(&key);

    // Read through the pointer taken before the reload, so the values must have been put back into
    // the same object.
    EXPECT_EQ(scheme->roadColor, shipped);
    EXPECT_FLOAT_EQ(Settings().generationDistance, generation);
    EXPECT_EQ(block->Elements().size(), records);
    EXPECT_EQ(resets, 1);
}

} // namespace
} // namespace GenerationTest
