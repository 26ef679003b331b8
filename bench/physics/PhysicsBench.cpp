// One race frame of physics: 5 stretching racers, 300 static and 30 moving colliders; the step
// (sync, contacts) and 10 queries (an overlap box and a sweep per racer). The counter
// allocs_per_frame counts heap requests (tests/support/AllocationCounter.h), Bullet's included.
#include "tests/support/AllocationCounter.h"
#include "tests/support/RaceScene.h"

#include <benchmark/benchmark.h>

namespace {

void Warm(TestSupport::RaceScene& race)
{
    for (int i = 0; i < 2 * TestSupport::RaceScene::kPeriod; ++i) race.Frame();
}

void BM_PhysicsRaceFrame(benchmark::State& state)
{
    TestSupport::RaceScene race(5, 300, 30);
    Warm(race);
    const long contacts = race.contacts;
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) race.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(TestSupport::AllocationCount() - before) / frames;
    state.counters["contacts_per_frame"] = static_cast<double>(race.contacts - contacts) / frames;
    state.counters["colliders"] = static_cast<double>(race.physics.ColliderCount());
}
BENCHMARK(BM_PhysicsRaceFrame)->Unit(benchmark::kMicrosecond);

// The ten probes alone, on a settled world.
void BM_PhysicsRaceQueries(benchmark::State& state)
{
    TestSupport::RaceScene race(5, 300, 30);
    Warm(race);
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) race.Probes();
    state.counters["allocs_per_frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsRaceQueries)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
