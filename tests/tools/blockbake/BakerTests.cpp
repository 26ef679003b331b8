// The block baker: authored object trees to block records by the capture rules, and its refusals.
#include "tests/support/TempFolder.h"
#include "tools/blockbake/Baker.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "game/generation/BlockData.h"
#include "game/generation/LevelData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using TestSupport::TempFolder;

namespace {

using Vellox::Application::Generation::BlockData;
namespace fs = std::filesystem;

// Each test gets its own opening of the asset store, closed again in TearDown. Tests either go
// through Bake, which writes a block and reads it back into a BlockData, or through Refusal, which
// keeps only the error text.
class Baking : public ::testing::Test {
protected:
    void SetUp() override { store = &BlockBake::OpenStore(std::getenv("ES_ASSET_DIR")); }
    void TearDown() override { Engine::Resources::Close(); }

    // Bakes `text` and reads the result back as the game does.
    std::unique_ptr<BlockData> Bake(const std::string& text)
    {
        BlockBake::Baker baker(*store);
        const std::string baked = baker.BakeBlock(text, "Blocks/Test.yaml", "Test");
        const Engine::YamlNode node = Engine::YamlNode::Parse(baked, "Test.asset");
        EXPECT_EQ(node.Get("type").AsString(), "Vellox.Application.Generation.BlockData");
        auto block = std::make_unique<BlockData>();
        Engine::ReadOptions options;
        options.assets = store;
        // Unknown keys count as errors here, so the baker cannot write a key that BlockData does
        // not have without this showing. "type" is not part of the block's own data and was
        // checked above, so it is passed to the reader as the exception.
        options.unknownKeys = Engine::UnknownKeys::Error;
        Engine::YamlReader(options).Read(node, *block, {"type"});
        return block;
    }
    // Gives the message of the BakeError that the text provokes. Exceptions of other types are not
    // caught and fail the test by themselves.
    std::string Refusal(const std::string& text)
    {
        BlockBake::Baker baker(*store);
        try {
            baker.BakeBlock(text, "Blocks/Test.yaml", "Test");
        } catch (const BlockBake::BakeError& e) {
            return e.what();
        }
        // A text that bakes after all yields this marker, which matches no expected message, so
        // the failure output says what happened.
        return "(baked)";
    }

    Engine::Resources* store = nullptr;
};

// Covers the ways an object gets into a block: a bare template, a template with a cycler override,
// a plain group with a repeated child, and an element given its own mesh and material. The
// two-pass test below bakes it too, as Block.A, and relies on its length of 20.
constexpr const char* smallBlock = R"(info:
  calculateLengthAutomatically: true
children:
  - template: Generation/Road
  - name: Trap
    template: Generation/Guillotine
    position: [0, 0, 10]
    cyclers:
      GuillotineBlade:
        startDelay: 0.4
  - name: Coins
    position: [0, 0.6, 5]
    children:
      - template: Generation/Coin
        position: [1.1, 0, 0]
        repeat: {count: 2, step: [0, 0, 1.5]}
  - template: Generation/Element
    mesh: StartLine
    materials: [Element]
    shadowCastingMode: 0
    position: [0, 0, 2]
)";

TEST_F(Baking, ASmallBlockBecomesItsRecords)
{
    const auto block = Bake(smallBlock);
    EXPECT_FLOAT_EQ(block->settings.length, 20.0f) << "the road piece's end";
    const auto& records = block->Elements();
    // Road, trap, two coins from the repeat, and the element make five; the "Coins" group adds its
    // position to its children but no record of its own. It is an assertion because the code below
    // indexes the records.
    ASSERT_EQ(records.size(), 5u);

    EXPECT_EQ(records[0].objectTypeString, "Vellox.Application.Entities.Road");
    ASSERT_NE(records[0].mesh, nullptr);
    EXPECT_EQ(records[0].mesh->Name(), "Road20");
    ASSERT_EQ(records[0].materials.size(), 1u);
    EXPECT_EQ(records[0].materials[0]->Name(), "Road");

    const auto& trap = records[1];
    EXPECT_EQ(trap.objectTypeString, "Vellox.Application.Generation.Guillotine");
    EXPECT_EQ(trap.transformInfo.position, glm::vec3(0, 0, 10));
    EXPECT_EQ(trap.transformInfo.layer, 8) << "the Obstacle layer";
    EXPECT_TRUE(trap.boxColliderInfo.isEnabled) << "the blade's collider, the first below the root";
    EXPECT_TRUE(trap.boxColliderInfo.isTrigger);
    EXPECT_EQ(trap.boxColliderInfo.size, glm::vec3(6.1f, 1.2f, 0.3f));
    EXPECT_FALSE(trap.sphereColliderInfo.isEnabled);
    EXPECT_EQ(trap.shadowsInfo.shadowCastingMode, 1);
    ASSERT_EQ(trap.cyclersData.size(), 1u);
    EXPECT_EQ(trap.cyclersData[0].name, "GuillotineBlade");
    EXPECT_EQ(trap.cyclersData[0].cyclerTypeString, "Vellox.Application.Entities.PositionCycler");
    EXPECT_FLOAT_EQ(trap.cyclersData[0].startDelay, 0.4f);
    // The source overrides only startDelay, so an override changes the named fields of a cycler
    // and leaves its others as the template has them.
    EXPECT_EQ(trap.cyclersData[0].points.size(), 3u) << "the template's points stay";

    for (int i : {2, 3}) {
        EXPECT_EQ(records[i].objectTypeString, "Vellox.Application.Generation.Coin");
        EXPECT_TRUE(records[i].sphereColliderInfo.isTrigger);
        EXPECT_FLOAT_EQ(records[i].sphereColliderInfo.radius, 0.4f);
        EXPECT_EQ(records[i].mesh, nullptr) << "the coin's mesh is its child's";
    }
    // The group's (0, 0.6, 5) plus the coin's (1.1, 0, 0); the second copy lies one step of 1.5
    // further along z, at 6.5.
    EXPECT_EQ(records[2].transformInfo.position, glm::vec3(1.1f, 0.6f, 5.0f));
    EXPECT_EQ(records[3].transformInfo.position, glm::vec3(1.1f, 0.6f, 6.5f));

    EXPECT_EQ(records[4].objectTypeString, "") << "the plain element";
    ASSERT_NE(records[4].mesh, nullptr);
    EXPECT_EQ(records[4].mesh->Name(), "StartLine");
    // The source sets 0 where the trap's record above has 1, so the authored value is seen to
    // reach the record.
    EXPECT_EQ(records[4].shadowsInfo.shadowCastingMode, 0);
}

TEST_F(Baking, AFixedLengthIsKept)
{
    // The same road gives 20 when the length is calculated, so 35 can only come from the info
    // entry.
    const auto block = Bake("info: {calculateLengthAutomatically: false, length: 35, height: 2}\n"
                            "children:\n  - template: Generation/Road\n");
    EXPECT_FLOAT_EQ(block->settings.length, 35.0f);
    EXPECT_FLOAT_EQ(block->settings.height, 2.0f);
}

TEST_F(Baking, RotatedGroupsGiveWorldPlacements)
{
    const auto block = Bake("children:\n  - name: Turned\n    position: [0, 0, 10]\n    rotation: [0, 90, 0]\n"
                            "    children:\n      - template: Generation/Bush1Forest\n        position: [0, 0, 2]\n");
    ASSERT_EQ(block->Elements().size(), 1u);
    // A turn of 90 degrees about y carries +z to +x, so the child's (0, 0, 2) becomes (2, 0, 0),
    // and with the group's position (2, 0, 10). The rotation leaves rounding errors, hence the
    // tolerance.
    const glm::vec3 p = block->Elements()[0].transformInfo.position;
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

TEST_F(Baking, RefusalsNameTheFileAndTheObject)
{
    // Expected messages run source file, object path, reason. An object without a name goes by the
    // last part of its template ("Trampoline"), nested ones are joined with slashes
    // ("Group/Element"), and a repeated copy carries a number ("Coin#1").
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } rows[] = {
        {"missingTemplate", "children:\n  - template: Generation/Trampoline\n",
         "Blocks/Test.yaml: Trampoline: no template 'Prefabs/Generation/Trampoline'"},
        {"notAnElement", "children:\n  - name: Sun\n    template: Generation/SceneLight\n",
         "Blocks/Test.yaml: Sun: the template's root is not a generation element"},
        {"missingMesh", "children:\n  - template: Generation/Element\n    mesh: NoSuchMesh\n",
         "Blocks/Test.yaml: Element: missing mesh 'NoSuchMesh'"},
        {"missingMaterial",
         "children:\n  - name: Group\n    children:\n      - template: Generation/Element\n"
         "        materials: [NoSuchMaterial]\n",
         "Blocks/Test.yaml: Group/Element: missing material 'NoSuchMaterial'"},
        {"cyclerWithoutPoints",
         "children:\n  - template: Generation/Guillotine\n    cyclers:\n"
         "      GuillotineBlade: {points: []}\n",
         "Blocks/Test.yaml: Guillotine/GuillotineBlade: a cycler without points"},
        {"noSuchCycler", "children:\n  - template: Generation/Guillotine\n    cyclers:\n      Lever: {startDelay: 1}\n",
         "Blocks/Test.yaml: Guillotine: no cycler on an object named 'Lever'"},
        {"repeatedCopy", "children:\n  - template: Generation/Coin\n    repeat: {count: 2}\n    mesh: Nope\n",
         "Blocks/Test.yaml: Coin#1: the template has no mesh filter on its root for 'mesh'"},
    };
    for (const auto& row : rows) {
        const std::string message = Refusal(row.text);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: a message may go on after the expected text but not begin differently.
        EXPECT_EQ(message.rfind(row.message, 0), 0u) << row.name << ": " << message;
    }
}

// Runs the whole bake three times into one output folder: first fresh, then unchanged, then with a
// block gone. It stands outside the fixture, so it opens and closes the store itself.
TEST(BakingAll, TwiceGivesIdenticalFilesAndStaleOnesGo)
{
    Engine::Resources& store = BlockBake::OpenStore(std::getenv("ES_ASSET_DIR"));
    TempFolder folder;
    TempFolder::Write(folder / "src/Blocks/Block.A.yaml", smallBlock);
    TempFolder::Write(folder / "src/Blocks/Block.B.yaml", "info: {length: 30}\nchildren:\n  - template: Generation/Road\n");
    TempFolder::Write(folder / "src/Levels.yaml", "levels:\n  - name: Level.01\n    blocks: [Block.A, Block.B, Block.A]\n");
    const fs::path sources = folder.Path() / "src", out = folder.Path() / "out";
    // A file that cannot be opened reads as an empty string, so the searches below fail on a
    // missing level and print what was read.
    auto read = [&](const std::string& relative) {
        std::ifstream in(out / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };

    const auto first = BlockBake::Baker(store).BakeAll({sources, out});
    // Two blocks and one level; Block.A is listed twice in the level but written once.
    ASSERT_EQ(first.written.size(), 3u);
    const std::string level = read("GenerationData/Levels/Level.01.asset");
    const std::string block = read("GenerationData/Blocks/Block.A.asset");
    // Block.A is 20 long and Block.B has its authored 30, so A, B, A gives 20 + 30 + 20 = 70: a
    // block counts each time it is listed.
    EXPECT_NE(level.find("distance: 70"), std::string::npos) << level;
    EXPECT_NE(level.find("GenerationData/Blocks/Block.B"), std::string::npos);

    // The output of the first run is left in place and a new Baker is used, so the result must
    // depend neither on files already there nor on state kept in the baker.
    BlockBake::Baker(store).BakeAll({sources, out});
    EXPECT_EQ(read("GenerationData/Levels/Level.01.asset"), level);
    EXPECT_EQ(read("GenerationData/Blocks/Block.A.asset"), block);

    fs::remove(sources / "Blocks/Block.B.yaml");
    // The level has to drop Block.B together with its source, since a level naming a block that
    // does not exist is refused, as the next test shows.
    TempFolder::Write(folder / "src/Levels.yaml", "levels:\n  - name: Level.01\n    blocks: [Block.A]\n");
    const auto third = BlockBake::Baker(store).BakeAll({sources, out});
    // The whole list is compared, so the block still in use and the level must not be reported as
    // removed. Paths are relative to the output folder.
    EXPECT_EQ(third.removed, (std::vector<std::string>{"GenerationData/Blocks/Block.B.asset"}));
    EXPECT_FALSE(fs::exists(out / "GenerationData/Blocks/Block.B.asset"));
    Engine::Resources::Close();
}

TEST(BakingAll, ALevelNamingAMissingBlockIsRefused)
{
    Engine::Resources& store = BlockBake::OpenStore(std::getenv("ES_ASSET_DIR"));
    TempFolder folder;
    // No Blocks folder is written at all, and the refusal must still name the level and the block
    // it asked for.
    TempFolder::Write(folder / "src/Levels.yaml", "levels:\n  - name: Level.01\n    blocks: [Block.Nowhere]\n");
    try {
        BlockBake::Baker(store).BakeAll({folder.Path() / "src", folder.Path() / "out"});
        FAIL() << "baked";
    } catch (const BlockBake::BakeError& e) {
        EXPECT_STREQ(e.what(), "Levels.yaml: Level.01: no block 'Block.Nowhere'");
    }
    Engine::Resources::Close();
}

} // namespace
