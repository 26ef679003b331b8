// Graphics quality: lower after slow measures and never higher again; higher after seven fast ones.
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/services/PerformanceManager.h"
#include "game/services/RenderPipeline.h"
#include "tests/game/core/TempAssets.h"
#include "tests/game/presentation/Listen.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Vellox::Managers::PerformanceManager;

// Five levels, each with knobs of its own.
struct Level {
    const char* name;
    float scale;
    bool shadows;
    int msaa;
};
// The index in this table must match the manager's index, because DrawsAtLevel compares by it.
// Index 0 is the best quality and 4 the cheapest; the leading digits keep the names in the same
// order when sorted. The scales are exact in binary, so they survive the trip through text.
constexpr Level kLevels[] = {{"0-ultra", 1.0f, true, 4},
                             {"1-high", 1.0f, true, 2},
                             {"2-medium", 1.0f, true, 0},
                             {"3-low", 0.75f, false, 0},
                             {"4-lowest", 0.5f, false, 0}};

// Gives each test the five levels as assets, an empty save folder and a record of every level
// change announced.
class Quality : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        Engine::TypeRegistry::Instance().Register<Vellox::Managers::RenderPipeline>("Vellox.Managers.RenderPipeline");
        for (const Level& level : kLevels)
            Write(std::string("Pipelines/") + level.name + ".asset",
                  std::string("type: Vellox.Managers.RenderPipeline\nrenderScale: ") + std::to_string(level.scale) +
                      "\nshadows: " + (level.shadows ? "true" : "false") + "\nmsaa: " + std::to_string(level.msaa) + "\n");
        // The type is registered and the files are written before the assets are opened, so the
        // manager can find and read them.
        Open();
        saves_ = std::filesystem::temp_directory_path() / ("es-quality-" + std::to_string(::getpid()));
        // A folder left by an earlier run could hold a stored level; removing it makes every test
        // start from the default.
        std::filesystem::remove_all(saves_);
        Engine::Platform::Preferences::Open(saves_);
    }
    void TearDown() override
    {
        // The store is closed before its folder goes away, so that it is not still open over
        // deleted files.
        Engine::Platform::Preferences::Close();
        std::filesystem::remove_all(saves_);
        TempAssets::TearDown();
    }
    // One measure: 300 frames at `fps` frames per second.
    static void Measure(float fps)
    {
        // Feeds exactly one measure, so each call ends on a measure boundary as long as no stray
        // frames were added before it.
        for (int i = 0; i < PerformanceManager::framesPerMeasure; ++i) PerformanceManager::AddFrame(1.0f / fps);
    }
    std::filesystem::path saves_;
    std::vector<int> changes;
    // Subscribes while the fixture is built, before Initialize, so the first announced level is
    // recorded too. It stands after the vector it writes to, and so is destroyed before it.
    Listen<int> changed{Vellox::Events::PipelineChanged, [this](int index) { changes.push_back(index); }};
};

TEST_F(Quality, StartsAtTheStoredOrDefaultLevel)
{
    PerformanceManager::Initialize();
    EXPECT_EQ(PerformanceManager::GetPipelines().size(), 5u);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    // Initialize announces the starting level as well, so listeners need no separate query.
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Quality, ASlowMeasureLowersQualityAndItNeverRisesAgain)
{
    PerformanceManager::Initialize();
    // One slow measure is enough to go from level 2 to 3, and the new level is stored at once.
    Measure(40.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 3);
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(PerformanceManager::storageKey, -1), 3);
    EXPECT_FALSE(PerformanceManager::IsUpgradeAllowed());
    // Twenty fast measures are far more than the seven that raise quality elsewhere, yet the level
    // stays: one drop forbids later rises.
    for (int i = 0; i < 20; ++i) Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 3);
    Measure(30.0f);
    Measure(30.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 4) << "clamped at the cheapest level";
    // The last 4 appears twice: a slow measure at the cheapest level announces the level again
    // though it does not change.
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 4, 4}));
}

TEST_F(Quality, SevenFastMeasuresRaiseQualityOneLevel)
{
    PerformanceManager::Initialize();
    // Six fast measures are one short, so nothing may happen yet; the seventh moves level 2 to 1,
    // a lower index being a better quality.
    for (int i = 0; i < 6; ++i) Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 1);
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(PerformanceManager::storageKey, -1), 1);
}

TEST_F(Quality, BetweenFiftyAndFiftyEightTheLevelStaysForever)
{
    PerformanceManager::Initialize();
    // Even turns measure 57.5 and odd ones 50.5, just inside both limits. Thirty of them neither
    // lower the level nor add up to a rise.
    for (int i = 0; i < 30; ++i) Measure(i % 2 ? 50.5f : 57.5f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(Quality, ResumingDropsTheFramesOfThePauseButStopAnalysisStopsMeasuring)
{
    PerformanceManager::Initialize();
    // With the long frame below this makes 299 frames, one short of a measure. Had they been kept,
    // the next frame would close 300 frames in about 10 s, some 30 frames per second, and drop the
    // level to 3.
    for (int i = 0; i < 298; ++i) PerformanceManager::AddFrame(1.0f / 60.0f);
    // The frame that spanned the pause would make this a slow measure.
    PerformanceManager::AddFrame(5.0f);
    Vellox::Events::ApplicationResumed.Call();
    // A full measure after the resume counts as fast, and a single fast one changes nothing.
    Measure(60.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
    PerformanceManager::StopAnalysis();
    // Ten frames per second would lower the level if measuring were still on.
    Measure(10.0f);
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), 2);
}

// A headless run steps a fixed 1/60 s: its frames say nothing of the device, and must neither raise
// the quality nor write it into the player's save.
TEST_F(Quality, HeadlessFramesLeaveTheQualityAndTheSaveAlone)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    PerformanceManager::Initialize();
    // One measure more than a rise needs: 300 times 8 is 2400 frames at 60 per second. If headless
    // frames counted, the level would have gone up by then.
    for (int i = 0; i < PerformanceManager::framesPerMeasure * (PerformanceManager::successesToUpgrade + 1); ++i) {
        Engine::Time::Advance(options.fixedStep);
        Vellox::Events::Update.Call();
    }
    EXPECT_EQ(PerformanceManager::GetCurrentPipeline(), PerformanceManager::defaultPipeline);
    EXPECT_EQ(changes, std::vector<int>{PerformanceManager::defaultPipeline});
    // The fallback -1 is no valid level, so getting it back means that the key was never written.
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(PerformanceManager::storageKey, -1), -1) << "nothing stored";
}

// The renderer draws with the knobs of the level in force, from the start and after every change.
::testing::AssertionResult DrawsAtLevel(const Engine::RenderSystem& renderer, int index)
{
    const Engine::RenderQuality& q = renderer.Quality();
    const Level& l = kLevels[index];
    if (q.renderScale == l.scale && q.shadows == l.shadows && q.msaa == l.msaa) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "renderer at scale " << q.renderScale << ", shadows " << q.shadows << ", msaa "
                                         << q.msaa << "; level " << index << " wants " << l.scale << ", " << l.shadows
                                         << ", " << l.msaa;
}

TEST_F(Quality, TheRendererTakesTheKnobsOfEachLevelInForce)
{
    // The renderer exists before Initialize and must pick up the first level from there, without
    // being told by the test.
    Engine::RenderSystem renderer;
    PerformanceManager::Initialize();
    EXPECT_TRUE(DrawsAtLevel(renderer, 2));
    Measure(45.0f);
    EXPECT_TRUE(DrawsAtLevel(renderer, 3));
    Measure(20.0f);
    EXPECT_TRUE(DrawsAtLevel(renderer, 4));
    // A direct change jumps from 4 to 0 although the slow measures forbid automatic rises: the ban
    // holds for measuring only.
    PerformanceManager::ChangePipeline(0);
    EXPECT_TRUE(DrawsAtLevel(renderer, 0));
}

TEST_F(Quality, ALevelWithoutShadowsDrawsNoShadowMapButLeavesTheLightsAsTheyAre)
{
    Engine::RenderSystem renderer;
    Engine::Scene scene;
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 4, -8});
    camera.AddComponent<Engine::Camera>();
    auto& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({50, 30, 0});
    Engine::Light& light = sun.AddComponent<Engine::Light>();
    // The light must cast shadows itself, or the count of shadow draws would be zero at every
    // level and prove nothing.
    light.SetShadows(Engine::LightShadows::Hard);
    auto box = Engine::PrimitiveMeshes::Box();
    Engine::Material material("Box");
    auto& o = scene.CreateObject("Box");
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(box.get());
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);

    PerformanceManager::Initialize();
    renderer.Render(scene, 540, 960);
    EXPECT_GT(renderer.LastStats().shadowDrawCalls, 0u) << "level 2 has shadows";
    Measure(30.0f);
    // Level 3 is the first one without shadows; the next render means nothing unless the drop
    // really happened.
    ASSERT_EQ(PerformanceManager::GetCurrentPipeline(), 3);
    renderer.Render(scene, 540, 960);
    EXPECT_EQ(renderer.LastStats().shadowDrawCalls, 0u);
    EXPECT_TRUE(light.CastsShadows()) << "the light's own setting stays";
    // A light switched off by its author stays off when a level with shadows comes back.
    light.SetShadows(Engine::LightShadows::None);
    // Level 1 allows shadows again, so zero shadow draws can now only come from the light's own
    // setting.
    PerformanceManager::ChangePipeline(1);
    EXPECT_FALSE(light.CastsShadows());
    renderer.Render(scene, 540, 960);
    EXPECT_EQ(renderer.LastStats().shadowDrawCalls, 0u);
}

} // namespace
