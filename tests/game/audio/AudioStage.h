#pragma once
// Test helper: the audio subsystem on its own, over a copy of the game's audio assets (templates,
// clips, mixer, sound and music settings, event assets) in a temporary store that a test may add
// to, and a headless runtime whose frames drive tweens and audio sources. Start() runs what the
// game's start-up runs for audio, in its order.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Random.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSetup.h"
#include "game/audio/Entities/Music.h"
#include "game/audio/Entities/SoundSpatial.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/audio/VibrationManager.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/CoreRegistration.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/core/Reference.h"
#include "game/core/StorageManager.h"
#include "game/presentation/TweensManager.h"
#include "tests/game/core/TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

class AudioStage : public TempAssets {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override
    {
        TempAssets::SetUp();
        const char* built = std::getenv("ES_ASSET_DIR");
        ASSERT_NE(built, nullptr) << "ES_ASSET_DIR is not set: run the test through ctest";
        namespace fs = std::filesystem;
        const fs::path from(built);
        fs::copy(from / "Audio", root_ / "Audio", fs::copy_options::recursive);
        fs::create_directories(root_ / "Prefabs");
        fs::copy(from / "Prefabs/Audio", root_ / "Prefabs/Audio", fs::copy_options::recursive);
        fs::create_directories(root_ / "Settings");
        for (const char* name : {"settings.yaml", "settings.sound.asset", "settings.music.asset"})
            fs::copy(from / "Settings" / name, root_ / "Settings" / name);
        // Hidden from the store's listings.
        saves_ = root_ / ".saves";
        fs::create_directories(saves_);
        Engine::Platform::Preferences::Open(saves_);
        Engine::Random::Seed(0xA0D10ull);
    }

    void TearDown() override
    {
        runtime.GetScene().Clear();
        Engine::AudioSystem::Close();
        Engine::Platform::Preferences::Close();
        TempAssets::TearDown();
    }

    // The audio part of start-up: installation before the first scene, the initialisers in registry
    // order, then ApplicationLoaded (and ApplicationStarted when `started`).
    void Start(bool started = true)
    {
        auto& types = Engine::TypeRegistry::Instance();
        Engine::RegisterAudioTypes(types);
        Vellox::RegisterCoreTypes(types);
        Engine::Resources& store = Engine::Resources::Open(root_);
        Engine::RegisterAudioLoaders(store);
        Vellox::Managers::TweensManager::Initialize();
        Vellox::Managers::TweensManager::Install(runtime);
        Engine::AudioSystem::Install(runtime, Engine::AudioSystem::Backend::Silent);
        Vellox::Audio::InstallAudio(types, store);
        Vellox::Music::Initialize();
        Vellox::Vibration::Initialize();
        Vellox::Sound::Initialize();
        Vellox::Managers::AudioManager::Initialize();
        Vellox::Managers::PoolsManager::Initialize();
        Vellox::Application::Managers::MusicManager::Initialize();
        Vellox::Application::Managers::SoundManager::Initialize();
        Vellox::Application::Managers::VibrationManager::Initialize();
        Vellox::Events::ApplicationLoaded.Call();
        if (started) Vellox::Events::ApplicationStarted.Call();
    }

    // As a restart of the game sees it: the store read back from disk, the switches loaded again.
    void Restart()
    {
        Engine::Platform::Preferences::Close();
        Engine::Platform::Preferences::Open(saves_);
        Vellox::Sound::state = Vellox::Sound::State::Enabled;
        Vellox::Music::state = Vellox::Music::State::Enabled;
        Vellox::Vibration::state = Vellox::Vibration::State::Enabled;
        Vellox::Events::ApplicationLoaded.Call();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) runtime.Step(frame);
    }

    template <class T> static Vellox::Pools::Pool& PoolOf() { return Vellox::Managers::PoolsManager::GetPool<T>(); }
    static int SoundsInUse()
    {
        return PoolOf<Vellox::Audio::Entities::Sound>().GetCount() +
               PoolOf<Vellox::Audio::Entities::SoundSpatial>().GetCount();
    }
    static int MusicInUse() { return PoolOf<Vellox::Audio::Entities::Music>().GetCount(); }

    // A reference to a code-made tone of `seconds`.
    Vellox::Audio::Reference Tone(float seconds)
    {
        tones_.emplace_back(
            Engine::AudioClip("tone", std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.2f), 8000, 1));
        Vellox::Audio::Reference reference;
        reference.clip = &tones_.back();
        return reference;
    }

    Engine::Runtime runtime{[] {
        Engine::RuntimeOptions options;
        options.headless = true;
        return options;
    }()};

private:
    std::filesystem::path saves_;
    std::deque<Engine::AudioClip> tones_;
};
