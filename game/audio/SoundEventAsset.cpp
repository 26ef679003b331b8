#include "game/audio/SoundEventAsset.h"

#include "game/audio/EventAssetBinding.h"

namespace Vellox::Settings {

void SoundEventAsset::Subscribe() { SubscribeNodes(nodes, Path()); }

} // namespace Vellox::Settings
