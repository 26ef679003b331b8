/*
 * Loads each sound event asset in the store once and has it subscribe its nodes to the bus events
 * they name.
 */
#include "game/audio/AudioEventAssetSubscriber.h"

#include "game/audio/EventAssets.h"
#include "game/audio/SoundEventAsset.h"

namespace Vellox::Managers {

void AudioEventAssetSubscriber::Init()
{
    if (initialized) return;
    initialized = true;
    for (Settings::SoundEventAsset* asset :
         Settings::LoadEventAssets<Settings::SoundEventAsset>(Engine::Resources::Instance()))
        asset->Subscribe();
}

} // namespace Vellox::Managers
