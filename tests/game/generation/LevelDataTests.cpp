// Level and block records: distances, the level choice by counter, and what a record captures of an object.
#include "tests/support/TempFolder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/AssetReload.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/GenerationRegistration.h"
#include "game/generation/LevelData.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::TempFolder;

namespace {

using Vellox::Application::Generation::BlockData;
using Vellox::Application::Generation::LevelData;
using Vellox::Application::Managers::DataManager;

// Tests block and level records built in memory as well as ones loaded from small asset files that
// a test writes to its own temporary folder. The file tests share one order: write the assets,
// open the resource store on the folder, load a record or let DataManager choose a level, check,
// then close the store. Tests that load typed records also register the generation types before
// opening. The store and DataManager's lists are static state, so a test looks at loaded records
// before it closes the store. Most refusals are checked by searching the text of the caught
// ResourceError, with ADD_FAILURE marking a load that wrongly succeeded.
void SetLength(BlockData& b, float length) { b.settings.length = length; }

TEST(LevelData, SetDataRecomputesTheDistance)
{
    BlockData a, b, empty;
    SetLength(a, 20.0f);
    SetLength(b, 35.5f);
    // The expected distance is the sum of the lengths, counted once per occurrence: a, b, a gives
    // 20 + 35.5 + 20 = 75.5. The block whose length was never set adds 0.
    struct Row {
        const char* name;
        std::vector<BlockData*> blocks;
        float distance;
    } rows[] = {
        {"none", {}, 0.0f},
        {"one", {&a}, 20.0f},
        {"repeated", {&a, &b, &a}, 75.5f},
        {"withEmptyBlock", {&empty, &b}, 35.5f},
    };
    LevelData level;
    // A stale value that no row expects. The first row has no blocks, so a SetData that left the
    // old distance alone for an empty list would show 999 instead of 0.
    level.distance = 999.0f;
    // One level goes through all the rows, so SetData must replace the distance and not add to it:
    // the third row wants 75.5, not 95.5.
    for (Row& row : rows) {
        level.SetData(row.blocks);
        EXPECT_FLOAT_EQ(level.GetDistance(), row.distance) << row.name;
    }
}

TEST(BlockData, CopyInfoFromSharesTheRecords)
{
    BlockData source;
    SetLength(source, 40.0f);
    source.settings.height = 2;
    source.Elements().resize(3);
    BlockData copy;
    copy.CopyInfoFrom(source);
    EXPECT_FLOAT_EQ(copy.settings.length, 40.0f);
    EXPECT_FLOAT_EQ(copy.settings.height, 2.0f);
    // Grown only after the copy was made. The copy sees 3 + 1 = 4 records through the common
    // array, where an array of its own would still hold 3.
    source.Elements().emplace_back();
    EXPECT_EQ(copy.Elements().size(), 4u) << "the record array is shared, not copied";
}

// The catalogue lists levels by file name; counter 1 plays the second entry and wraps after the last.
TEST(DataManager, TheCounterPicksLevelsByModulo)
{
    TempFolder assets;
    // One ordinary block is enough, since all three levels refer to it. No Block.Start is written,
    // which the startBlockData check at the end relies on.
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Easy.01.asset"),
                      "type: Vellox.Application.Generation.BlockData\nsettings: {length: 20, height: 0}\n");
    for (const char* name : {"Level.00", "Level.01", "Level.02"})
        TempFolder::Write(
            assets / (std::string("GenerationData/Levels/") + name + ".asset"),
            "type: Vellox.Application.Generation.LevelData\ndistance: 0\ndata: [GenerationData/Blocks/Block.Easy.01]\n");
    // The assets name their class in the type line, so the class must be registered before a load.
    // The registry is one instance per process, so registering again in later tests has to be
    // harmless.
    auto& types = Engine::TypeRegistry::Instance();
    Vellox::Application::RegisterGenerationTypes(types);
    Engine::Resources::Open(assets.Path());

    // With three levels the index is the counter modulo 3: 1 gives 1, 3 gives 0, 4 gives 1 and 5
    // gives 2. Rows 3 to 5 cover the wrap.
    const struct {
        int counter;
        const char* level;
    } rows[] = {{1, "Level.01"}, {2, "Level.02"}, {3, "Level.00"}, {4, "Level.01"}, {5, "Level.02"}};
    for (const auto& row : rows) {
        // Nothing loads the catalogue beforehand: ChooseLevel has to find the files of the open
        // store by itself.
        DataManager::ChooseLevel(row.counter);
        ASSERT_NE(DataManager::GetCurrentLevelData(), nullptr);
        EXPECT_EQ(DataManager::GetCurrentLevelData()->Name(), row.level) << "counter " << row.counter;
    }
    EXPECT_EQ(DataManager::startBlockData, nullptr) << "a missing start block leaves the field empty";
    Engine::Resources::Close();
}

// No level at all is refused when the catalogue loads, naming the folder it looked in.
TEST(DataManager, NoLevelAtAllCannotBeChosen)
{
    // The folder stays empty, so there is not even a Levels directory to list.
    TempFolder assets;
    Engine::Resources::Open(assets.Path());
    try {
        DataManager::ChooseLevel(1);
        // Reached only when ChooseLevel returns normally. Without it the test would pass silently
        // if the exception were no longer thrown.
        ADD_FAILURE() << "a game without levels started";
    } catch (const Engine::ResourceError& e) {
        // The message must hold both the folder within the assets and the root the store was
        // opened on, so that a wrong root can be told from missing content.
        EXPECT_NE(std::string(e.what()).find("GenerationData/Levels"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(assets.Path().string()), std::string::npos) << e.what();
    }
    Engine::Resources::Close();
}

TEST(DataManager, TheStartAndFinishBlocksAreKeptApart)
{
    TempFolder assets;
    const std::string block = "type: Vellox.Application.Generation.BlockData\nsettings: {length: 20, height: 0}\n";
    // All three files lie in the same folder and have the same content, so only their names can
    // tell the start and finish blocks from ordinary ones.
    for (const char* name : {"Block.Easy.01", "Block.Finish", "Block.Start"})
        TempFolder::Write(assets / (std::string("GenerationData/Blocks/") + name + ".asset"), block);
    // The stored distance of 5 deliberately disagrees with the blocks, whose lengths add up to 20
    // + 20 = 40. The check further down can then tell a recomputed value from one read from the
    // file.
    TempFolder::Write(assets / "GenerationData/Levels/Level.01.asset",
                      "type: Vellox.Application.Generation.LevelData\ndistance: 5\n"
                      "data: [GenerationData/Blocks/Block.Start, GenerationData/Blocks/Block.Finish]\n");
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources::Open(assets.Path());
    DataManager::ChooseLevel(0);
    // Three block files, but only one ordinary block: the start and finish blocks must not appear
    // in this list as well. The assertion also guards the index on the next line.
    ASSERT_EQ(DataManager::blocksData.size(), 1u);
    EXPECT_EQ(DataManager::blocksData[0]->Name(), "Block.Easy.01");
    ASSERT_NE(DataManager::startBlockData, nullptr);
    EXPECT_EQ(DataManager::startBlockData->Name(), "Block.Start");
    EXPECT_EQ(DataManager::finishBlockData->Name(), "Block.Finish");
    EXPECT_FLOAT_EQ(DataManager::GetCurrentLevelData()->GetDistance(), 40.0f) << "the stored distance is recomputed";
    Engine::Resources::Close();
}

// Capture rules: world placement, local scale, and the first collider of each kind below the object.
TEST(BlockData, RecordsCaptureAnObjectTree)
{
    Engine::RegisterPhysicsTypes(Engine::TypeRegistry::Instance());
    Engine::SceneObject block("Block");
    // The parent is moved so that world and local positions differ. The element's z is 2 locally
    // and 10 + 2 = 12 in the world.
    block.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    Engine::SceneObject& element = block.CreateChild("Element");
    element.GetTransform().SetLocalPosition({1.0f, 0.5f, 2.0f});
    element.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    element.SetLayer(8);
    // The collider sits on a child, not on the element itself, so the capture has to search the
    // tree below.
    Engine::SceneObject& first = element.CreateChild("First");
    auto& box = first.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetCenter({0.0f, 0.5f, 0.0f});
    box.SetSize({1.0f, 2.0f, 3.0f});
    // A decoy of another size. If the capture took the last box instead of the first, the size
    // would read 9, 9, 9.
    element.CreateChild("Second").AddComponent<Engine::BoxCollider>().SetSize({9.0f, 9.0f, 9.0f});

    const BlockData::TransformInfo transform(element);
    EXPECT_EQ(transform.position, glm::vec3(1.0f, 0.5f, 12.0f));
    EXPECT_EQ(transform.scale, glm::vec3(2.0f));
    EXPECT_EQ(transform.layer, 8);
    const BlockData::BoxColliderInfo boxInfo(element);
    EXPECT_TRUE(boxInfo.isEnabled);
    EXPECT_TRUE(boxInfo.isTrigger);
    EXPECT_EQ(boxInfo.size, glm::vec3(1.0f, 2.0f, 3.0f));
    // There is no sphere anywhere below the element. The record then comes out disabled with
    // radius 0, and capturing it does not fail.
    const BlockData::SphereColliderInfo sphereInfo(element);
    EXPECT_FALSE(sphereInfo.isEnabled);
    EXPECT_FLOAT_EQ(sphereInfo.radius, 0.0f);
    EXPECT_EQ(BlockData::ShadowsInfo(element).shadowCastingMode, 0) << "no renderer: Off";
    // Added only after the check without a renderer. The record is built anew on the next line and
    // must find the renderer on the child; TwoSided is stored as the number 2.
    element.CreateChild("Look").AddComponent<Engine::MeshRenderer>().SetShadowCasting(Engine::ShadowCastingMode::TwoSided);
    EXPECT_EQ(BlockData::ShadowsInfo(element).shadowCastingMode, 2);
}

// One block with one element and one cycler step; each row puts one value out of its range.
const char* const kCheckedBlock = R"(type: Vellox.Application.Generation.BlockData
settings:
  length: 20
  height: 0
generationElementsData:
  - transformInfo:
      position: [0, 0, 5]
      rotation: [0, 0, 0]
      scale: [1, 1, 1]
      layer: 8
    boxColliderInfo: {isEnabled: true, isTrigger: false, center: [0, 0, 0], size: [1, 1, 1]}
    sphereColliderInfo: {isEnabled: false, isTrigger: false, center: [0, 0, 0], radius: 0.5}
    shadowsInfo:
      shadowCastingMode: 1
    objectTypeString: Vellox.Application.Generation.MovingCube
    cyclersData:
      - name: Cube
        cyclerTypeString: Vellox.Application.Entities.PositionCycler
        startDelay: 0
        delayBetweenCycles: 0.5
        points:
          - isAdditive: true
            vector: [1, 0, 0]
            time: 0.5
            ease: 7
)";

// The text in "from" is replaced by "to" at its first occurrence in the block above, so it must
// occur first at the place meant. "key" may be just the tail of the full key path, because it is
// searched for as a substring.
struct CheckRow {
    const char* name;
    const char* from;
    const char* to;
    const char* key;
    int line;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckRow. Failures then show the row's name instead of its raw bytes.
void PrintTo(const CheckRow& r, std::ostream* os) { *os << r.name; }

class BlockChecks : public ::testing::TestWithParam<CheckRow> {};

TEST_P(BlockChecks, AValueOutOfRangeIsRefusedWithFileKeyAndLine)
{
    const CheckRow& row = GetParam();
    std::string text = kCheckedBlock;
    const std::size_t at = text.find(row.from);
    // Stops a row whose text no longer occurs in the block. Passing npos on to replace would throw
    // std::out_of_range, which says nothing about the row.
    ASSERT_NE(at, std::string::npos) << row.from;
    text.replace(at, std::string(row.from).size(), row.to);
    TempFolder assets;
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Bad.asset"), text);
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources& store = Engine::Resources::Open(assets.Path());
    try {
        // The load path has no extension, while the error is expected to name the file with
        // .asset.
        store.Load<BlockData>("GenerationData/Blocks/Block.Bad");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::ResourceError& e) {
        // The colons on both sides make the line number match whole: ":2" alone would also be
        // found in ":25:".
        const std::string where = "GenerationData/Blocks/Block.Bad.asset:" + std::to_string(row.line) + ":";
        EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(row.key), std::string::npos) << e.what();
    }
    Engine::Resources::Close();
}

// Each row spoils one value and leaves the rest valid. Layer is tried on both sides, -1 and 32.
// The .nan and .inf rows matter because comparisons with NaN are false, so a check written as
// "below minimum or above maximum" would let NaN through. The lambda turns the row name into the
// test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, BlockChecks,
    ::testing::Values(
        CheckRow{"Length", "length: 20", "length: -1", "settings.length", 3},
        CheckRow{"Height", "height: 0", "height: .nan", "settings.height", 4},
        CheckRow{"Position", "position: [0, 0, 5]", "position: [0, 0, 1e9]",
                 "generationElementsData[0].transformInfo.position", 7},
        CheckRow{"Scale", "scale: [1, 1, 1]", "scale: [1, -1e6, 1]", "generationElementsData[0].transformInfo.scale", 9},
        CheckRow{"Layer", "layer: 8", "layer: 32", "generationElementsData[0].transformInfo.layer", 10},
        CheckRow{"NegativeLayer", "layer: 8", "layer: -1", "generationElementsData[0].transformInfo.layer", 10},
        CheckRow{"BoxSize", "size: [1, 1, 1]", "size: [1, -1, 1]", "generationElementsData[0].boxColliderInfo.size", 11},
        CheckRow{"Radius", "radius: 0.5", "radius: -0.5", "generationElementsData[0].sphereColliderInfo.radius", 12},
        CheckRow{"ShadowMode", "shadowCastingMode: 1", "shadowCastingMode: 4",
                 "generationElementsData[0].shadowsInfo.shadowCastingMode", 14},
        CheckRow{"ElementClass", "Generation.MovingCube", "Generation.Nothing", "generationElementsData[0].objectTypeString",
                 15},
        CheckRow{"CyclerClass", "Entities.PositionCycler", "Entities.Spinner", "cyclersData[0].cyclerTypeString", 18},
        CheckRow{"StartDelay", "startDelay: 0", "startDelay: -2", "cyclersData[0].startDelay", 19},
        CheckRow{"Pause", "delayBetweenCycles: 0.5", "delayBetweenCycles: .inf", "cyclersData[0].delayBetweenCycles", 20},
        CheckRow{"Vector", "vector: [1, 0, 0]", "vector: [1, .nan, 0]", "points[0].vector", 23},
        CheckRow{"Time", "time: 0.5", "time: -1", "points[0].time", 24},
        CheckRow{"Ease", "ease: 7", "ease: 36", "points[0].ease", 25}),
    [](const auto& info) { return std::string(info.param.name); });

// The control for the rows above: the unchanged text loads, so a refusal there comes from the
// replaced value and not from the rest of the block.
TEST(BlockChecks, TheBlockAsWrittenLoads)
{
    TempFolder assets;
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Good.asset"), kCheckedBlock);
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources& store = Engine::Resources::Open(assets.Path());
    const BlockData* block = store.Load<BlockData>("GenerationData/Blocks/Block.Good");
    ASSERT_EQ(block->Elements().size(), 1u);
    EXPECT_EQ(block->Elements()[0].transformInfo.layer, 8);
    Engine::Resources::Close();
}

// Reading a file again into a loaded block goes through a scratch copy: a bad value leaves the block as it was.
TEST(BlockChecks, ReadingAgainWithABadValueKeepsTheBlock)
{
    TempFolder assets;
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Good.asset"), kCheckedBlock);
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources& store = Engine::Resources::Open(assets.Path());
    BlockData* block = store.Load<BlockData>("GenerationData/Blocks/Block.Good");
    std::string edited = kCheckedBlock;
    // The counts 10 and 7 are the lengths of the searched texts, so exactly those texts are
    // replaced.
    edited.replace(edited.find("length: 20"), 10, "length: 40");
    edited.replace(edited.find("ease: 7"), 7, "ease: 99");
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Good.asset"), edited);
    EXPECT_THROW(Vellox::Application::Generation::AssetReload::ReadAgain(*block), Engine::ResourceError);
    EXPECT_FLOAT_EQ(block->settings.length, 20.0f) << "a value read before the bad one must not be applied";
    EXPECT_EQ(block->Elements()[0].cyclersData[0].points[0].ease, 7);
    Engine::Resources::Close();
}

TEST(LevelData, AnEmptyLevelIsRefusedWithItsFileAndLine)
{
    TempFolder assets;
    TempFolder::Write(assets / ("GenerationData/Levels/Level.Empty.asset"),
                      "type: Vellox.Application.Generation.LevelData\ndistance: 0\ndata: []\n");
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources& store = Engine::Resources::Open(assets.Path());
    try {
        store.Load<LevelData>("GenerationData/Levels/Level.Empty");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Level.Empty.asset:3:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at least one block"), std::string::npos) << e.what();
    }
    Engine::Resources::Close();
}

TEST(LevelData, ALevelOfNoLengthIsRefused)
{
    TempFolder assets;
    // A length of 0 is valid for a single block; only a level whose blocks add up to 0 is refused.
    TempFolder::Write(assets / ("GenerationData/Blocks/Block.Flat.asset"),
                      "type: Vellox.Application.Generation.BlockData\nsettings: {length: 0, height: 0}\n");
    // The stored distance of 10 must not save the level, because the sum of its blocks is what
    // counts.
    TempFolder::Write(
        assets / ("GenerationData/Levels/Level.Flat.asset"),
        "type: Vellox.Application.Generation.LevelData\ndistance: 10\ndata: [GenerationData/Blocks/Block.Flat]\n");
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources& store = Engine::Resources::Open(assets.Path());
    EXPECT_NE(store.Load<BlockData>("GenerationData/Blocks/Block.Flat"), nullptr) << "a block of no length is allowed";
    try {
        store.Load<LevelData>("GenerationData/Levels/Level.Flat");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Level.Flat.asset:3:"), std::string::npos) << e.what();
    }
    Engine::Resources::Close();
}

} // namespace
