// A whole headless race of the whole game: a real level, the player on autoplay, the bots, every
// element, tween and particle. A first race warms every pool; the second, on the same level, is
// measured from the end of the first to its own end (finish screen, reset, menu, tap, countdown,
// race), as races follow each other in a session. Allocations are counted on the racing frames
// after the first second of the race, when the level is built and the pools are warm; the frame
// that ends the race (finish screen, saves, analytics) is counted on its own.
#include "tests/support/AllocationCounter.h"

#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "game/flow/CounterManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/RaceSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

namespace Game = Vellox::Application;
using Machine = Game::Controllers::GameStateMachine;
constexpr float kStep = 1.0f / 60.0f;
// A level from the middle of the list: moving obstacles, boosts and coins.
constexpr int kLevel = 10;
// Racing frames left out of the allocation count while the race settles.
constexpr long long kSettleFrames = 60;
constexpr int kRaceFrameCap = 60 * 300;

template <typename Done> bool StepUntil(Engine::Runtime& runtime, const Done& done, int maxFrames)
{
    for (int i = 0; i < maxFrames && !done(); ++i) runtime.Step(kStep);
    return done();
}

void HeadlessRace(benchmark::State& state)
{
    Engine::Log::SetLevel("error");
    const auto saves = std::filesystem::temp_directory_path() / ("es-race-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    Engine::Platform::Preferences::Open(saves).SetInt(Game::Managers::CounterManager::levelStorageKey, kLevel);
    Engine::Random::Seed(7);
    Engine::RuntimeOptions options;
    options.headless = true;
    options.fixedStep = kStep;
    {
        Engine::Runtime runtime(options);
        const char* assets = std::getenv("ES_ASSET_DIR");
        App::InstallEngine(runtime, assets ? assets : "");
        App::InstallGame(runtime);
        {
            Game::Entities::RaceSession session(INT_MAX, {}, {});
            auto& global = Game::Managers::StatesManager::globalStateMachine();
            if (!StepUntil(
                    runtime, [&] { return !session.Results().empty(); }, kRaceFrameCap))
                state.SkipWithError("the warm-up race did not end");
            // The session moves on to the next level; the measured race plays the same one again.
            Game::Managers::CounterManager::SetStoredLevel(kLevel);

            long long frames = 0, racingFrames = 0, countedFrames = 0, countedAllocations = 0, worstFrame = 0;
            long long finishFrame = 0, allocatingFrames = 0;
            double seconds = 0.0;
            // Headless, nothing is drawn and no draw list is built. Every 60th racing frame is also built as a window
            // would draw it, outside the timed part, for the draw list's cost and what it holds.
            Engine::RenderSystem& renderer = *Engine::RenderSystem::Current();
            double drawListSeconds = 0.0, sampledSeconds = 0.0;
            long long samples = 0;
            std::uint32_t mostCalls = 0, mostTriangles = 0, mostShadowCalls = 0, mostUiCalls = 0, mostChanges = 0;
            long long allocations = 0;
            for (auto _ : state) {
                const long long before = TestSupport::AllocationCount();
                const auto start = std::chrono::steady_clock::now();
                while (session.Results().size() < 2 && frames < kRaceFrameCap) {
                    const bool racing = global.IsState<Machine::Game>();
                    const long long frameStart = TestSupport::AllocationCount();
                    runtime.Step(kStep);
                    const long long made = TestSupport::AllocationCount() - frameStart;
                    ++frames;
                    if (racing && !global.IsState<Machine::Game>()) {
                        finishFrame = made;
                    } else if (racing && ++racingFrames > kSettleFrames) {
                        ++countedFrames;
                        countedAllocations += made;
                        worstFrame = std::max(worstFrame, made);
                        if (made) ++allocatingFrames;
                        if (racingFrames % 60 == 0) {
                            const auto sampleStart = std::chrono::steady_clock::now();
                            int width = 0, height = 0;
                            runtime.DrawableSize(width, height);
                            renderer.SetBuildWithoutGraphics(true);
                            renderer.Render(runtime.GetScene(), width, height);
                            renderer.SetBuildWithoutGraphics(false);
                            const double took =
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - sampleStart).count();
                            sampledSeconds += took;
                            drawListSeconds += took;
                            ++samples;
                            const Engine::RenderStats& rs = renderer.LastStats();
                            const std::uint32_t calls = rs.drawCalls + rs.shadowDrawCalls + rs.uiDrawCalls;
                            if (calls > mostCalls) {
                                mostCalls = calls;
                                mostShadowCalls = rs.shadowDrawCalls;
                                mostUiCalls = rs.uiDrawCalls;
                            }
                            mostTriangles = std::max(mostTriangles, rs.triangles);
                            mostChanges = std::max(mostChanges, rs.materialChanges);
                        }
                    }
                }
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - sampledSeconds;
                allocations = TestSupport::AllocationCount() - before;
            }
            if (session.Results().size() < 2) {
                state.SkipWithError("the measured race did not end");
            } else if (!session.Results()[1].finished || session.Results()[1].level != session.Results()[0].level) {
                state.SkipWithError("the measured race is not a finished race of the warm-up's level");
            } else {
                const double perFrame = seconds / static_cast<double>(frames);
                const double raceSeconds = session.Results()[1].time;
                state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
                state.counters["race_s"] = benchmark::Counter(raceSeconds);
                state.counters["us_per_frame"] = benchmark::Counter(1e6 * perFrame);
                state.counters["fps"] = benchmark::Counter(1.0 / perFrame);
                state.counters["races_per_s"] = benchmark::Counter(1.0 / seconds);
                state.counters["realtime_factor"] = benchmark::Counter(static_cast<double>(frames) * kStep / seconds);
                state.counters["allocs_per_race_frame"] = benchmark::Counter(
                    countedFrames ? static_cast<double>(countedAllocations) / static_cast<double>(countedFrames) : 0.0);
                state.counters["allocs_worst_race_frame"] = benchmark::Counter(static_cast<double>(worstFrame));
                state.counters["allocating_race_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames));
                state.counters["allocs_finish_frame"] = benchmark::Counter(static_cast<double>(finishFrame));
                state.counters["allocs_per_frame_all"] =
                    benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
                state.counters["counts_malloc"] = benchmark::Counter(TestSupport::CountsMalloc() ? 1.0 : 0.0);
                state.counters["drawlist_us"] =
                    benchmark::Counter(samples ? 1e6 * drawListSeconds / static_cast<double>(samples) : 0.0);
                state.counters["most_draw_calls"] = benchmark::Counter(static_cast<double>(mostCalls));
                state.counters["its_shadow_calls"] = benchmark::Counter(static_cast<double>(mostShadowCalls));
                state.counters["its_ui_calls"] = benchmark::Counter(static_cast<double>(mostUiCalls));
                state.counters["most_triangles"] = benchmark::Counter(static_cast<double>(mostTriangles));
                state.counters["most_state_changes"] = benchmark::Counter(static_cast<double>(mostChanges));
                state.counters["racers"] =
                    benchmark::Counter(static_cast<double>(Game::Managers::CharactersManager::GetCharacters().size()));
            }
        }
        runtime.GetScene().Clear();
        App::ShutdownEngine();
    }
    Engine::Platform::Preferences::Close();
    std::filesystem::remove_all(saves);
}
// Static managers start once per process, so one benchmark, one iteration: one whole race.
BENCHMARK(HeadlessRace)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
