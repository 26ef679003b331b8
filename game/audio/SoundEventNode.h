#pragma once
#include "game/audio/BaseEventNode.h"
#include "game/core/Reference.h"

#include <vector>

namespace Vellox::Settings {

// Plays one of its sounds, drawn at random, each time one of its events is raised.
class SoundEventNode : public BaseEventNode {
public:
    std::vector<Audio::Reference> references;

    void OnEvent() override;

    void Fields(Engine::FieldVisitor& v)
    {
        BaseEventNode::Fields(v);
        v.Field("references", references);
    }
};

} // namespace Vellox::Settings
