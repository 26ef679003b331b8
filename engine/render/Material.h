#pragma once
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture;

enum class CullMode { Back, Front, Off };

/// Finds a texture named by a material file (a resource path); throws when it cannot.
using TextureResolver = std::function<const Texture*(const std::string& path)>;

/// A shader with its property values and render queue. A material shared by many renderers changes all of them
/// at once; Renderer::GetMaterial gives a renderer its own copy (an instance).
///
/// Material files (.mat, YAML):
///   shader: Lit                # Lit, Unlit or Sprite
///   renderQueue: 2000          # optional; default from the shader (2000, or 3000 for Sprite)
///   blend: opaque              # optional: opaque, alpha or additive
///   cull: back                 # optional: back, front or off
///   properties:
///     _BaseColor: [1, 0.5, 0, 1]     # 3 or 4 numbers: a colour or vector
///     _BaseMap: Textures/road        # text: a texture by resource path; ~ for none
///     _BaseMap_ST: [4, 1, 0, 0]
///     _Glossiness: 0.2               # one number: a float
class Material {
public:
    explicit Material(std::string name, const Shader& shader = Shader::Lit());
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    /// Parses a material file. The name is the file's name without folders and extension. Errors name the file,
    /// the key and the line; a texture the resolver cannot find is an error too.
    static std::unique_ptr<Material> FromYaml(std::string_view text, const std::string& path,
                                              const TextureResolver& textures = {});
    static std::unique_ptr<Material> LoadFile(const std::filesystem::path& path, const TextureResolver& textures = {});

    /// A copy with the same shader, queue and values, named "<name> (Instance)".
    std::unique_ptr<Material> CreateInstance() const;
    /// The material an instance was copied from (nullptr for an original).
    const Material* Original() const { return original_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader& GetShader() const { return *shader_; }
    void SetShader(const Shader& shader) { shader_ = &shader; }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) { cull_ = cull; }

    /// "_BaseColor" (white when unset).
    glm::vec4 Color() const { return GetVector(ShaderProperty::BaseColor, glm::vec4(1.0f)); }
    void SetColor(const glm::vec4& color) { SetVector(ShaderProperty::BaseColor, color); }

    void SetColor(std::string_view name, const glm::vec4& color) { SetVector(ShaderProperty::ToId(name), color); }
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const
    {
        return GetVector(ShaderProperty::ToId(name), fallback);
    }
    void SetVector(int id, const glm::vec4& value) { properties_.SetVector(id, value); }
    void SetVector(std::string_view name, const glm::vec4& value) { SetVector(ShaderProperty::ToId(name), value); }
    glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const
    {
        return GetVector(ShaderProperty::ToId(name), fallback);
    }
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(ShaderProperty::ToId(name), value); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const
    {
        return GetVector(ShaderProperty::ToId(name), glm::vec4(fallback)).x;
    }
    void SetTexture(int id, const Texture* texture) { properties_.SetTexture(id, texture); }
    void SetTexture(std::string_view name, const Texture* texture) { SetTexture(ShaderProperty::ToId(name), texture); }
    const Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return properties_.Has(ShaderProperty::ToId(name)); }

    const MaterialProperties& Properties() const { return properties_; }

    /// Serial number (draw sorting groups draws of one material; independent of addresses).
    std::uint32_t Id() const { return id_; }

private:
    std::string name_;
    const Shader* shader_;
    int renderQueue_;
    BlendMode blend_;
    CullMode cull_ = CullMode::Back;
    MaterialProperties properties_;
    const Material* original_ = nullptr;
    std::uint32_t id_;
};

} // namespace Engine
