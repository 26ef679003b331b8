#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {
class Renderer;
}
namespace Vellox::Application::Generation {
class Scheme;
}

namespace Vellox::Application::Entities {

// The land under the road, carried by the camera rig so it never ends: it takes its colour from the
// colour scheme in use (its ground light towards its fog), so no scheme leaves the road in the sky.
class GroundTint : public Engine::Component {
public:
    // How far the ground's colour leans towards the fog.
    float fogShare = 0.3f;
    // World height of the land, below the road's slab.
    float height = -0.45f;

    static glm::vec4 ColorFor(const Generation::Scheme& scheme, float fogShare);

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::FieldVisitor& visitor) override;

private:
    Engine::Renderer* renderer_ = nullptr;
    const Generation::Scheme* applied_ = nullptr;
};

} // namespace Vellox::Application::Entities
