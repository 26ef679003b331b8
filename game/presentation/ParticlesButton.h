#pragma once
#include "game/presentation/Button.h"

namespace Engine {
class RawImage;
}

namespace Vellox::Entities {

// A button whose raw image scrolls its texture upwards at `speed` per second, turned by
// `particleAngle` degrees.
class ParticlesButton : public Button {
public:
    Engine::RawImage* image = nullptr;
    float speed = 0.0f;
    float particleAngle = 0.0f;
    float yUVCoordinate = 0.0f;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnFrame() override;
};

} // namespace Vellox::Entities
