// One race frame of the whole game drawn on the software renderer at 540 × 960, at every quality level of the
// game's table: draw calls (scene, shadow, interface), triangles, state changes, and the frame's CPU + GPU time
// (the draw and a glFinish; with the CPU time of all the process's threads, the software renderer's own included).
// A real level is raced on autoplay until the racers are well under way; the scene is
// then held still and the same frame is drawn at each level, so the levels are compared on one picture.
#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/RaceSession.h"
#include "game/services/PerformanceManager.h"
#include "game/services/RenderPipeline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace Game = Vellox::Application;
using Machine = Game::Controllers::GameStateMachine;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// A level from the middle of the list: moving obstacles, boosts and coins.
constexpr int kLevel = 10;
// Racing frames played (and drawn) before the frame is held: the racers are spread along the road by then.
constexpr int kRacingFrames = 240;

struct RacingGame {
    std::filesystem::path saves;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Game::Entities::RaceSession> session;
    std::string problem;

    RacingGame()
    {
        Engine::Log::SetLevel("error");
        saves = std::filesystem::temp_directory_path() / ("es-race-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        Engine::Platform::Preferences::Open(saves).SetInt(Game::Managers::CounterManager::levelStorageKey, kLevel);
        Engine::Random::Seed(7);
        Engine::RuntimeOptions options;
        options.headless = true;
        options.offscreenGraphics = true;
        options.fixedStep = kStep;
        options.width = kWidth;
        options.height = kHeight;
        runtime = std::make_unique<Engine::Runtime>(options);
        if (!runtime->HasGraphics()) {
            problem = "no offscreen GL context";
            return;
        }
        const char* assets = std::getenv("ES_ASSET_DIR");
        App::InstallEngine(*runtime, assets ? assets : "");
        App::InstallGame(*runtime);
        session = std::make_unique<Game::Entities::RaceSession>(
            INT_MAX, [](const std::string&) {}, [](bool) {});
        auto& global = Game::Managers::StatesManager::globalStateMachine();
        int racing = 0;
        for (int i = 0; i < 60 * 60 && racing < kRacingFrames; ++i) {
            runtime->Step(kStep);
            if (global.IsState<Machine::Game>()) ++racing;
        }
        if (racing < kRacingFrames) problem = "the race did not get under way";
    }

    ~RacingGame()
    {
        if (runtime) {
            session.reset();
            runtime->GetScene().Clear();
            App::ShutdownEngine();
            runtime.reset();
        }
        Engine::Platform::Preferences::Close();
        std::filesystem::remove_all(saves);
    }
};

RacingGame* game = nullptr;

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RaceFrameAtQuality(benchmark::State& state, int level)
{
    if (!game->problem.empty()) {
        state.SkipWithError(game->problem.c_str());
        return;
    }
    const auto& pipelines = Vellox::Managers::PerformanceManager::GetPipelines();
    if (level >= static_cast<int>(pipelines.size())) {
        state.SkipWithError("no such quality level");
        return;
    }
    const Vellox::Managers::RenderPipeline& p = *pipelines[static_cast<std::size_t>(level)];
    Engine::RenderSystem& renderer = *Engine::RenderSystem::Current();
    Engine::Scene& scene = game->runtime->GetScene();
    int width = 0, height = 0;
    game->runtime->DrawableSize(width, height);
    const Engine::RenderQuality before = renderer.Quality();
    renderer.SetQuality({p.renderScale, p.shadows, p.msaa, p.shadowMapSize, p.softShadows});
    // The first frames at a level make its targets and resize the shadow map.
    for (int i = 0; i < 3; ++i) renderer.Render(scene, width, height);
    renderer.Finish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        renderer.Render(scene, width, height);
        renderer.Finish();
    }
    // The software renderer draws on threads of its own: all of the process's CPU time, per frame.
    state.counters["cpu_all_threads_ms"] = 1e3 * (ProcessCpuSeconds() - cpuBefore) /
                                           static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const Engine::RenderStats& s = renderer.LastStats();
    state.counters["scene_draws"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["ui_draws"] = s.uiDrawCalls;
    state.counters["all_draws"] = s.drawCalls + s.shadowDrawCalls + s.uiDrawCalls;
    state.counters["gl_draws"] = renderer.LastBackendStats().drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["state_changes"] = s.materialChanges;
    state.counters["program_changes"] = s.programChanges;
    state.counters["shadow_map"] = renderer.LastBackendStats().shadowMapSize;
    state.counters["soft_shadows"] = p.softShadows ? 1 : 0;
    renderer.SetQuality(before);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Static managers start once per process: one game for every level.
    game = new RacingGame();
    const int levels = std::max(1, static_cast<int>(Vellox::Managers::PerformanceManager::GetPipelines().size()));
    for (int level = 0; level < levels; ++level)
        benchmark::RegisterBenchmark(("RaceFrameAtQuality/" + std::to_string(level)).c_str(), RaceFrameAtQuality, level)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete game;
    return 0;
}
