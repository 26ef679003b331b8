#pragma once
#include <glm/glm.hpp>

#include <span>
#include <string>
#include <string_view>

namespace Engine {

enum class BlendMode { Opaque, Alpha, Additive };

/// One of the renderer's built-in shaders, named by materials:
/// - "Lit": vertex colour × "_BaseColor" × "_BaseMap", trilight ambient, the directional light with shadows, fog,
///   then "_FinalColor" blended over by its alpha.
/// - "Unlit": the same surface colour without lighting (fog and "_FinalColor" apply).
/// - "Sprite": texture × colour, alpha blended, no lighting or fog (sprite renderers use it by default).
class Shader {
public:
    /// nullptr when no built-in shader has that name.
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();
    static const Shader& Unlit();
    static const Shader& Sprite();
    /// Every built-in shader, in index order.
    static std::span<const Shader> All();

    const std::string& Name() const { return name_; }
    /// Small number identifying the shader (draw sorting, backend programs).
    int Index() const { return index_; }
    bool IsLit() const { return lit_; }
    int DefaultRenderQueue() const { return defaultQueue_; }
    BlendMode DefaultBlend() const { return defaultBlend_; }

    /// Global shader vectors ("_WorldBend", "_RectFogColor"); unset ones read (0, 0, 0, 0).
    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    static glm::vec4 GetGlobalVector(std::string_view name);

    Shader(std::string name, int index, bool lit, int defaultQueue, BlendMode blend)
        : name_(std::move(name)), index_(index), lit_(lit), defaultQueue_(defaultQueue), defaultBlend_(blend)
    {
    }

private:
    std::string name_;
    int index_;
    bool lit_;
    int defaultQueue_;
    BlendMode defaultBlend_;
};

} // namespace Engine
