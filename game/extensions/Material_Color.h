#pragma once
#include <glm/glm.hpp>

namespace Engine {
class Material;
}

namespace Vellox::Extensions {

// Sets "_BaseColor" of a material, always opaque.
class Material_Color {
public:
    static void SetColor(Engine::Material& material, float r, float g, float b);
    // The colour's alpha is dropped.
    static void SetColor(Engine::Material& material, const glm::vec4& color);
};

} // namespace Vellox::Extensions
