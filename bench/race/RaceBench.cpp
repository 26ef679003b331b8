// A whole-application headless race frame: a real level, the player on autoplay, three bots, every
// element, tween and particle of the race. One race is played first so every pool is warm; the
// second race on the same level is measured.
#include "tests/support/AllocationCounter.h"

#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/RaceSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace {

namespace Game = Vellox::Application;
using Machine = Game::Controllers::GameStateMachine;
constexpr float kStep = 1.0f / 60.0f;
// A level from the middle of the list: moving obstacles, boosts and coins.
constexpr int kLevel = 10;

bool StepUntil(Engine::Runtime& runtime, const auto& done, int maxFrames)
{
    for (int i = 0; i < maxFrames && !done(); ++i) runtime.Step(kStep);
    return done();
}

void RaceFrame(benchmark::State& state)
{
    Engine::Log::SetLevel("error");
    const auto saves = std::filesystem::temp_directory_path() / ("es-race-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    Engine::Platform::Preferences::Open(saves).SetInt(Game::Managers::CounterManager::levelStorageKey, kLevel);
    Engine::Random::Seed(7);
    Engine::RuntimeOptions options;
    options.headless = true;
    {
        Engine::Runtime runtime(options);
        const char* assets = std::getenv("ES_ASSET_DIR");
        App::InstallEngine(runtime, assets ? assets : "");
        App::InstallGame(runtime);
        {
            Game::Entities::RaceSession session(INT_MAX, {}, {});
            auto& global = Game::Managers::StatesManager::globalStateMachine();
            // The warm-up race, then the same level again.
            if (!StepUntil(runtime, [&] { return !session.Results().empty(); }, 60 * 300))
                state.SkipWithError("the warm-up race did not end");
            Game::Managers::CounterManager::SetStoredLevel(kLevel);
            if (!StepUntil(runtime, [&] { return session.Results().size() == 1 && global.IsState<Machine::Game>(); }, 60 * 30))
                state.SkipWithError("the second race did not start");
            StepUntil(runtime, [] { return false; }, 120);

            long long frames = 0, racing = 0;
            const long long before = TestSupport::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            for (auto _ : state) {
                runtime.Step(kStep);
                ++frames;
                racing += global.IsState<Machine::Game>() ? 1 : 0;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long long allocations = TestSupport::AllocationCount() - before;
            state.counters["us_per_frame"] = benchmark::Counter(1e6 * seconds / static_cast<double>(frames));
            state.counters["realtime_factor"] = benchmark::Counter(static_cast<double>(frames) * kStep / seconds);
            state.counters["allocs_per_frame"] =
                benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
            state.counters["racing_share"] = benchmark::Counter(static_cast<double>(racing) / static_cast<double>(frames));
            state.counters["racers"] =
                benchmark::Counter(static_cast<double>(Game::Managers::CharactersManager::GetCharacters().size()));
        }
        runtime.GetScene().Clear();
        App::ShutdownEngine();
    }
    Engine::Platform::Preferences::Close();
    std::filesystem::remove_all(saves);
}
// Static managers start once per process, so the benchmark runs once with a fixed count: 20 s of race.
BENCHMARK(RaceFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
