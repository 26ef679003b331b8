/*
 * Loads the vibration event assets from the resources and subscribes each of them; the flag makes
 * a second Init call do nothing.
 */
#include "game/audio/VibrationEventAssetSubscriber.h"

#include "game/audio/EventAssets.h"
#include "game/audio/VibrationEventAsset.h"

namespace Vellox::Managers {

void VibrationEventAssetSubscriber::Init()
{
    if (initialized) return;
    initialized = true;
    for (Settings::VibrationEventAsset* asset :
         Settings::LoadEventAssets<Settings::VibrationEventAsset>(Engine::Resources::Instance()))
        asset->Subscribe();
}

} // namespace Vellox::Managers
