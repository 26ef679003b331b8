#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <filesystem>
#include <vector>

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::AudioSystem;

namespace {

void WriteWav(const std::filesystem::path& path, float seconds)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100), 0.1f);
    sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
}

} // namespace

// A clip heard for the first time in the middle of a race costs no more than switching a voice to a
// clip heard before (OpenAL itself allocates a small queue entry whenever a voice changes clip): it was
// converted and uploaded when it loaded. Warm frames of playing sources allocate nothing.
TEST(AudioAllocations, FirstPlayOfALoadedClipCostsNoMoreThanAReplay)
{
    const auto root = std::filesystem::temp_directory_path() / "es-audio-alloc";
    std::filesystem::create_directories(root / "Audio");
    WriteWav(root / "Audio/Loop.wav", 0.5f);
    WriteWav(root / "Audio/Heard.wav", 0.3f);
    WriteWav(root / "Audio/Hit.wav", 0.2f);
    AudioSystem::Open(AudioSystem::Backend::OpenAL);
    ASSERT_EQ(AudioSystem::Current(), AudioSystem::Backend::OpenAL);
    {
        Engine::Resources store(root);
        Engine::RegisterAudioLoaders(store);
        const AudioClip* loop = store.Load<AudioClip>("Audio/Loop");
        const AudioClip* heard = store.Load<AudioClip>("Audio/Heard");
        const AudioClip* hit = store.Load<AudioClip>("Audio/Hit");
        Engine::Scene scene;
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 8; ++i) {
            auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
            s.clip = i == 7 ? heard : loop;
            s.loop = true;
            s.Play();
            sources.push_back(&s);
        }
        int frame = 0;
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i, ++frame) {
                sources[static_cast<std::size_t>(frame % 7)]->volume = 0.5f + 0.25f * static_cast<float>(frame % 3);
                AudioSystem::Step(0.01f);
            }
        };
        step(100);
        // The one-shot voice plays `clip` once, as a pooled player does.
        AudioSource& shot = *sources.back();
        auto playOnce = [&](const AudioClip* clip) {
            const long long before = TestSupport::AllocationCount();
            shot.Stop();
            step(1);
            shot.clip = clip;
            shot.loop = false;
            shot.Play();
            step(5);
            return TestSupport::AllocationCount() - before;
        };
        playOnce(loop);
        const long long replay = playOnce(heard);
        const long long firstPlay = playOnce(hit);
        EXPECT_EQ(firstPlay, replay);
        const long long before = TestSupport::AllocationCount();
        step(60);
        EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
        AudioSystem::Close();
    }
    std::filesystem::remove_all(root);
}
