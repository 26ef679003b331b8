/*
 * Hands the asset's vibration nodes to the shared event binding, and on load checks that each
 * node's style lies between Light (0) and Heavy (2).
 */
#include "game/audio/VibrationEventAsset.h"

#include "game/audio/EventAssetBinding.h"

#include <cstdint>

namespace Vellox::Settings {

void VibrationEventAsset::Subscribe() { SubscribeNodes(nodes, Path()); }

void VibrationEventAsset::OnLoaded()
{
    DataChecks checks(*this);
    CheckNodes(checks, nodes, [&](const VibrationNode& node) {
        checks.Int("style", static_cast<std::int64_t>(node.style), static_cast<std::int64_t>(Vibration::Style::Light),
                   static_cast<std::int64_t>(Vibration::Style::Heavy));
    });
}

} // namespace Vellox::Settings
