// End-of-race jingles: a bright rising fanfare for a win, a sad falling trombone for a loss.
#include "SoundSet.h"

namespace SoundGen {

namespace {

// Mixes the parts with AddNote into one buffer, where they add up, then filters, echoes and levels
// the sum. The Note braces give start, hold, frequency, end frequency, amplitude, wave and
// envelope; an end frequency of 0 means no glide.
Sound WinJingle()
{
    // Notes here do not wrap, so whatever passes the end is dropped. The chord ends at 0.48 + 0.55
    // + 0.8 = 1.83 s, which leaves room for the echo.
    Samples s = Silence(2.2f);
    const int arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.11f * static_cast<float>(i);
        Note n{t, 0.09f, NoteHz(arp[i]), 0.0f, 0.45f, Wave::Square, {0.003f, 0.08f, 0.5f, 0.12f}};
        n.brightness = 0.4f;
        AddNote(s, n);
        // An octave above. With no sustain, a hold of 0 still plays attack and decay: 0.002 + 0.25
        // + 0.05 = about 0.3 s.
        AddNote(s, {t, 0.0f, NoteHz(arp[i] + 12), 0.0f, 0.12f, Wave::Sine, {0.002f, 0.25f, 0.0f, 0.05f}});
    }
    // The closing chord, held and ringing out, with a sparkle on top.
    for (int interval : {0, 4, 7, 12}) {
        Note n{
            0.48f, 0.55f, NoteHz(72 + interval), 0.0f, interval == 0 ? 0.35f : 0.25f, Wave::Saw, {0.01f, 0.3f, 0.55f, 0.8f}};
        n.brightness = 0.3f;
        n.vibratoHz = 5.5f;
        n.vibratoDepth = 0.004f;
        AddNote(s, n);
    }
    AddNote(s, {0.48f, 0.3f, NoteHz(48), 0.0f, 0.4f, Wave::Triangle, {0.01f, 0.3f, 0.6f, 0.6f}});
    // The pitches cycle 96, 100, 104 twice, starting just after the chord.
    for (int i = 0; i < 6; ++i)
        AddNote(s, {0.55f + 0.07f * static_cast<float>(i),
                    0.0f,
                    NoteHz(96 + (i % 3) * 4),
                    0.0f,
                    0.08f,
                    Wave::Sine,
                    {0.002f, 0.15f, 0.0f, 0.05f}});
    LowPass(s, 7000.0f, false);
    Echo(s, 0.12f, 0.3f, 0.25f, false);
    // Finish has to come last: an echo added later would alter the peak and put sound back into
    // the faded end.
    Finish(s, 0.85f, true);
    return {"Win", std::move(s), false};
}

Sound LoseJingle()
{
    Samples s = Silence(2.2f);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts 0.22 + 0.08 = 0.30 s, so it dies away just before the next at 0.32 s.
        Note n{0.32f * static_cast<float>(i), 0.22f, NoteHz(notes[i]), 0.0f, 0.45f, Wave::Saw, {0.03f, 0.1f, 0.8f, 0.08f}};
        n.brightness = 0.55f;
        AddNote(s, n);
    }
    // The glide from 64 to 62 spans the whole 1.1 s, release included.
    Note last{0.96f, 0.75f, NoteHz(64), NoteHz(62), 0.45f, Wave::Saw, {0.03f, 0.1f, 0.85f, 0.35f}};
    last.brightness = 0.55f;
    last.vibratoHz = 6.0f;
    last.vibratoDepth = 0.02f;
    AddNote(s, last);
    // Doubles the melody an octave lower. The last one stays on 52 while the note above slides
    // down.
    for (int i = 0; i < 4; ++i) {
        const float t = i < 3 ? 0.32f * static_cast<float>(i) : 0.96f;
        AddNote(s, {t,
                    i < 3 ? 0.22f : 0.75f,
                    NoteHz(i < 3 ? notes[i] - 12 : 52),
                    0.0f,
                    0.25f,
                    Wave::Triangle,
                    {0.02f, 0.1f, 0.7f, i < 3 ? 0.08f : 0.35f}});
    }
    LowPass(s, 1800.0f, false);
    Finish(s, 0.8f, true);
    return {"Lose", std::move(s), false};
}

// A new skin: a sparkling run up two octaves that lands on a shimmering chord.
Sound NewSkinJingle()
{
    Samples s = Silence(1.6f);
    const int run[] = {72, 76, 79, 83, 84, 88, 91, 96};
    for (int i = 0; i < 8; ++i) {
        const float t = 0.055f * static_cast<float>(i);
        AddNote(s, {t, 0.03f, NoteHz(run[i]), 0.0f, 0.3f, Wave::Triangle, {0.002f, 0.1f, 0.2f, 0.08f}});
    }
    // The chord enters at 0.46 s, after the last run note has started at 7 * 0.055 = 0.385 s.
    for (int interval : {0, 4, 7, 11}) {
        Note n{0.46f, 0.4f, NoteHz(84 + interval), 0.0f, 0.22f, Wave::Sine, {0.005f, 0.3f, 0.5f, 0.6f}};
        n.vibratoHz = 6.0f;
        n.vibratoDepth = 0.005f;
        AddNote(s, n);
    }
    for (int i = 0; i < 8; ++i)
        AddNote(s, {0.5f + 0.06f * static_cast<float>(i),
                    0.0f,
                    NoteHz(100 + (i % 4) * 3),
                    0.0f,
                    0.06f,
                    Wave::Sine,
                    {0.002f, 0.12f, 0.0f, 0.04f}});
    LowPass(s, 9000.0f, false);
    Echo(s, 0.09f, 0.3f, 0.25f, false);
    Finish(s, 0.8f, true);
    return {"NewSkin", std::move(s), false};
}

} // namespace

// Appends without clearing; main writes the files and manifest lines in the order of this list.
void AddJingles(std::vector<Sound>& out)
{
    out.push_back(WinJingle());
    out.push_back(LoseJingle());
    out.push_back(NewSkinJingle());
}

} // namespace SoundGen
