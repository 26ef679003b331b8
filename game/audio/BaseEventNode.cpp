#include "game/audio/BaseEventNode.h"

#include "game/core/FrameworkEvents.h"

namespace Vellox::Settings {

void BaseEventNode::Subscribe()
{
    for (const EventRecord& record : events) {
        if (!record.validated) continue;
        // Nodes live in their asset, which the store keeps for the whole run.
        Vellox::Events::events()[record.name].SubscribeVoid([this] { OnEvent(); });
    }
}

} // namespace Vellox::Settings
