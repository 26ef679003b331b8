#pragma once
#include "game/audio/Entities/AudioNode.h"

namespace Vellox::Audio::Entities {

// A 2D sound player.
class Sound : public Node {
public:
    static constexpr int poolStartElementsCount = 20;
    int GetPoolStartElementsCount() const override { return poolStartElementsCount; }
};

} // namespace Vellox::Audio::Entities
