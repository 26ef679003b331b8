#pragma once
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

class Sprite;

/// A sprite drawn as a quad in world space, facing -z of its object, placed by the sprite's pivot and sized by
/// its pixels per unit (or by an explicit draw size), tinted by a colour and optionally mirrored.
/// Uses its shared material when it has one, else the default sprite material (alpha blended, queue 3000).
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// Size drawn in world units: the explicit size when set, else the sprite's own.
    glm::vec2 Size() const;
    void SetSize(const glm::vec2& size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    /// Local-to-world matrix of the unit quad as drawn.
    glm::mat4 QuadMatrix() const;

    void CollectDraws(DrawCollector& out) const override;

    /// Template fields: the renderer's, then sprite, color, flipX, flipY.
    void Fields(FieldVisitor& v) override;

private:
    const Sprite* sprite_ = nullptr;
    glm::vec4 color_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
    std::optional<glm::vec2> size_;
};

} // namespace Engine
