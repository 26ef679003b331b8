#pragma once
#include "game/audio/Entities/AudioNode.h"

namespace Vellox::Audio::Entities {

// A music track player.
class Music : public Node {
public:
    static constexpr int poolStartElementsCount = 5;
    int GetPoolStartElementsCount() const override { return poolStartElementsCount; }
};

} // namespace Vellox::Audio::Entities
