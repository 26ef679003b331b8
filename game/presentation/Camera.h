#pragma once
#include "game/presentation/Node.h"

namespace Engine {
class Camera;
}

namespace Vellox::Entities {

// The entity of a camera object.
class Camera : public Node {
public:
    // The first camera component among the object and its children, or nullptr.
    virtual Engine::Camera* GetCamera();
};

} // namespace Vellox::Entities
