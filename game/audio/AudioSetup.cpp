/*
 * Prepares the audio side in the order that InstallAudio holds: type names, mixer groups, platform
 * bridges, then event assets. Earlier steps leave names that later ones look up, so the asset
 * subscribers come last. RegisterAudioTypes and LoadMixer work only on the registry or store they
 * are given and on the mixer, so they can also be called alone.
 */
#include "game/audio/AudioSetup.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/platform/Bridge.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/audio/AudioEventAssetSubscriber.h"
#include "game/audio/DesktopAudioBridge.h"
#include "game/audio/Entities/Music.h"
#include "game/audio/Entities/SoundSpatial.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundEventAsset.h"
#include "game/audio/Vibration.h"
#include "game/audio/VibrationEventAsset.h"
#include "game/audio/VibrationEventAssetSubscriber.h"

#include <stdexcept>

namespace Vellox::Audio {

namespace {
constexpr const char* mixerPath = "Audio/mixer";
constexpr const char* masterName = "Master";
} // namespace

void RegisterAudioTypes(Engine::TypeRegistry& types)
{
    types.Register<Entities::Music>("Vellox.Audio.Entities.Music");
    types.Register<Entities::Sound>("Vellox.Audio.Entities.Sound");
    types.Register<Entities::SoundSpatial>("Vellox.Audio.Entities.SoundSpatial");
    // LoadEventAssets compares an asset's top-level type with the name registered here, so after a
    // change to the string, assets written with the old one are passed over.
    types.Register<Settings::SoundEventAsset>("Vellox.Settings.SoundEventAsset");
    types.Register<Settings::VibrationEventAsset>("Vellox.Settings.VibrationEventAsset");
}

void LoadMixer(Engine::Resources& store)
{
    // Registered before the file check, so the lookup exists even without a mixer file. It
    // searches at each call and so finds groups made later.
    store.RegisterNameLookup<Engine::AudioMixerGroup>([](std::string_view name) { return Engine::AudioMixer::Find(name); });
    if (!store.Exists(mixerPath, ".yaml")) return;
    const Engine::YamlNode root = store.ParseYaml(mixerPath, ".yaml");
    if (const Engine::YamlNode* master = root.Find("masterVolume"))
        Engine::AudioMixer::Master().SetVolume(master->AsFloat());
    const Engine::YamlNode* groups = root.Find("groups");
    if (!groups) return;
    if (!groups->IsSequence()) throw std::runtime_error(groups->Where() + ": 'groups' must be a list");
    for (std::size_t i = 0; i < groups->Size(); ++i) {
        const Engine::YamlNode& group = (*groups)[i];
        const std::string name = group.Get("name").AsString();
        const std::string parentName = group.StringOr("parent", masterName);
        // The parent has to exist by now. A list of Music, then Menu with parent Music works; the
        // reverse order throws at Menu.
        Engine::AudioMixerGroup* parent = Engine::AudioMixer::Find(parentName);
        if (!parent)
            throw std::runtime_error(group.Where() + ": group '" + name + "' names the unknown parent '" + parentName +
                                     "' (parents come first)");
        Engine::AudioMixer::Group(name, parent).SetVolume(group.FloatOr("volume", 1.0f));
    }
}

void InstallAudio(Engine::TypeRegistry& types, Engine::Resources& store)
{
    RegisterAudioTypes(types);
    LoadMixer(store);
    Engine::Platform::Bridge& bridge = Engine::Platform::Bridge::Main();
    DesktopAudioBridge::Register(bridge);
    Music::BindNativeBridge();
    Vibration::BindNativeBridge();
    Managers::AudioEventAssetSubscriber::Init();
    Managers::VibrationEventAssetSubscriber::Init();
}

} // namespace Vellox::Audio
