// Level and block records: distances, the level choice by counter, and what a record captures of an object.
#include "tests/support/TempFolder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/GenerationTypes.h"
#include "game/generation/LevelData.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::TempFolder;

namespace {

using Vellox::Application::Generation::BlockData;
using Vellox::Application::Generation::LevelData;
using Vellox::Application::Managers::DataManager;

void SetLength(BlockData& b, float length) { b.settings.length = length; }

TEST(LevelData, SetDataRecomputesTheDistance)
{
    BlockData a, b, empty;
    SetLength(a, 20.0f);
    SetLength(b, 35.5f);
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
    level.distance = 999.0f;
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
    source.Elements().emplace_back();
    EXPECT_EQ(copy.Elements().size(), 4u) << "the record array is shared, not copied";
}

// The catalogue lists levels by file name; counter 1 plays the second entry and wraps after the last.
TEST(DataManager, TheCounterPicksLevelsByModulo)
{
    TempFolder assets;
    for (const char* name : {"Level.00", "Level.01", "Level.02"})
        TempFolder::Write(assets / (std::string("GenerationData/Levels/") + name + ".asset"),
                     "type: Vellox.Application.Generation.LevelData\ndistance: 0\ndata: []\n");
    auto& types = Engine::TypeRegistry::Instance();
    Vellox::Application::RegisterGenerationTypes(types);
    Engine::Resources::Open(assets.Path());

    const struct {
        int counter;
        const char* level;
    } rows[] = {{1, "Level.01"}, {2, "Level.02"}, {3, "Level.00"}, {4, "Level.01"}, {5, "Level.02"}};
    for (const auto& row : rows) {
        DataManager::ChooseLevel(row.counter);
        ASSERT_NE(DataManager::GetCurrentLevelData(), nullptr);
        EXPECT_EQ(DataManager::GetCurrentLevelData()->Name(), row.level) << "counter " << row.counter;
    }
    EXPECT_EQ(DataManager::startBlockData, nullptr) << "a missing start block leaves the field empty";
    Engine::Resources::Close();
}

TEST(DataManager, NoLevelAtAllCannotBeChosen)
{
    TempFolder assets;
    Engine::Resources::Open(assets.Path());
    EXPECT_THROW(DataManager::ChooseLevel(1), std::out_of_range);
    Engine::Resources::Close();
}

TEST(DataManager, TheStartAndFinishBlocksAreKeptApart)
{
    TempFolder assets;
    const std::string block = "type: Vellox.Application.Generation.BlockData\nsettings: {length: 20, height: 0}\n";
    for (const char* name : {"Block.Easy.01", "Block.Finish", "Block.Start"})
        TempFolder::Write(assets / (std::string("GenerationData/Blocks/") + name + ".asset"), block);
    TempFolder::Write(assets / "GenerationData/Levels/Level.01.asset",
                 "type: Vellox.Application.Generation.LevelData\ndistance: 5\n"
                 "data: [GenerationData/Blocks/Block.Start, GenerationData/Blocks/Block.Finish]\n");
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Engine::Resources::Open(assets.Path());
    DataManager::ChooseLevel(0);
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
    block.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    Engine::SceneObject& element = block.CreateChild("Element");
    element.GetTransform().SetLocalPosition({1.0f, 0.5f, 2.0f});
    element.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    element.SetLayer(8);
    Engine::SceneObject& first = element.CreateChild("First");
    auto& box = first.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetCenter({0.0f, 0.5f, 0.0f});
    box.SetSize({1.0f, 2.0f, 3.0f});
    element.CreateChild("Second").AddComponent<Engine::BoxCollider>().SetSize({9.0f, 9.0f, 9.0f});

    const BlockData::TransformInfo transform(element);
    EXPECT_EQ(transform.position, glm::vec3(1.0f, 0.5f, 12.0f));
    EXPECT_EQ(transform.scale, glm::vec3(2.0f));
    EXPECT_EQ(transform.layer, 8);
    const BlockData::BoxColliderInfo boxInfo(element);
    EXPECT_TRUE(boxInfo.isEnabled);
    EXPECT_TRUE(boxInfo.isTrigger);
    EXPECT_EQ(boxInfo.size, glm::vec3(1.0f, 2.0f, 3.0f));
    const BlockData::SphereColliderInfo sphereInfo(element);
    EXPECT_FALSE(sphereInfo.isEnabled);
    EXPECT_FLOAT_EQ(sphereInfo.radius, 0.0f);
    EXPECT_EQ(BlockData::ShadowsInfo(element).shadowCastingMode, 0) << "no renderer: Off";
    element.CreateChild("Look").AddComponent<Engine::MeshRenderer>().SetShadowCasting(Engine::ShadowCastingMode::TwoSided);
    EXPECT_EQ(BlockData::ShadowsInfo(element).shadowCastingMode, 2);
}

} // namespace
