// The forest's ambient loop: wind, rustling leaves and birds. Every part is periodic in the loop length
// (filters run round the loop, modulations have whole cycles, late chirps wrap to the start), so it repeats
// without a seam.
#include "SoundSet.h"

#include <cmath>

namespace SoundGen {

namespace {

constexpr float kLoopSeconds = 16.0f;

Samples WhiteNoise(size_t n, std::uint64_t seed)
{
    Rng rng(seed);
    Samples s(n);
    for (float& x : s) x = rng.Signed();
    return s;
}

// Slow swell made of whole cycles over the loop.
float Gust(float t, float phase)
{
    const float w = 2.0f * kPi / kLoopSeconds;
    return 0.55f + 0.25f * std::sin(w * t + phase) + 0.12f * std::sin(3.0f * w * t + 2.0f * phase) +
           0.08f * std::sin(7.0f * w * t + 0.5f);
}

void Chirp(Samples& s, Rng& rng, float start)
{
    const int kind = static_cast<int>(rng.Uniform() * 3.0f);
    const int count = 2 + static_cast<int>(rng.Uniform() * 4.0f);
    const float base = 2600.0f + rng.Uniform() * 1600.0f;
    float t = start;
    for (int i = 0; i < count; ++i) {
        Note n;
        n.start = t;
        n.hold = 0.02f + rng.Uniform() * 0.04f;
        n.env = {0.004f, 0.02f, 0.7f, 0.03f};
        n.amp = 0.12f + rng.Uniform() * 0.06f;
        if (kind == 0) { // rising whistles
            n.freq = base;
            n.freqEnd = base * 1.35f;
        } else if (kind == 1) { // falling trill
            n.freq = base * 1.3f;
            n.freqEnd = base * 0.9f;
            n.vibratoHz = 28.0f;
            n.vibratoDepth = 0.05f;
        } else { // two-tone call
            n.freq = (i % 2 == 0) ? base : base * 0.8f;
            n.hold += 0.04f;
        }
        AddNote(s, n, true);
        t += n.hold + 0.03f + rng.Uniform() * 0.05f;
    }
}

} // namespace

Sound ForestAmbience()
{
    const size_t n = static_cast<size_t>(SampleCount(kLoopSeconds));
    Samples wind = WhiteNoise(n, 101);
    LowPass(wind, 320.0f, true);
    LowPass(wind, 500.0f, true);
    Samples leaves = WhiteNoise(n, 102);
    HighPass(leaves, 2500.0f, true);
    LowPass(leaves, 7000.0f, true);

    Samples s(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float g = Gust(t, 0.0f);
        const float rustle = std::pow(std::max(0.0f, Gust(t, 1.7f) - 0.45f), 2.0f);
        s[i] = wind[i] * 3.0f * g + leaves[i] * 0.5f * rustle;
    }
    Samples birds(n, 0.0f);
    Rng rng(103);
    for (int i = 0; i < 11; ++i) Chirp(birds, rng, rng.Uniform() * kLoopSeconds);
    Echo(birds, 0.17f, 0.25f, 0.4f, true);
    for (size_t i = 0; i < n; ++i) s[i] += birds[i];
    Finish(s, 0.5f, false);
    return {"AmbienceForest", std::move(s), true};
}

} // namespace SoundGen
