// The sound loader: any bytes give a clip of a supported format, or a runtime_error naming the sound.
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"

#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

int Fuzz::Sound(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    const auto bytes = std::as_bytes(std::span<const std::uint8_t>(data, size));
    try {
        const auto clip = Engine::AudioClip::Decode(bytes, "fuzz.wav");
        if (clip.Channels() < 1 || clip.Channels() > 2 || clip.SampleRate() <= 0) std::abort();
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find("fuzz.wav") == std::string::npos) std::abort();
    }
    // Measured (no device), and then decoded on first use: the same promise.
    try {
        const auto clip = Engine::AudioClip::Measure(bytes, "fuzz.wav");
        if (clip.Channels() < 1 || clip.Channels() > 2 || clip.SampleRate() <= 0) std::abort();
        if (clip.Pcm().size() != clip.Frames() * static_cast<std::size_t>(clip.Channels())) std::abort();
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find("fuzz.wav") == std::string::npos) std::abort();
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Sound)
