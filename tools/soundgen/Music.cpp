// The music loop: 16 bars at 120 beats per minute (32 s) in C major, drums, bass, off-beat chords and a lead.
// Notes that ring past the end continue at the start, so the loop has no seam.
#include "SoundSet.h"

#include <array>
#include <cmath>

namespace SoundGen {

namespace {

// Seconds per beat.
constexpr float kBeat = 0.5f;
// 16 bars of 4 beats. The loops over bars, kBars and the end of kLead all have to agree with this.
constexpr int kBeats = 64;

struct Chord {
    int root; // bass note
    std::array<int, 3> tones;
};

// The tones all lie between 55 and 67, in whatever inversion fits, so the chords change without
// large jumps.
const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, Em{40, {55, 59, 64}};
// One entry per bar, indexed directly by bar number in Bass and Chords and by beat / 4 in Lead.
const std::array<Chord, 16> kBars{C, G, Am, F, C, G, Am, F, F, G, Em, Am, C, G, Am, F};

// Start and length are in beats from the start of the loop, not in seconds.
struct Melody {
    float beat;
    float length;
    int midi;
};

// Each entry starts where the one before ends, and the last ends on beat 64. Changing a length
// means moving what follows, or a gap or overlap appears.
const Melody kLead[] = {
    {0, 1, 76},        {1, 1, 79},        {2, 1.5f, 84},  {3.5f, 0.5f, 79},  {4, 1, 83},        {5, 1, 86},
    {6, 2, 79},        {8, 1, 84},        {9, 0.5f, 88},  {9.5f, 0.5f, 86},  {10, 1, 84},       {11, 1, 81},
    {12, 1, 77},       {13, 1, 81},       {14, 2, 79},    {16, 0.5f, 79},    {16.5f, 0.5f, 81}, {17, 0.5f, 79},
    {17.5f, 0.5f, 76}, {18, 1, 72},       {19, 1, 76},    {20, 0.5f, 74},    {20.5f, 0.5f, 79}, {21, 1, 83},
    {22, 1.5f, 86},    {23.5f, 0.5f, 83}, {24, 1.5f, 84}, {25.5f, 0.5f, 83}, {26, 1, 81},       {27, 1, 76},
    {28, 0.5f, 77},    {28.5f, 0.5f, 79}, {29, 1, 81},    {30, 2, 84},       {32, 1.5f, 81},    {33.5f, 0.5f, 84},
    {34, 1, 81},       {35, 1, 77},       {36, 1.5f, 79}, {37.5f, 0.5f, 83}, {38, 2, 86},       {40, 1, 88},
    {41, 1, 86},       {42, 1, 83},       {43, 1, 79},    {44, 1, 81},       {45, 1, 84},       {46, 1.5f, 88},
    {47.5f, 0.5f, 86}, {48, 1, 88},       {49, 1, 84},    {50, 1.5f, 79},    {51.5f, 0.5f, 76}, {52, 1, 74},
    {53, 1, 79},       {54, 1, 83},       {55, 1, 86},    {56, 1.5f, 84},    {57.5f, 0.5f, 81}, {58, 1, 76},
    {59, 1, 81},       {60, 1, 77},       {61, 1, 81},    {62, 1, 79},       {63, 1, 74},
};

float At(float beat) { return beat * kBeat; }

// Kick on even beats, noise plus a short falling tone on odd ones, and two hats on every beat.
void Drums(Samples& s)
{
    for (int b = 0; b < kBeats; ++b) {
        const float t = At(static_cast<float>(b));
        if (b % 2 == 0) {
            AddNote(s, {t, 0.0f, 150.0f, 45.0f, 0.7f, Wave::Sine, {0.002f, 0.22f, 0.0f, 0.05f}}, true);
        } else {
            // The seed depends on the beat, so every hit has its own noise yet is identical on
            // each run. The hats use 900 and up, clear of this range.
            AddNoise(s,
                     {t,
                      0.0f,
                      0.6f,
                      1900.0f,
                      1500.0f,
                      0.9f,
                      {0.002f, 0.13f, 0.0f, 0.05f},
                      NoiseBurst::Band::Band,
                      static_cast<std::uint64_t>(500 + b)},
                     true);
            AddNote(s, {t, 0.0f, 210.0f, 160.0f, 0.25f, Wave::Triangle, {0.002f, 0.08f, 0.0f, 0.03f}}, true);
        }
        if (b % 8 == 7) // a pickup kick before each second bar
            AddNote(s, {t + kBeat * 0.5f, 0.0f, 150.0f, 45.0f, 0.6f, Wave::Sine, {0.002f, 0.18f, 0.0f, 0.04f}}, true);
        // The hat between the beats (h == 1) is the louder one.
        for (int h = 0; h < 2; ++h)
            AddNoise(s,
                     {t + kBeat * 0.5f * static_cast<float>(h),
                      0.0f,
                      h == 1 ? 0.16f : 0.09f,
                      8000.0f,
                      0.0f,
                      1.5f,
                      {0.001f, 0.035f, 0.0f, 0.02f},
                      NoiseBurst::Band::Band,
                      static_cast<std::uint64_t>(900 + b * 2 + h)},
                     true);
    }
}

void Bass(Samples& s)
{
    // Semitones above the bar's root for each eighth note. Over C (36) this plays 36, 36, 48, 36,
    // 43, 36, 48, 43.
    static const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int bar = 0; bar < 16; ++bar)
        for (int e = 0; e < 8; ++e) {
            // Bar 1, e 3 starts at beat 5.5, which is 2.75 s. A note lasts 0.18 + 0.05 = 0.23 s,
            // under the 0.25 s step, so bass notes never overlap.
            Note n{At(static_cast<float>(bar * 4) + 0.5f * static_cast<float>(e)),
                   0.18f,
                   NoteHz(kBars[static_cast<size_t>(bar)].root + pattern[e]),
                   0.0f,
                   0.42f,
                   Wave::Square,
                   {0.004f, 0.1f, 0.6f, 0.05f}};
            n.brightness = 0.35f;
            AddNote(s, n, true);
        }
}

// Plays the bar's three tones half a beat after each beat, between the kick and snare hits.
void Chords(Samples& s)
{
    for (int bar = 0; bar < 16; ++bar)
        for (int beat = 0; beat < 4; ++beat)
            for (int tone : kBars[static_cast<size_t>(bar)].tones) {
                Note n{At(static_cast<float>(bar * 4 + beat) + 0.5f),
                       0.12f,
                       NoteHz(tone),
                       0.0f,
                       0.13f,
                       Wave::Pulse25,
                       {0.003f, 0.08f, 0.4f, 0.08f}};
                n.brightness = 0.6f;
                AddNote(s, n, true);
            }
}

// Renders into a buffer of its own so that the echo touches only the melody and bells, not the
// drums and bass already in s. The bells play a quarter second after beats 32 to 47, two octaves
// above a chord tone: beat 32 is in bar 8 (F), 32 % 3 picks 65, and 89 sounds.
void Lead(Samples& s)
{
    Samples lead(s.size(), 0.0f);
    for (const Melody& m : kLead) {
        // Holding 85% of the length separates the notes: one beat is held 0.425 s and its 0.09 s
        // release just overlaps the next.
        Note n{At(m.beat),   m.length * kBeat * 0.85f,     NoteHz(m.midi), 0.0f, 0.32f,
               Wave::Square, {0.008f, 0.12f, 0.65f, 0.09f}};
        n.brightness = 0.45f;
        n.vibratoHz = 5.5f;
        n.vibratoDepth = 0.006f;
        AddNote(lead, n, true);
    }
    // Bell sparkles over the middle section.
    for (int b = 32; b < 48; ++b)
        AddNote(lead,
                {At(static_cast<float>(b)) + 0.25f,
                 0.0f,
                 NoteHz(kBars[static_cast<size_t>(b / 4)].tones[b % 3] + 24),
                 0.0f,
                 0.07f,
                 Wave::Sine,
                 {0.002f, 0.3f, 0.0f, 0.1f}},
                true);
    // Three quarters of a beat, 0.375 s. It is circular so that repeats of the last notes sound
    // over the start of the loop.
    Echo(lead, kBeat * 0.75f, 0.3f, 0.3f, true);
    for (size_t i = 0; i < s.size(); ++i) s[i] += lead[i];
}

} // namespace

// The buffer must have its full length of 32 s (1,411,200 samples) before the parts are added,
// because they wrap at its size.
Sound MusicLoop()
{
    Samples s(static_cast<size_t>(SampleCount(At(kBeats))), 0.0f);
    Drums(s);
    Bass(s);
    Chords(s);
    Lead(s);
    LowPass(s, 11000.0f, true);
    // No end ramps here: they would leave a dip at the seam each time the loop comes round.
    Finish(s, 0.8f, false);
    return {"Music", std::move(s), true};
}

} // namespace SoundGen
