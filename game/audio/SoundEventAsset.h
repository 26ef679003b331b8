#pragma once
#include "engine/serialize/DataAsset.h"
#include "game/audio/SoundEventNode.h"
#include "game/core/IEventAsset.h"

#include <vector>

namespace Vellox::Settings {

// Authored bindings of bus events to lists of sounds.
class SoundEventAsset : public Engine::DataAsset, public IEventAsset {
public:
    std::vector<SoundEventNode> nodes;

    // Binds every node in order; a bad event name fails naming this asset and the node.
    void Subscribe();

    void Fields(Engine::FieldVisitor& v) override { v.Field("nodes", nodes); }
    // Counts, event names and each node's own values within what the game can play.
    void OnLoaded() override;
};

} // namespace Vellox::Settings
