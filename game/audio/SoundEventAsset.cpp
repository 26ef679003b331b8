/*
 * Connects the asset's nodes to the bus and checks their sizes and names on loading.
 */
#include "game/audio/SoundEventAsset.h"

#include "game/audio/EventAssetBinding.h"

#include <cstdint>

namespace Vellox::Settings {

void SoundEventAsset::Subscribe() { SubscribeNodes(nodes, Path()); }

void SoundEventAsset::OnLoaded()
{
    DataChecks checks(*this);
    // Zero references are accepted; SoundEventNode then plays nothing.
    CheckNodes(checks, nodes,
               [&](const SoundEventNode& node) { checks.Count("references", node.references.size(), 0, 1000); });
}

} // namespace Vellox::Settings
