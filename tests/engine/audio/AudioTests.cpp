/*
 * Checks sound playback at three levels: the engine's own clock, the OpenAL voice behind a source,
 * and the samples that finally reach a mixed wave file. Timing tests use the silent backend and
 * advance it by hand in 10 ms steps, so they need no real time. The OpenAL tests must let real
 * time pass, because the device mixes on its own clock, and they close the system before reading
 * the output. The audio system and the mixer are static state, so tests that change them put them
 * back. Other tests cover decoding and loading through the resource store.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <AL/al.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <thread>
#include <vector>

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::AudioSystem;

namespace {

// The length in frames is seconds times rate, so 2 s at the default rate gives 2000 samples. The
// sine advances by a fixed angle per sample, so its pitch depends on the rate; at 44100 it is
// roughly 2.1 kHz.
AudioClip Tone(float seconds, int rate = 1000)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
    return AudioClip("tone", std::move(samples), rate, 1);
}

// A scene with one source, stepped at 10 ms so times read exactly.
struct Rig {
    // The members are initialised before this body runs, so the scene and its source already exist
    // when the system opens. The destructor body likewise closes the system before they are
    // destroyed.
    Rig() { AudioSystem::Open(AudioSystem::Backend::Silent); }
    ~Rig() { AudioSystem::Close(); }
    Engine::Scene scene;
    AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
    // Seconds (from now) during which the source reports playing.
    std::pair<float, float> PlayingSpan(float limit)
    {
        // A result of -1 means the source was not seen playing within the limit.
        float first = -1, last = -1;
        // The small allowance keeps the last step when i * 0.01f rounds to just above the limit.
        for (int i = 1; i * 0.01f <= limit + 1e-4f; ++i) {
            AudioSystem::Step(0.01f);
            // Both the flag and the state must agree, so time spent waiting for a delayed start is
            // not counted as playing.
            if (source.IsPlaying() && source.GetState() == AudioSource::State::Playing) {
                if (first < 0) first = i * 0.01f;
                last = i * 0.01f;
            }
        }
        return {first, last};
    }
};

} // namespace

TEST(Audio, DelayedOneShotPlaysFromDelayToDelayPlusLength)
{
    Rig rig;
    const AudioClip clip = Tone(2.0f);
    rig.source.clip = &clip;
    rig.source.PlayDelayed(0.5f);
    auto [first, last] = rig.PlayingSpan(3.0f);
    // The tolerance is one 10 ms step plus a little for rounding. The sound should span 0.5 s to
    // 0.5 + 2.0 = 2.5 s, and the 3 s limit leaves time to see it stop.
    EXPECT_NEAR(first, 0.5f, 0.011f);
    EXPECT_NEAR(last, 2.5f, 0.011f);
    EXPECT_FALSE(rig.source.IsPlaying());
}

TEST(Audio, PitchShortensAOneShot)
{
    Rig rig;
    const AudioClip clip = Tone(1.0f);
    rig.source.clip = &clip;
    rig.source.pitch = 2.0f;
    rig.source.Play();
    auto [first, last] = rig.PlayingSpan(1.5f);
    // At pitch 2 the 1 s clip is used up in 1 / 2 = 0.5 s.
    EXPECT_NEAR(last, 0.5f, 0.011f);
}

TEST(Audio, PauseHoldsPositionAndResumeContinues)
{
    Rig rig;
    const AudioClip clip = Tone(1.0f);
    rig.source.clip = &clip;
    rig.source.Play();
    for (int i = 0; i < 30; ++i) AudioSystem::Step(0.01f);
    rig.source.Pause();
    EXPECT_FALSE(rig.source.IsPlaying());
    // The pause lasts 1 s, as long as the whole clip, so a clock that kept running would be far
    // from 0.3 s here.
    for (int i = 0; i < 100; ++i) AudioSystem::Step(0.01f);
    EXPECT_NEAR(rig.source.PlaybackTime(), 0.3f, 1e-3f);
    rig.source.UnPause();
    for (int i = 0; i < 20; ++i) AudioSystem::Step(0.01f);
    // 0.3 s before the pause plus 20 steps of 10 ms gives 0.5 s.
    EXPECT_NEAR(rig.source.PlaybackTime(), 0.5f, 1e-3f);
}

TEST(Audio, LoopPlaysUntilStoppedAndDisablingStops)
{
    Rig rig;
    const AudioClip clip = Tone(0.25f);
    rig.source.clip = &clip;
    rig.source.loop = true;
    rig.source.Play();
    // 3 s is twelve passes of the 0.25 s clip, and the playback time must wrap to stay below the
    // clip's length.
    for (int i = 0; i < 300; ++i) AudioSystem::Step(0.01f);
    EXPECT_TRUE(rig.source.IsPlaying());
    EXPECT_LT(rig.source.PlaybackTime(), 0.25f);
    rig.source.Stop();
    EXPECT_FALSE(rig.source.IsPlaying());
    // Playing again first makes sure that it is the deactivation, and not the earlier Stop, that
    // ends the sound.
    rig.source.Play();
    rig.source.Object().SetActive(false);
    EXPECT_FALSE(rig.source.IsPlaying());
    EXPECT_EQ(AudioSystem::PlayingCount(), 0u);
}

TEST(Audio, NoClipNeverPlaysAndGroupVolumesMultiply)
{
    Rig rig;
    rig.source.Play();
    EXPECT_FALSE(rig.source.IsPlaying());
    auto& music = Engine::AudioMixer::Group("Music");
    music.SetVolume(0.5f);
    Engine::AudioMixer::Master().SetVolume(0.5f);
    rig.source.volume = 0.8f;
    rig.source.output = &music;
    // Source, group and master multiply: 0.8 * 0.5 * 0.5 = 0.2. The value is available even though
    // the source has no clip.
    EXPECT_FLOAT_EQ(rig.source.EffectiveVolume(), 0.2f);
    // Groups are reached through static calls, so these volumes would otherwise carry over to
    // later tests in the same process.
    Engine::AudioMixer::Reset();
}

TEST(Audio, DecodesWavBytesAndRejectsGarbage)
{
    const auto path = std::filesystem::temp_directory_path() / "es-audio-test.wav";
    {
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        // 11025 frames at 22050 Hz make the 0.5 s expected below.
        std::vector<float> s(22050 / 2, 0.25f);
        sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
        sf_close(f);
    }
    const AudioClip clip = AudioClip::FromFile(path.string());
    EXPECT_EQ(clip.SampleRate(), 22050);
    EXPECT_NEAR(clip.Length(), 0.5f, 1e-4f);
    // Storing 0.25 as 16-bit PCM costs far less than this tolerance.
    EXPECT_NEAR(clip.Samples()[100], 0.25f, 1e-3f);
    std::filesystem::remove(path);

    // The text opens with a real RIFF tag, so the rejection has to come from what follows it. The
    // error must carry the name given to Decode, as the bytes themselves have none.
    const std::string junk = "RIFF nothing like a sound";
    try {
        AudioClip::Decode(std::as_bytes(std::span<const char>(junk.data(), junk.size())), "Audio/broken");
        FAIL() << "garbage decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Audio/broken"), std::string::npos) << e.what();
    }
}

namespace {

// Sends OpenAL's output to a wave file (mixed in real time) for the rest of the process.
std::filesystem::path UseWaveWriter(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    const auto out = dir / "out.wav";
    const auto conf = dir / "alsoft.conf";
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before the environment points to them. Call this function before opening the OpenAL backend,
    // or the device will not use them.
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\n"
                           "[wave]\nfile = "
                        << out.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return out;
}

// Returns interleaved samples, or an empty vector with `channels` left untouched if the file
// cannot be opened. Callers therefore check for empty before they use the channel count.
std::vector<float> ReadMixed(const std::filesystem::path& path, int& channels)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> mixed(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, mixed.data(), info.frames);
    sf_close(f);
    channels = info.channels;
    return mixed;
}

} // namespace

// The OpenAL wave writer mixes in real time to a file; a played clip must reach it.
TEST(Audio, PlayedClipReachesTheMixedOutput)
{
    const auto out = UseWaveWriter("es-audio-wave");
    const auto dir = out.parent_path();

    AudioSystem::Open(AudioSystem::Backend::OpenAL);
    ASSERT_EQ(AudioSystem::Current(), AudioSystem::Backend::OpenAL);
    {
        Engine::Scene scene;
        auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        const AudioClip clip = Tone(0.3f, 44100);
        source.clip = &clip;
        source.volume = 0.5f;
        source.pitch = 1.25f;
        source.Play();
        AudioSystem::Step(0.01f);
        // The device's voice carries the source's volume and pitch.
        ASSERT_NE(source.backendSource, 0u);
        ALfloat gain = 0, pitch = 0;
        alGetSourcef(source.backendSource, AL_GAIN, &gain);
        alGetSourcef(source.backendSource, AL_PITCH, &pitch);
        EXPECT_FLOAT_EQ(gain, 0.5f);
        EXPECT_FLOAT_EQ(pitch, 1.25f);
        // At pitch 1.25 the 0.3 s tone lasts 0.24 s. The sleeps give the device at least 0.4 s of
        // real time to mix it; stepping alone would advance only the engine.
        for (int i = 0; i < 40; ++i) {
            AudioSystem::Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Closing happens while the source and clip still exist, and before the output file is
        // read.
        AudioSystem::Close();
    }
    int channels = 0;
    const std::vector<float> mixed = ReadMixed(out, channels);
    ASSERT_FALSE(mixed.empty()) << sf_strerror(nullptr);
    float peak = 0;
    for (float v : mixed) peak = std::max(peak, std::abs(v));
    // The tone peaks near 0.5 * 0.5 = 0.25 after the source's volume, so 0.1 leaves room for level
    // lost in the mix.
    EXPECT_GT(peak, 0.1f);
    std::filesystem::remove_all(dir);
}

// Play on a playing source starts the sound again: the device's voice restarts from 0 with the
// engine's clock, so the mixed output holds the clip's opening twice and both report the same state.
TEST(Audio, PlayOnAPlayingSourceRestartsTheVoice)
{
    const auto out = UseWaveWriter("es-audio-replay");
    AudioSystem::Open(AudioSystem::Backend::OpenAL);
    ASSERT_EQ(AudioSystem::Current(), AudioSystem::Backend::OpenAL);
    // Kept outside the block so that the results can be checked after the system has closed.
    bool agreedAfterReplay = false, playingAfterReplay = false;
    {
        Engine::Scene scene;
        auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        // 0.1 s of tone, then 0.4 s of silence.
        std::vector<float> samples(22050, 0.0f);
        for (std::size_t i = 0; i < 4410; ++i) samples[i] = 0.8f * std::sin(0.2f * static_cast<float>(i));
        const AudioClip clip("burst", std::move(samples), 44100, 1);
        source.clip = &clip;
        source.Play();
        // Real time drives both clocks; step with what actually passed.
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        auto runUntil = [&](double seconds) {
            while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const auto now = std::chrono::steady_clock::now();
                AudioSystem::Step(std::chrono::duration<float>(now - last).count());
                last = now;
            }
        };
        runUntil(0.25);
        // At 0.25 s the tone is over but the clip is still in its silence, so the source is
        // playing when Play is called again.
        source.Play();
        // A zero-length step lets the system handle the replay without moving its clock.
        AudioSystem::Step(0.0f);
        // 0.35 s after the replay: the restarted sound is still on in the engine and on the device.
        runUntil(0.6);
        ALint state = 0;
        alGetSourcei(source.backendSource, AL_SOURCE_STATE, &state);
        // Without a restart the 0.5 s clip would have ended by 0.6 s; restarted at 0.25 s, it runs
        // until about 0.75 s.
        playingAfterReplay = source.IsPlaying();
        agreedAfterReplay = source.backendSource != 0 && state == AL_PLAYING;
        runUntil(1.0);
        EXPECT_FALSE(source.IsPlaying());
        AudioSystem::Close();
    }
    EXPECT_TRUE(playingAfterReplay);
    EXPECT_TRUE(agreedAfterReplay) << "the engine reports playing while the device's voice has stopped";
    int channels = 0;
    const std::vector<float> mixed = ReadMixed(out, channels);
    ASSERT_FALSE(mixed.empty());
    // Bursts: runs of loud frames separated by at least 50 ms of quiet.
    std::vector<double> bursts;
    // Starting with a full second of quiet lets the first loud frame count as a burst.
    std::size_t quiet = 44100;
    for (std::size_t frame = 0; frame * channels < mixed.size(); ++frame) {
        // Only the first channel of each frame is tested. A sine also passes through zero, so one
        // quiet sample does not end a burst; 2205 frames (50 ms at 44100 Hz) must pass first.
        const bool loud = std::abs(mixed[frame * channels]) > 0.05f;
        if (loud && quiet >= 2205) bursts.push_back(static_cast<double>(frame) / 44100.0);
        quiet = loud ? 0 : quiet + 1;
    }
    ASSERT_EQ(bursts.size(), 2u) << "the replay did not restart the sound";
    // The gap equals the replay time, with a wide tolerance because sleeps and device buffering
    // are not exact.
    EXPECT_NEAR(bursts[1] - bursts[0], 0.25, 0.1);
    std::filesystem::remove_all(out.parent_path());
}

// Clips load through the asset store like every other resource, by path without extension.
TEST(Audio, ClipsLoadThroughTheStore)
{
    const auto root = std::filesystem::temp_directory_path() / "es-audio-store";
    std::filesystem::create_directories(root / "Audio");
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((root / "Audio/Beep.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> s(4410, 0.1f);
        sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
        sf_close(f);
    }
    Engine::Resources store(root);
    Engine::RegisterAudioLoaders(store);
    const AudioClip* clip = store.Load<AudioClip>("Audio/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-4f);
    EXPECT_EQ(store.Load<AudioClip>("Audio/Beep"), clip); // cached
    // A missing clip is reported by an exception, not by a null pointer.
    EXPECT_THROW(store.Load<AudioClip>("Audio/Missing"), std::exception);
    std::filesystem::remove_all(root);
}
