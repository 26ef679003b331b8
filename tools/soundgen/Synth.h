#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979323846f;

using Samples = std::vector<float>;

struct Sound {
    std::string name;
    Samples samples;
    bool loop = false;
};

// Seeded generator: the same seed gives the same noise on every run and machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next();
    float Uniform(); // [0, 1)
    float Signed();  // [-1, 1)

private:
    std::uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

// One oscillator sample at phase (in cycles); the edges of square, saw and pulse are softened against aliasing.
float Oscillator(Wave wave, double phase, double increment);

float NoteHz(int midi);
int SampleCount(float seconds);

// Attack-decay-sustain-release envelope value at time t of a note held for `hold` seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
    float Value(float t, float hold) const;
    float HeldTime(float hold) const;
    float Length(float hold) const { return HeldTime(hold) + release; }
};

struct Note {
    float start = 0.0f;   // seconds
    float hold = 0.1f;    // seconds the key is held
    float freq = 440.0f;  // Hz at the start
    float freqEnd = 0.0f; // Hz at the end of the note (0: no glide)
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // fraction of the frequency
    float brightness = 1.0f;   // mix of the harmonic-rich wave with a sine (1: wave only)
};

// Renders a note into `out`; with `wrap` the part past the end continues at the start (seamless loops).
void AddNote(Samples& out, const Note& note, bool wrap = false);

// Noise burst through a band (state-variable filter), with an envelope and an optional band glide.
struct NoiseBurst {
    float start = 0.0f;
    float hold = 0.1f;
    float amp = 0.3f;
    float centre = 1000.0f;
    float centreEnd = 0.0f;
    float q = 0.7f;
    Envelope env;
    enum class Band { Low, Band, High } band = Band::Band;
    std::uint64_t seed = 1;
};
void AddNoise(Samples& out, const NoiseBurst& burst, bool wrap = false);

// One-pole low-pass over the whole buffer; `circular` runs it round twice so a loop's seam stays continuous.
void LowPass(Samples& s, float cutoffHz, bool circular);
void HighPass(Samples& s, float cutoffHz, bool circular);

// Feedback delay for a touch of space; circular for loops.
void Echo(Samples& s, float delaySeconds, float feedback, float mix, bool circular);

// Scales to the given peak and, for one-shots, ramps the first and last milliseconds to silence.
void Finish(Samples& s, float peak, bool oneShot);

Samples Silence(float seconds);

} // namespace SoundGen
