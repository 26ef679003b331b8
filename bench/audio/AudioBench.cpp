// Audio frames on OpenAL's null device: 32 sources playing (loops, some moving in 3D, a few with
// changing volume), as a race's engines, coins and music do. allocs_per_frame counts heap
// requests (tests/support/AllocationCounter.h), OpenAL's own included.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Engine;

namespace {

// Synthesises mono clips in memory and plays them through the OpenAL backend, timing a steady
// frame of many sources and the first play of a new clip. Both benchmarks ask for the null driver
// before opening the audio system, and skip if another backend is current afterwards. Clips, scene
// and sources live in an inner block, so they are destroyed before the system is closed. Heap
// requests are the difference of two readings of a running count.
AudioClip Tone(const char* name, float seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
    // The phase advances 0.05 radians a sample, so at 44100 samples a second the tone is about 351
    // Hz.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip(name, std::move(samples), 44100, 1);
}

void BM_AudioFrame32Sources(benchmark::State& state)
{
    // The last argument 0 keeps a driver already set in the environment; the null driver is only
    // the default.
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSystem::Open(AudioSystem::Backend::OpenAL);
    if (AudioSystem::Current() != AudioSystem::Backend::OpenAL) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    {
        // Declared before the scene, so it is destroyed after the sources that point to it.
        const AudioClip loop = Tone("loop", 1.0f);
        Scene scene;
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 32; ++i) {
            auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
            s.clip = &loop;
            s.loop = true;
            // Odd sources are fully spatial: 16 of the 32.
            s.spatialBlend = i % 2 ? 1.0f : 0.0f;
            s.Play();
            sources.push_back(&s);
        }
        int frame = 0;
        auto step = [&] {
            ++frame;
            // Sources 0 to 3 move; of these, 1 and 3 are spatial.
            for (int i = 0; i < 4; ++i)
                sources[static_cast<std::size_t>(i)]->GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(frame)});
            // One source a frame has its volume written, in turn: frame 33 comes back to source 1.
            sources[static_cast<std::size_t>(frame % 32)]->volume = 0.5f + 0.5f * static_cast<float>(frame % 2);
            AudioSystem::Step(1.0f / 60.0f);
        };
        // One second of game time runs before the count is read, which keeps start-up requests out
        // of the average.
        for (int i = 0; i < 60; ++i) step();
        const long long before = TestSupport::AllocationCount();
        for (auto _ : state) step();
        state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(TestSupport::AllocationCount() - before),
                                                                benchmark::Counter::kAvgIterations);
    }
    AudioSystem::Close();
}
BENCHMARK(BM_AudioFrame32Sources)->Unit(benchmark::kMicrosecond);

// The first play of a clip that was never heard: heap requests it costs.
void BM_FirstPlayOfAClip(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSystem::Open(AudioSystem::Backend::OpenAL);
    if (AudioSystem::Current() != AudioSystem::Backend::OpenAL) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    {
        Scene scene;
        auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        // One complete play beforehand keeps the source's own first-use requests out of the sum.
        const AudioClip warm = Tone("warm", 0.1f);
        source.clip = &warm;
        source.Play();
        AudioSystem::Step(1.0f / 60.0f);
        long long requests = 0;
        for (auto _ : state) {
            state.PauseTiming();
            source.Stop();
            AudioSystem::Step(1.0f / 60.0f);
            // A new clip each time round, so that no iteration replays one already heard. Prepare
            // runs before the count is read, so its requests are left out.
            const AudioClip fresh = Tone("fresh", 0.2f);
            AudioSystem::Prepare(fresh);
            state.ResumeTiming();
            const long long before = TestSupport::AllocationCount();
            source.clip = &fresh;
            source.Play();
            AudioSystem::Step(1.0f / 60.0f);
            // Pausing the timer does not pause the allocation count, so just this stretch is added
            // up.
            requests += TestSupport::AllocationCount() - before;
            state.PauseTiming();
            // Stops and steps while the clip still exists, as it is destroyed at the end of the
            // iteration.
            source.Stop();
            AudioSystem::Step(1.0f / 60.0f);
            state.ResumeTiming();
        }
        state.counters["allocs_per_first_play"] =
            benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
    }
    AudioSystem::Close();
}
BENCHMARK(BM_FirstPlayOfAClip)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
