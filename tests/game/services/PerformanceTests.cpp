// Graphics quality: lower after slow measures and never higher again; higher after seven fast ones.
#include "engine/platform/Preferences.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/Events.h"
#include "game/core/StorageManager.h"
#include "game/services/PerformanceManager.h"
#include "game/services/RenderPipeline.h"
#include "tests/game/core/TempAssets.h"
#include "tests/game/presentation/Listen.h"

#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

using Vellox::Managers::PerformanceManager;

class Quality : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        Engine::TypeRegistry::Instance().Register<Vellox::Managers::RenderPipeline>("Vellox.Managers.RenderPipeline");
        for (const char* name : {"0-ultra", "1-high", "2-medium", "3-low", "4-lowest"})
            Write(std::string("Pipelines/") + name + ".asset", "type: Vellox.Managers.RenderPipeline\nshadows: true\n");
        Open();
        saves_ = std::filesystem::temp_directory_path() / ("es-quality-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves_);
        Engine::Platform::Preferences::Open(saves_);
    }
    void TearDown() override
    {
        Engine::Platform::Preferences::Close();
        std::filesystem::remove_all(saves_);
        TempAssets::TearDown();
    }
    // One measure: 300 frames at `fps` frames per second.
    static void Measure(float fps)
    {
        for (int i = 0; i < PerformanceManager::framesPerMeasure; ++i) PerformanceManager::AddFrame(1.0f / fps);
    }
    std::filesystem::path saves_;
    std::vector<int> changes;
    Listen<int> changed{Vellox::Events::PipelineChanged, [this](int index) { changes.push_back(index); }};
};

TEST_F(Quality, StartsAtTheStoredOrDefaultLevel)
{
    PerformanceManager::Initialize();
    EXPECT_EQ(PerformanceManager::GetPipelines().size(), 5u);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Quality, ASlowMeasureLowersQualityAndItNeverRisesAgain)
{
    PerformanceManager::Initialize();
    Measure(40.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 3);
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(PerformanceManager::storageKey, -1), 3);
    EXPECT_FALSE(PerformanceManager::IsUpgradeAllowed());
    for (int i = 0; i < 20; ++i) Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 3);
    Measure(30.0f);
    Measure(30.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 4) << "clamped at the cheapest level";
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 4, 4}));
}

TEST_F(Quality, SevenFastMeasuresRaiseQualityOneLevel)
{
    PerformanceManager::Initialize();
    for (int i = 0; i < 6; ++i) Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 1);
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(PerformanceManager::storageKey, -1), 1);
}

TEST_F(Quality, BetweenFiftyAndFiftyEightTheLevelStaysForever)
{
    PerformanceManager::Initialize();
    for (int i = 0; i < 30; ++i) Measure(i % 2 ? 50.5f : 57.5f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Quality, ResumingDropsTheFramesOfThePauseButStopAnalysisStopsMeasuring)
{
    PerformanceManager::Initialize();
    for (int i = 0; i < 298; ++i) PerformanceManager::AddFrame(1.0f / 60.0f);
    // The frame that spanned the pause would make this a slow measure.
    PerformanceManager::AddFrame(5.0f);
    Vellox::Events::ApplicationResumed.Call();
    Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    PerformanceManager::StopAnalysis();
    Measure(10.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
}

} // namespace
