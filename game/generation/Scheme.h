#pragma once
#include "engine/serialize/DataAsset.h"

#include <glm/glm.hpp>

namespace Vellox::Application::Generation {

// One full colouring of the world: ambient light, fog, sun and shadows, road and stripes.
class Scheme : public Engine::DataAsset {
public:
    glm::vec4 skyColor{1.0f};
    glm::vec4 equatorColor{1.0f};
    glm::vec4 groundColor{1.0f};
    glm::vec4 directionalLightColor{1.0f};
    float directionalIntensity = 1.0f;
    float shadowStrength = 0.0f;
    glm::vec4 fogColor{1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 roadColor{1.0f};
    glm::vec4 stripesColor{1.0f};

    void Fields(Engine::FieldVisitor& v) override;
    // Colours are RGBA in 0-1; intensity, shadow strength and the fog range are checked too.
    void OnLoaded() override;
};

} // namespace Vellox::Application::Generation
