#pragma once
// The game booted headless, with helpers to lay hand-made levels of plain elements.
#include "tests/support/GameHarness.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/Controller.h"
#include "game/generation/DataManager.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/Generator.h"
#include "game/generation/LevelData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GenerationTest {

using Vellox::Application::Generation::BlockData;
using Vellox::Application::Generation::Controller;
using Vellox::Application::Generation::Generator;
using Vellox::Application::Generation::LevelData;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.Boot()); }

    // A block of `length` whose plain elements stand at the given z (relative to the block's start).
    BlockData& AddBlock(float length, std::vector<float> elementZs = {})
    {
        auto block = std::make_unique<BlockData>();
        block->settings.length = length;
        for (float z : elementZs) {
            BlockData::GenerationElementData record;
            record.transformInfo.position = {0.0f, 0.0f, z};
            block->Elements().push_back(record);
        }
        blocks.push_back(std::move(block));
        return *blocks.back();
    }

    // Makes the hand-made blocks the level being played.
    void UseLevel(std::vector<BlockData*> list)
    {
        level.SetData(std::move(list));
        Vellox::Application::Managers::DataManager::levelsData = {&level};
        Vellox::Application::Managers::DataManager::ChooseLevel(0);
    }
    void UseAllBlocks()
    {
        std::vector<BlockData*> list;
        for (const auto& b : blocks) list.push_back(b.get());
        UseLevel(std::move(list));
    }

    static Controller& TheController()
    {
        return *Vellox::Application::Managers::GenerationManager::GetControllers().front();
    }
    static Generator& TheGenerator() { return dynamic_cast<Generator&>(*TheController().GetGenerators().front()); }
    // The generator measures from the rig's root, the main camera entity.
    static void MoveCamera(float z)
    {
        auto& rig = Vellox::Pools::ObjectOf(*Vellox::Managers::ScenesManager::GetCamera());
        ASSERT_NE(rig.GetComponentInChildren<Engine::Camera>(true), nullptr);
        rig.GetTransform().SetPosition({0.0f, 0.0f, z});
    }
    static auto& Settings() { return Vellox::Application::Managers::SettingsManager::application(); }

    TestSupport::GameHarness harness;
    std::vector<std::unique_ptr<BlockData>> blocks;
    LevelData level;
};

} // namespace GenerationTest
