#pragma once
#include "game/core/DataChecks.h"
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
            throw KeyNotFoundError(std::string(e.what()) + " (event asset '" + assetPath + "', nodes[" + std::to_string(i) +
                                   "])");
        }
    }
}

// The counts and names of an event asset's nodes, checked when it is read; `each` checks what a node
// adds (a vibration's style, a sound node's references).
template <class Nodes, class Each> void CheckNodes(DataChecks& checks, const Nodes& nodes, Each each)
{
    checks.Count("nodes", nodes.size(), 0, 1000);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto node = checks.Enter("nodes", i);
        checks.Count("events", nodes[i].events.size(), 0, 1000);
        for (std::size_t j = 0; j < nodes[i].events.size(); ++j) {
            auto event = checks.Enter("events", j);
            checks.Text("name", nodes[i].events[j].name, 1, 256);
        }
        each(nodes[i]);
    }
}

} // namespace Vellox::Settings
