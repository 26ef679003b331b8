// One headless frame of a scene of 500 objects, each with a component that updates.
#include "tests/support/AllocationCounter.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// Steps a headless runtime and reports the time and heap requests of a frame. Each update moves
// its object 0.01 along local z, so the frame includes changed transforms as well as the calls
// themselves.
struct Spinner : Engine::Component {
    void Update() override
    {
        auto& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
    }
};

void HeadlessFrame500(benchmark::State& state)
{
    Engine::Log::SetLevel("warn");
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    for (int i = 0; i < 500; ++i) runtime.GetScene().CreateObject("o").AddComponent<Spinner>();
    for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60.0f); // warm up: starts done, buffers sized

    const long long before = TestSupport::AllocationCount();
    // Counted by hand as the divisor for the requests made since the reading above, which leaves
    // out building the scene and warming up.
    long long frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(HeadlessFrame500);

} // namespace

BENCHMARK_MAIN();
