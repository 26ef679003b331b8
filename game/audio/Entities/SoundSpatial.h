#pragma once
#include "game/audio/Entities/Sound.h"

namespace Vellox::Audio::Entities {

// A 3D sound player: positioned in the world, heard from the camera's listener.
class SoundSpatial : public Sound {
public:
    static constexpr int poolStartElementsCount = 20;
    int GetPoolStartElementsCount() const override { return poolStartElementsCount; }
};

} // namespace Vellox::Audio::Entities
