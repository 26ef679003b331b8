/*
 * Measures the time and heap allocations of tween updates, of creating and killing sequences, and
 * of storing callbacks. The tween benchmarks share one order: Initialize, build the tweens, run
 * some untimed frames, read the allocation count, time the frames, report the difference and Shut
 * down. The tween system is reached through static calls, so each benchmark brackets its work with
 * Initialize and Shutdown. The tweens write into Body objects local to the benchmark through
 * pointers or captured references, so those bodies must stay in place while tweens run.
 */
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "tests/support/AllocationCounter.h"

using namespace Engine;

namespace {

// One step at 60 frames a second. Update gets it for both arguments, so tweens on scaled and
// unscaled time advance alike.
constexpr float kFrame = 1.0f / 60.0f;

// Reports the allocations made since before, divided by the iteration count: 500 over 1000
// iterations shows as 0.5. The caller must read before after its setup, or the setup's allocations
// are counted too.
void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

struct Body {
    glm::vec3 position{0.0f};
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float alpha = 1.0f;
    int events = 0;
};

// 1,000 tweens running at once: 500 standalone, 500 inside 250 looping sequences.
void BM_Update1000RunningTweens(benchmark::State& state)
{
    // The capacities leave room above what is built below: 500 + 250 * 2 = 1000 tweens and 250
    // sequences.
    Tweens::Initialize({.tweenCapacity = 1300, .sequenceCapacity = 300});
    // Sized once and never grown: the tweens keep addresses of its elements, which a reallocation
    // would leave dangling.
    std::vector<Body> bodies(500);
    for (Body& b : bodies) {
        Tweens::FromTo(&b.alpha, 0.0f, 1.0f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    // Bodies are taken in pairs, giving 250 sequences. The even one is moved and counts events,
    // the odd one is rotated alongside it.
    for (std::size_t i = 0; i < bodies.size(); i += 2) {
        Body& b = bodies[i];
        Body& c = bodies[i + 1];
        Tweens::CreateSequence()
            .Append(Tweens::BlendBy([&b] { return b.position; }, [&b](const glm::vec3& p) { b.position = p; },
                                    glm::vec3(0.0f, 1.0f, 0.0f), 0.4f)
                        .SetEase(Ease::InOutQuad))
            .Join(Tweens::RotateBy([&c] { return c.rotation; }, [&c](const glm::quat& q) { c.rotation = q; },
                                   glm::vec3(0.0f, 90.0f, 0.0f), 0.4f))
            .AppendCallback([&b] { ++b.events; })
            .SetLoops(-1, LoopType::Incremental);
    }
    // These frames come before the count is read, so allocations made by the first updates are not
    // charged to the timed ones.
    for (int i = 0; i < 10; ++i) Tweens::Update(kFrame, kFrame);
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) Tweens::Update(kFrame, kFrame);
    ReportAllocations(state, before);
    // Read before Shutdown, while the tweens still exist.
    state.counters["tweens"] = static_cast<double>(Tweens::Stats().tweens);
    // One iteration counts as 1000 items, so the rate shown is tweens updated per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    Tweens::Shutdown();
}
BENCHMARK(BM_Update1000RunningTweens);

// 100 sequences built, updated once and killed every frame (half by handle, half by id).
void BM_CreateAndKill100SequencesPerFrame(benchmark::State& state)
{
    Tweens::Initialize();
    std::array<Body, 100> bodies;
    std::array<Sequence, 100> sequences;
    // One frame starts and ends with none of its sequences alive. Each lasts 0.3 + 0.1 = 0.4 s, as
    // the 0.2 s fade runs beside the move, so a single update of 1/60 s never gets to the callback
    // and every sequence is killed midway.
    auto frame = [&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            sequences[i] =
                Tweens::CreateSequence()
                    .Append(Tweens::BlendBy([&b] { return b.position; }, [&b](const glm::vec3& p) { b.position = p; },
                                            glm::vec3(0.0f, 0.0f, 1.0f), 0.3f))
                    .Join(Tweens::FromTo<float>([&b](float a) { b.alpha = a; }, 1.0f, 0.0f, 0.2f))
                    .AppendInterval(0.1f)
                    .AppendCallback([&b] { ++b.events; })
                    .SetId(i % 2 ? "retract" : "fallBack")
                    .SetTarget(&b);
        }
        Tweens::Update(kFrame, kFrame);
        // Even slots carry the id "fallBack" and are killed through their handles; the odd ones
        // are left for the KillById call. Together they cover all 100.
        for (std::size_t i = 0; i < sequences.size(); i += 2) sequences[i].Kill();
        Tweens::KillById("retract");
    };
    for (int i = 0; i < 10; ++i) frame();
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) frame();
    ReportAllocations(state, before);
    // Counts sequences, not frames: 100 per iteration.
    state.SetItemsProcessed(state.iterations() * 100);
    Tweens::Shutdown();
}
BENCHMARK(BM_CreateAndKill100SequencesPerFrame);

// A race-like frame once warm: endless spins, sequences started and stopped by name and by
// target, lookups by id. The counter is expected to be 0.
void BM_AllocationsPerWarmFrame(benchmark::State& state)
{
    Tweens::Initialize({.tweenCapacity = 600, .sequenceCapacity = 200});
    std::array<Body, 60> bodies;
    for (Body& b : bodies) {
        // These 60 endless spins are never killed, so they form the constant load under the short
        // sequences that frame adds.
        Tweens::CreateSequence()
            .Append(Tweens::RotateBy([&b] { return b.rotation; }, [&b](const glm::quat& q) { b.rotation = q; },
                                     glm::vec3(0.0f, 360.0f, 0.0f), 3.0f))
            .SetLoops(-1, LoopType::Incremental)
            .SetId("idleLoop")
            .SetTarget(&b);
    }
    int n = 0;
    auto frame = [&] {
        for (int i = 0; i < 8; ++i) {
            // Walks through the bodies eight at a time and wraps at 60: with n = 7 the values 56
            // to 63 pick bodies 56 to 59 and then 0 to 3.
            Body& b = bodies[static_cast<std::size_t>((n * 8 + i) % bodies.size())];
            // No sequence in this benchmark carries this id, so the call measures a lookup that
            // finds nothing.
            Tweens::KillById("shakeTweenName");
            Tweens::CreateSequence()
                .AppendInterval(0.05f, 0.1f)
                .Append(Tweens::BlendBy([&b] { return b.position; }, [&b](const glm::vec3& p) { b.position = p; },
                                        glm::vec3(0.0f, 0.0f, 1.0f), 0.1f)
                            .SetEase(Ease::OutQuad))
                .AppendCallback([&b] { ++b.events; })
                .SetId("animateDescription")
                .SetUpdate(i % 2 ? UpdateType::Unscaled : UpdateType::Scaled);
        }
        benchmark::DoNotOptimize(Tweens::IsPlayingById("animateDescription"));
        ++n;
        Tweens::Update(kFrame, kFrame);
    };
    // 120 frames are 2 s of tween time and 960 sequence starts, so the pools have been used and
    // reused before counting begins.
    for (int i = 0; i < 120; ++i) frame();
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) frame();
    ReportAllocations(state, before);
    Tweens::Shutdown();
}
BENCHMARK(BM_AllocationsPerWarmFrame);

// The mix a race keeps alive: spinning coins (an endless incremental turn each), coin bounces (two
// blended moves and a pause, looping), waits that end in a callback, position cyclers, and one
// interface wait on unscaled time. Reported per frame.
void BM_RaceMixFrame(benchmark::State& state)
{
    Tweens::Initialize({.tweenCapacity = 600, .sequenceCapacity = 200});
    std::array<Body, 30> coins;
    std::array<Body, 20> bounces;
    std::array<Body, 6> cyclers;
    int events = 0;
    for (Body& b : coins) {
        Tweens::CreateSequence()
            .Append(Tweens::RotateBy([&b] { return b.rotation; }, [&b](const glm::quat& q) { b.rotation = q; },
                                     glm::vec3(0.0f, 360.0f, 0.0f), 3.0f))
            .SetLoops(-1, LoopType::Incremental)
            .SetTarget(&b);
    }
    for (Body& b : bounces) {
        auto get = [&b] { return b.position; };
        auto set = [&b](const glm::vec3& p) { b.position = p; };
        // The second move undoes the first, so the body is back at its starting height when the
        // loop restarts. One round takes 0.2 + 0.2 + 0.3 = 0.7 s.
        Tweens::CreateSequence()
            .Append(Tweens::BlendBy(get, set, glm::vec3(0.0f, 0.5f, 0.0f), 0.2f).SetEase(Ease::InOutQuad))
            .Append(Tweens::BlendBy(get, set, glm::vec3(0.0f, -0.5f, 0.0f), 0.2f).SetEase(Ease::InOutQuad))
            .AppendInterval(0.3f)
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(&b);
    }
    // The waits run from 2.0 to 3.1 s in steps of 0.1, which spreads the callbacks over different
    // frames.
    for (int i = 0; i < 12; ++i)
        Tweens::CreateSequence()
            .AppendInterval(2.0f + 0.1f * static_cast<float>(i))
            .AppendCallback([&events] { ++events; })
            .SetLoops(-1);
    for (Body& b : cyclers) {
        auto get = [&b] { return b.position; };
        auto set = [&b](const glm::vec3& p) { b.position = p; };
        // Out to x = 2, back to the origin, then a pause: 2.5 s a round, ending where Restart
        // begins.
        Tweens::CreateSequence()
            .Append(Tweens::To(get, set, glm::vec3(2.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::InOutQuad))
            .Append(Tweens::To(get, set, glm::vec3(0.0f), 1.0f))
            .AppendInterval(0.5f)
            .SetLoops(-1, LoopType::Restart);
    }
    Tweens::CreateSequence()
        .AppendInterval(2.0f)
        .AppendCallback([&events] { ++events; })
        .SetLoops(-1)
        .SetUpdate(UpdateType::Unscaled);
    for (int i = 0; i < 10; ++i) Tweens::Update(kFrame, kFrame);
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) Tweens::Update(kFrame, kFrame);
    ReportAllocations(state, before);
    // Every sequence loops without end, so the setup should still be alive here: 30 + 20 + 12 + 6
    // + 1 = 69.
    state.counters["sequences"] = static_cast<double>(Tweens::Stats().sequences);
    benchmark::DoNotOptimize(events);
    Tweens::Shutdown();
}
BENCHMARK(BM_RaceMixFrame);

// How many bytes of captures std::function keeps without allocating (libstdc++ here); our
// callbacks use SmallFunction, which never allocates (larger captures do not compile).
template <std::size_t Bytes> void BM_StdFunctionWithCapture(benchmark::State& state)
{
    // The lambda's only capture is this struct, so the callable is exactly Bytes large.
    struct Capture {
        std::array<char, Bytes> bytes{};
    };
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) {
        Capture c;
        std::function<void()> f = [c] { benchmark::DoNotOptimize(c.bytes.data()); };
        benchmark::DoNotOptimize(f);
    }
    state.counters["allocs_per_function"] =
        benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
// On 64-bit builds libstdc++ stores up to 16 bytes of a trivially copyable callable inside the
// function object. The first two sizes fit, while 24 bytes cost one allocation per function.
BENCHMARK(BM_StdFunctionWithCapture<8>);
BENCHMARK(BM_StdFunctionWithCapture<16>);
BENCHMARK(BM_StdFunctionWithCapture<24>);

void BM_SmallFunctionWithCapture(benchmark::State& state)
{
    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) {
        // The capture is 40 bytes, larger than any of the std::function cases above.
        std::array<char, 40> c{};
        TweenCallback f = [c] { benchmark::DoNotOptimize(c.data()); };
        benchmark::DoNotOptimize(f);
    }
    state.counters["allocs_per_function"] =
        benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmallFunctionWithCapture);

} // namespace

BENCHMARK_MAIN();
