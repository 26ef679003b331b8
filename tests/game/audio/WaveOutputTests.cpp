// What really reaches the device: the OpenAL wave writer mixes the game's sounds into a file.
#include "AudioStage.h"

#include "game/core/ApplicationEvents.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using AppEvents = Vellox::Application::Events;

class WaveOutput : public AudioStage {
protected:
    void SetUp() override
    {
        AudioStage::SetUp();
        dir_ = root_ / ".wave";
        std::filesystem::create_directories(dir_);
        out_ = dir_ / "out.wav";
        const auto conf = dir_ / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\n"
                               "[wave]\nfile = "
                            << out_.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void OpenDevice()
    {
        Engine::AudioSystem::Open(Engine::AudioSystem::Backend::OpenAL);
        ASSERT_EQ(Engine::AudioSystem::Current(), Engine::AudioSystem::Backend::OpenAL);
    }
    // Frames in step with the writer, which mixes in real time.
    void RealTimeFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }
    // Closes the device (which completes the file) and returns the mixed samples.
    std::vector<float> Mixed()
    {
        Engine::AudioSystem::Close();
        SF_INFO info{};
        SNDFILE* f = sf_open(out_.c_str(), SFM_READ, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        if (!f) return {};
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(f, samples.data(), info.frames);
        sf_close(f);
        return samples;
    }
    static float Peak(const std::vector<float>& samples)
    {
        float peak = 0.0f;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        return peak;
    }

    std::filesystem::path dir_;
    std::filesystem::path out_;
};

struct SwitchRow {
    std::string name;
    bool soundOn;
};
void PrintTo(const SwitchRow& c, std::ostream* os) { *os << c.name; }

class WaveSwitch : public WaveOutput, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(WaveSwitch, ACoinIsHeardOnlyWhileTheSoundIsOn)
{
    Start(false); // no music: the coin is all there is
    if (!GetParam().soundOn) Vellox::Sound::ChangeState(Vellox::Sound::State::Disabled);
    OpenDevice();
    AppEvents::PlayerCoinCollected.Call();
    RealTimeFrames(30);
    const float peak = Peak(Mixed());
    if (GetParam().soundOn)
        EXPECT_GT(peak, 0.05f);
    else
        EXPECT_LT(peak, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Audio, WaveSwitch, ::testing::Values(SwitchRow{"SoundOn", true}, SwitchRow{"SoundOff", false}),
                         [](const auto& info) { return info.param.name; });

// Music, ambience and a pile of loud effects at once: the mix stays below full scale.
TEST_F(WaveOutput, EverythingAtOnceDoesNotClip)
{
    Start(true);
    Vellox::Events::RequestReset(); // the ambient loop
    OpenDevice();
    AppEvents::PlayerBoostStarted.Call();
    AppEvents::PlayerCoinCollected.Call();
    AppEvents::PlayerPushedAwayFromObstacle.Call();
    AppEvents::GameCountdownGo.Call();
    AppEvents::CharacterInteractedWithObstacle.Call(nullptr);
    AppEvents::BotBoostStarted.Call(nullptr);
    AppEvents::BotCoinCollected.Call(nullptr);
    AppEvents::PlayerStretchingStep.Call();
    RealTimeFrames(45);
    const float peak = Peak(Mixed());
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.98f);
}

// Music and ambience sit under the effects: their gain at the device is the lower one.
TEST_F(AudioStage, MusicAndAmbienceSitUnderTheEffects)
{
    Start(true);
    Vellox::Events::RequestReset();
    const float music = Vellox::Application::Managers::MusicManager::musicNode->source->EffectiveVolume();
    const float ambience = Vellox::Application::Managers::SoundManager::environmentTexture->source->EffectiveVolume();
    Vellox::Sound::Stop();
    AppEvents::PlayerCoinCollected.Call();
    const auto& active = PoolOf<Vellox::Audio::Entities::Sound>().GetActiveElements();
    ASSERT_EQ(active.size(), 1u);
    const float coin = dynamic_cast<Vellox::Audio::Entities::Node*>(active.back())->source->EffectiveVolume();
    EXPECT_LT(music, 0.5f * coin);
    EXPECT_LT(ambience, 0.5f * coin);
}

} // namespace
