#pragma once
#include "engine/render/MaterialProperties.h"
#include "engine/render/ShaderProperty.h"

#include <glm/glm.hpp>

#include <string_view>

namespace Engine {

class Texture;

/// Values that override a renderer's material properties for that renderer only, without copying the material.
/// A renderer keeps a copy of the block it was given (Renderer::SetPropertyBlock); change the block and set it
/// again to update the renderer.
class MaterialPropertyBlock {
public:
    void SetColor(int id, const glm::vec4& color) { properties_.SetVector(id, color); }
    void SetColor(std::string_view name, const glm::vec4& color) { SetColor(ShaderProperty::ToId(name), color); }
    void SetVector(int id, const glm::vec4& value) { properties_.SetVector(id, value); }
    void SetVector(std::string_view name, const glm::vec4& value) { SetVector(ShaderProperty::ToId(name), value); }
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::ToId(name), value); }
    void SetTexture(int id, const Texture* texture) { properties_.SetTexture(id, texture); }
    void SetTexture(std::string_view name, const Texture* texture) { SetTexture(ShaderProperty::ToId(name), texture); }

    /// The value, or `fallback` when the block does not hold it.
    glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const
    {
        glm::vec4 v = fallback;
        properties_.GetVector(id, v);
        return v;
    }
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const
    {
        return GetVector(ShaderProperty::ToId(name), fallback);
    }
    bool Has(std::string_view name) const { return properties_.Has(ShaderProperty::ToId(name)); }

    void Clear() { properties_.Clear(); }
    bool IsEmpty() const { return properties_.Empty(); }
    const MaterialProperties& Properties() const { return properties_; }
    MaterialProperties& Properties() { return properties_; }

private:
    MaterialProperties properties_;
};

} // namespace Engine
