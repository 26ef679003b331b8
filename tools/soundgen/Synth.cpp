/*
 * Renders notes and noise bursts into float buffers and processes whole buffers afterwards.
 * AddNote and AddNoise compute one sample at a time, shape it with Envelope::Value and add it to
 * what the buffer holds, so sounds layer in any order. LowPass, HighPass and Echo then work in
 * place, with a circular mode for loops that treats the end as joined to the start. Finish sets
 * the final level and belongs at the end of the chain.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

// An xorshift step followed by a multiplication. A state of 0 would stay 0 for ever; the + 1 in
// the constructor keeps seed 0 from starting there.
std::uint64_t Rng::Next()
{
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 24 bits, which a float holds exactly, so the result can never round up to 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::Signed() { return Uniform() * 2.0f - 1.0f; }

namespace {

// Polynomial band-limited step correction.
double PolyBlep(double t, double dt)
{
    // Nonzero only within one step dt of the jump at phase 0: it goes from -1 at t = 0 to 0 at t =
    // dt, and rises towards +1 just before the wrap. Subtracted from a saw, it brings both sides
    // of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap01(double p) { return p - std::floor(p); }

} // namespace

float Oscillator(Wave wave, double phase, double dt)
{
    const double p = Wrap01(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * kPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
    case Wave::Square: {
        double v = p < 0.5 ? 1.0 : -1.0;
        // The wave rises at 0 and falls at 0.5, so the second correction is shifted by half a
        // cycle and has the opposite sign.
        v += PolyBlep(p, dt) - PolyBlep(Wrap01(p + 0.5), dt);
        return static_cast<float>(v * 0.7);
    }
    case Wave::Pulse25: {
        double v = p < 0.25 ? 1.0 : -1.0;
        // The fall is at 0.25 here, and p + 0.75 wraps to 0 exactly there.
        v += PolyBlep(p, dt) - PolyBlep(Wrap01(p + 0.75), dt);
        return static_cast<float>(v * 0.6);
    }
    }
    return 0.0f;
}

// Note 69 is 440 Hz and every 12 steps double it: 81 gives 880.
float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

int SampleCount(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

float Envelope::Value(float t, float hold) const
{
    auto held = [&](float x) {
        // The max calls keep a zero attack, decay or release from dividing by zero.
        if (x < attack) return x / std::max(attack, 1e-6f);
        const float d = x - attack;
        if (d < decay) return 1.0f + (sustain - 1.0f) * (d / std::max(decay, 1e-6f));
        return sustain;
    };
    const float h = HeldTime(hold);
    if (t < 0.0f) return 0.0f;
    if (t < h) return held(t);
    const float r = t - h;
    if (r >= release) return 0.0f;
    // Release from wherever the note was, with a curved fall that ends exactly at zero.
    const float k = 1.0f - r / std::max(release, 1e-6f);
    return held(h) * k * k;
}

float Envelope::HeldTime(float hold) const
{
    // A note without sustain is a pluck: it always plays its attack and decay.
    return std::max(hold, sustain > 0.0f ? attack : attack + decay);
}

// Adds to the buffer rather than replacing it. The start must not be negative, and a wrapping call
// needs a buffer that is not empty.
void AddNote(Samples& out, const Note& n, bool wrap)
{
    const int start = SampleCount(n.start);
    const int len = SampleCount(n.env.Length(n.hold));
    const int size = static_cast<int>(out.size());
    double phase = 0.0;
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float progress = static_cast<float>(i) / static_cast<float>(std::max(1, len - 1));
        // The glide is exponential, so pitch moves evenly: from 150 to 45 Hz the midpoint is about
        // 82 Hz, not 97.5.
        float f = n.freqEnd > 0.0f ? n.freq * std::pow(n.freqEnd / n.freq, progress) : n.freq;
        if (n.vibratoDepth > 0.0f) f *= 1.0f + n.vibratoDepth * std::sin(2.0f * kPi * n.vibratoHz * t);
        const double dt = static_cast<double>(f) / kRate;
        float v = Oscillator(n.wave, phase, dt);
        // Both waves use the same phase, so they stay aligned. A brightness of 0.4 gives 40% wave
        // and 60% sine.
        if (n.brightness < 1.0f) v = v * n.brightness + Oscillator(Wave::Sine, phase, dt) * (1.0f - n.brightness);
        // Summing the steps keeps the wave continuous while the frequency changes; computing phase
        // as f * t would make it jump.
        phase += dt;
        int idx = start + i;
        if (idx >= size) {
            if (!wrap) break;
            idx %= size;
        }
        out[static_cast<size_t>(idx)] += v * n.amp * n.env.Value(t, n.hold);
    }
}

void AddNoise(Samples& out, const NoiseBurst& b, bool wrap)
{
    Rng rng(b.seed);
    const int start = SampleCount(b.start);
    const int len = SampleCount(b.env.Length(b.hold));
    const int size = static_cast<int>(out.size());
    float low = 0.0f, band = 0.0f;
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float progress = static_cast<float>(i) / static_cast<float>(std::max(1, len - 1));
        const float fc = b.centreEnd > 0.0f ? b.centre * std::pow(b.centreEnd / b.centre, progress) : b.centre;
        // The centre is capped at 8820 Hz, which holds f below about 1.18; this feedback filter
        // can diverge when f gets too large.
        const float f = 2.0f * std::sin(kPi * std::min(fc, kRate * 0.2f) / kRate);
        const float x = rng.Signed();
        // low and band carry over between samples, and the order matters: high uses the new low
        // and the old band.
        low += f * band;
        const float high = x - low - band / std::max(0.5f, b.q);
        band += f * high;
        const float v = b.band == NoiseBurst::Band::Low ? low : (b.band == NoiseBurst::Band::High ? high : band);
        int idx = start + i;
        if (idx >= size) {
            if (!wrap) break;
            idx %= size;
        }
        out[static_cast<size_t>(idx)] += v * b.amp * b.env.Value(t, b.hold);
    }
}

void LowPass(Samples& s, float cutoffHz, bool circular)
{
    // The share of the difference taken up per sample: at 1800 Hz it is about 0.23.
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float y = 0.0f;
    // This first round changes no samples. It only brings y to the value it has at the end of the
    // loop, so the real pass starts from there.
    if (circular)
        for (float x : s) y += a * (x - y);
    for (float& x : s) {
        y += a * (x - y);
        x = y;
    }
}

void HighPass(Samples& s, float cutoffHz, bool circular)
{
    // Filters a copy, because the original is still needed for the subtraction.
    Samples low = s;
    LowPass(low, cutoffHz, circular);
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void Echo(Samples& s, float delaySeconds, float feedback, float mix, bool circular)
{
    const size_t d = static_cast<size_t>(SampleCount(delaySeconds));
    // With no delay, or one as long as the buffer, the sound is left unchanged.
    if (d == 0 || d >= s.size()) return;
    Samples wet(s.size(), 0.0f);
    // In the first pass the wrapped reads still find zeros in wet; the second pass picks up the
    // tail left at the end.
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < s.size(); ++i) {
            // Adding the size before subtracting keeps the unsigned index from underflowing.
            const size_t j = (i + s.size() - d) % s.size();
            const float prev = (i >= d || circular) ? wet[j] : 0.0f;
            const float src = (i >= d || circular) ? s[j] : 0.0f;
            // Repeats shrink by the feedback each time: with feedback 0.3 and mix 0.25 they come
            // back at 0.075, then 0.0225.
            wet[i] = (src + prev) * feedback;
        }
    for (size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix;
}

void Finish(Samples& s, float peak, bool oneShot)
{
    float max = 0.0f;
    for (float x : s) max = std::max(max, std::abs(x));
    // A silent buffer is left alone, since scaling it would divide by zero.
    if (max > 0.0f)
        for (float& x : s) x *= peak / max;
    if (!oneShot) return;
    const size_t in = std::min(s.size(), static_cast<size_t>(SampleCount(0.002f)));
    const size_t outLen = std::min(s.size(), static_cast<size_t>(SampleCount(0.01f)));
    // The ramps are 88 and 441 samples long; the first and last sample become exactly 0, so
    // playback starts and stops without a click.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < outLen; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outLen);
}

Samples Silence(float seconds) { return Samples(static_cast<size_t>(SampleCount(seconds)), 0.0f); }

} // namespace SoundGen
