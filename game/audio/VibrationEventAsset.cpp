#include "game/audio/VibrationEventAsset.h"

#include "game/audio/EventAssetBinding.h"

namespace Vellox::Settings {

void VibrationEventAsset::Subscribe() { SubscribeNodes(nodes, Path()); }

} // namespace Vellox::Settings
