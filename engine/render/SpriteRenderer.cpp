/*
 * Turns a sprite, its tint and its mirror flags into one textured quad. Size feeds QuadMatrix, and
 * CollectDraws pairs that matrix with texture coordinates. Both read the same flip flags and must
 * agree, or a mirrored image would shift off its pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

SpriteRenderer::SpriteRenderer()
{
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
}

glm::vec2 SpriteRenderer::Size() const
{
    if (size_) return *size_;
    return sprite_ ? sprite_->WorldSize() : glm::vec2(0.0f);
}

glm::mat4 SpriteRenderer::QuadMatrix() const
{
    const glm::vec2 size = Size();
    glm::vec2 pivot = sprite_ ? sprite_->Pivot() : glm::vec2(0.5f);
    // Mirroring turns the sprite about its pivot.
    if (flipX_) pivot.x = 1.0f - pivot.x;
    if (flipY_) pivot.y = 1.0f - pivot.y;
    // The offset applies before the scale: pivot (0.5, 0) with size (2, 4) moves the quad by (-1,
    // 0).
    glm::mat4 m = glm::translate(Object().GetTransform().LocalToWorld(), glm::vec3(-pivot * size, 0.0f));
    return glm::scale(m, glm::vec3(size, 1.0f));
}

void SpriteRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("sprite", sprite_);
    v.Color("color", color_);
    v.Field("flipX", flipX_);
    v.Field("flipY", flipY_);
}

void SpriteRenderer::CollectDraws(DrawCollector& out) const
{
    if (!sprite_) return;
    glm::vec4 uv = sprite_->UvRect();
    // Swapping coordinates rather than negating the scale keeps a flip from reversing the quad's
    // winding.
    if (flipX_) std::swap(uv.x, uv.z);
    if (flipY_) std::swap(uv.y, uv.w);
    out.AddSprite(*this, SharedMaterial(), sprite_->GetTexture(), uv, color_, QuadMatrix());
}

} // namespace Engine
