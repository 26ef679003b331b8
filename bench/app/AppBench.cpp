// One headless frame of the whole application after start-up (menu state, every system installed).
#include "tests/support/AllocationCounter.h"

#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void AppFrameInMenu(benchmark::State& state)
{
    Engine::Log::SetLevel("warn");
    const auto saves = std::filesystem::temp_directory_path() / "es-app-bench";
    std::filesystem::create_directories(saves);
    Engine::Platform::Preferences::Open(saves);
    Engine::RuntimeOptions options;
    options.headless = true;
    {
        Engine::Runtime runtime(options);
        const char* assets = std::getenv("ES_ASSET_DIR");
        App::InstallEngine(runtime, assets ? assets : "");
        App::InstallGame(runtime);
        for (int i = 0; i < 300; ++i) runtime.Step(1.0f / 60.0f); // boot, then let pools and buffers settle

        const long long before = TestSupport::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            runtime.Step(1.0f / 60.0f);
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(frames));
        runtime.GetScene().Clear();
        App::ShutdownEngine();
    }
    Engine::Platform::Preferences::Close();
    std::filesystem::remove_all(saves);
}
// Static managers start once per process, so the benchmark runs once with a fixed count.
BENCHMARK(AppFrameInMenu)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
