// Short one-shot effects: every one starts and ends in silence and peaks below full scale.
#include "SoundSet.h"

namespace SoundGen {

namespace {

Envelope Pluck(float decay, float release = 0.03f) { return {0.002f, decay, 0.0f, release}; }

Sound OneShot(const std::string& name, Samples s, float peak)
{
    Finish(s, peak, true);
    return {name, std::move(s), false};
}

// A soft pitched tick: the game raises its pitch step by step while the player stretches, so it is a pure,
// short tone (fundamental plus a quiet octave) that stays pleasant far above its base pitch.
Sound StretchTick()
{
    Samples s = Silence(0.09f);
    AddNote(s, {0.0f, 0.0f, NoteHz(76), 0.0f, 0.8f, Wave::Sine, Pluck(0.07f, 0.015f)});
    AddNote(s, {0.0f, 0.0f, NoteHz(88), 0.0f, 0.18f, Wave::Sine, Pluck(0.03f, 0.01f)});
    AddNoise(s, {0.0f, 0.0f, 0.12f, 5000.0f, 0.0f, 1.0f, Pluck(0.006f, 0.004f), NoiseBurst::Band::Band, 3});
    return OneShot("StretchTick", std::move(s), 0.7f);
}

// Three hits: a hollow bonk, a heavy thud and a springy boing.
Sound Hit(int variant)
{
    Samples s = Silence(0.45f);
    switch (variant) {
    case 1:
        AddNote(s, {0.0f, 0.0f, 420.0f, 180.0f, 0.8f, Wave::Sine, Pluck(0.16f, 0.05f)});
        AddNote(s, {0.0f, 0.0f, 1130.0f, 700.0f, 0.25f, Wave::Sine, Pluck(0.05f, 0.03f)});
        AddNoise(s, {0.0f, 0.0f, 0.6f, 1800.0f, 600.0f, 1.2f, Pluck(0.03f, 0.02f), NoiseBurst::Band::Band, 11});
        break;
    case 2:
        AddNote(s, {0.0f, 0.0f, 150.0f, 48.0f, 1.0f, Wave::Sine, Pluck(0.25f, 0.08f)});
        AddNote(s, {0.0f, 0.0f, 300.0f, 90.0f, 0.3f, Wave::Triangle, Pluck(0.08f, 0.04f)});
        AddNoise(s, {0.0f, 0.0f, 0.9f, 900.0f, 200.0f, 0.8f, Pluck(0.06f, 0.04f), NoiseBurst::Band::Low, 12});
        break;
    default: {
        Note boing{0.0f, 0.05f, 330.0f, 150.0f, 0.7f, Wave::Triangle, {0.003f, 0.3f, 0.2f, 0.1f}};
        boing.vibratoHz = 16.0f;
        boing.vibratoDepth = 0.08f;
        boing.brightness = 0.5f;
        AddNote(s, boing);
        AddNoise(s, {0.0f, 0.0f, 0.5f, 2500.0f, 900.0f, 1.0f, Pluck(0.025f, 0.02f), NoiseBurst::Band::Band, 13});
        break;
    }
    }
    LowPass(s, 6000.0f, false);
    return OneShot("ObstacleHit" + std::to_string(variant), std::move(s), 0.85f);
}

// The classic two-note chime; the bots' version is rounder, lower and quieter so the player's stands out.
Sound CoinChime(bool player)
{
    Samples s = Silence(0.5f);
    const int base = player ? 83 : 79; // B5 then E6, or G5 then C6
    const Wave wave = player ? Wave::Square : Wave::Triangle;
    Note a{0.0f, 0.06f, NoteHz(base), 0.0f, 0.5f, wave, {0.002f, 0.05f, 0.6f, 0.03f}};
    Note b{0.07f, 0.12f, NoteHz(base + 5), 0.0f, 0.5f, wave, {0.002f, 0.25f, 0.25f, 0.2f}};
    a.brightness = b.brightness = player ? 0.45f : 0.3f;
    AddNote(s, a);
    AddNote(s, b);
    AddNote(s, {0.07f, 0.0f, NoteHz(base + 17), 0.0f, 0.12f, Wave::Sine, Pluck(0.2f, 0.1f)});
    LowPass(s, player ? 9000.0f : 3500.0f, false);
    return OneShot(player ? "CoinPlayer" : "CoinBot", std::move(s), player ? 0.8f : 0.45f);
}

// A rising whoosh with a bright synth sweep under it.
Sound BoostSound(bool player)
{
    const float len = player ? 0.7f : 0.5f;
    Samples s = Silence(len + 0.05f);
    AddNoise(s, {0.0f,
                 len * 0.6f,
                 0.8f,
                 350.0f,
                 3800.0f,
                 2.0f,
                 {0.05f, 0.2f, 0.7f, len * 0.4f},
                 NoiseBurst::Band::Band,
                 player ? 21u : 22u});
    Note sweep{0.0f, len * 0.5f, 180.0f, 720.0f, 0.35f, Wave::Saw, {0.03f, 0.2f, 0.6f, len * 0.45f}};
    sweep.brightness = 0.5f;
    AddNote(s, sweep);
    Note fifth = sweep;
    fifth.freq *= 1.5f;
    fifth.freqEnd *= 1.5f;
    fifth.amp = 0.15f;
    AddNote(s, fifth);
    LowPass(s, player ? 7000.0f : 3000.0f, false);
    return OneShot(player ? "Boost" : "BoostBot", std::move(s), player ? 0.8f : 0.5f);
}

// 3, 2, 1 climb slightly so the tension builds; GO is a bright major chord.
Sound Countdown(const std::string& name, int midi, bool go)
{
    Samples s = Silence(go ? 0.7f : 0.3f);
    const Envelope env{0.004f, 0.05f, 0.7f, go ? 0.35f : 0.08f};
    const float hold = go ? 0.25f : 0.14f;
    for (int interval : go ? std::vector<int>{0, 4, 7, 12} : std::vector<int>{0, 12}) {
        Note n{0.0f, hold, NoteHz(midi + interval), 0.0f, interval == 0 ? 0.5f : 0.2f, Wave::Square, env};
        n.brightness = 0.35f;
        AddNote(s, n);
    }
    LowPass(s, 8000.0f, false);
    return OneShot(name, std::move(s), 0.75f);
}

Sound ButtonClick()
{
    Samples s = Silence(0.06f);
    AddNote(s, {0.0f, 0.0f, 1500.0f, 900.0f, 0.6f, Wave::Sine, Pluck(0.025f, 0.01f)});
    AddNoise(s, {0.0f, 0.0f, 0.3f, 4000.0f, 0.0f, 1.5f, Pluck(0.004f, 0.003f), NoiseBurst::Band::Band, 31});
    return OneShot("ButtonClick", std::move(s), 0.6f);
}

Sound Toggle()
{
    Samples s = Silence(0.14f);
    AddNote(s, {0.0f, 0.0f, 700.0f, 0.0f, 0.5f, Wave::Sine, Pluck(0.04f, 0.01f)});
    AddNote(s, {0.05f, 0.0f, 1050.0f, 0.0f, 0.5f, Wave::Sine, Pluck(0.06f, 0.02f)});
    AddNoise(s, {0.0f, 0.0f, 0.2f, 3500.0f, 0.0f, 1.5f, Pluck(0.004f, 0.003f), NoiseBurst::Band::Band, 32});
    return OneShot("Toggle", std::move(s), 0.6f);
}

// Being pushed back off an obstacle: a rubbery downward wobble with a short backward whoosh.
Sound Push()
{
    Samples s = Silence(0.4f);
    Note wobble{0.0f, 0.12f, 260.0f, 110.0f, 0.7f, Wave::Triangle, {0.003f, 0.15f, 0.3f, 0.12f}};
    wobble.vibratoHz = 22.0f;
    wobble.vibratoDepth = 0.06f;
    wobble.brightness = 0.6f;
    AddNote(s, wobble);
    AddNoise(s, {0.0f, 0.1f, 0.45f, 2200.0f, 500.0f, 1.4f, {0.01f, 0.1f, 0.4f, 0.12f}, NoiseBurst::Band::Band, 41});
    LowPass(s, 5000.0f, false);
    return OneShot("Push", std::move(s), 0.75f);
}

// The racer's little call during the race: a soft rising squeak, quiet enough to repeat every few seconds.
Sound Chirp()
{
    Samples s = Silence(0.16f);
    Note squeak{0.0f, 0.05f, NoteHz(84), NoteHz(91), 0.6f, Wave::Sine, {0.005f, 0.06f, 0.3f, 0.05f}};
    squeak.vibratoHz = 30.0f;
    squeak.vibratoDepth = 0.02f;
    AddNote(s, squeak);
    AddNote(s, {0.0f, 0.03f, NoteHz(96), NoteHz(103), 0.12f, Wave::Sine, Pluck(0.04f, 0.02f)});
    return OneShot("Chirp", std::move(s), 0.5f);
}

} // namespace

void AddEffects(std::vector<Sound>& out)
{
    out.push_back(StretchTick());
    for (int v = 1; v <= 3; ++v) out.push_back(Hit(v));
    out.push_back(CoinChime(true));
    out.push_back(CoinChime(false));
    out.push_back(BoostSound(true));
    out.push_back(BoostSound(false));
    out.push_back(Countdown("Countdown3", 72, false));
    out.push_back(Countdown("Countdown2", 74, false));
    out.push_back(Countdown("Countdown1", 76, false));
    out.push_back(Countdown("CountdownGo", 79, true));
    out.push_back(ButtonClick());
    out.push_back(Toggle());
    out.push_back(Push());
    out.push_back(Chirp());
}

} // namespace SoundGen
