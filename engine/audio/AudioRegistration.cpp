/*
 * Hooks audio into the engine's two registries: the component types under the names templates use,
 * and a loader that turns ".wav" and ".ogg" bytes into an AudioClip.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"

#include <span>

namespace Engine {

void RegisterAudioTypes(TypeRegistry& types)
{
    types.Register<AudioSource>("AudioSource");
    types.Register<AudioListener>("AudioListener");
}

void RegisterAudioLoaders(Resources& store)
{
    for (const char* ext : {".wav", ".ogg"}) {
        // The backend is looked up at each load, not at registration, so the device may be opened
        // after this call.
        store.RegisterLoader<AudioClip>(ext, [](Resources& s, const std::string& path, const std::string& extension) {
            const auto bytes = s.ReadBytes(path, extension);
            const auto data = std::as_bytes(std::span<const std::uint8_t>(bytes));
            // With no device nothing is heard: the clip needs its length, not its samples.
            auto clip = std::make_unique<AudioClip>(AudioSystem::Current() == AudioSystem::Backend::Silent
                                                        ? AudioClip::Measure(data, path + extension)
                                                        : AudioClip::Decode(data, path + extension));
            // With no backend open this does nothing, so a measured clip stays undecoded; with a
            // device open the samples are uploaded during the load.
            AudioSystem::Prepare(*clip);
            return clip;
        });
    }
}

} // namespace Engine
