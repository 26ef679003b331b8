#pragma once
#include "game/core/Errors.h"

#include <string>

namespace Vellox::Settings {

// Subscribes each node of an event asset in order; a lookup failure names the asset and the node.
template <class Nodes> void SubscribeNodes(Nodes& nodes, const std::string& assetPath)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        try {
            nodes[i].Subscribe();
        } catch (const KeyNotFoundError& e) {
            throw KeyNotFoundError(std::string(e.what()) + " (event asset '" + assetPath + "', nodes[" +
                                   std::to_string(i) + "])");
        }
    }
}

} // namespace Vellox::Settings
