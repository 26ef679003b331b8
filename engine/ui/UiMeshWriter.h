#pragma once
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace Engine {

class Texture;

/// What a graphic writes its quads through: corners in the element's own space are taken to
/// drawable pixels, and the alpha of the enclosing canvas groups is applied.
class UiMeshWriter {
public:
    UiMeshWriter(UiDrawList& list, const glm::mat4& toCanvas, float pixelsPerUnit, float alpha)
        : list_(list), toPixels_(toCanvas), pixelsPerUnit_(pixelsPerUnit), alpha_(alpha)
    {
    }

    /// Drawable pixels per canvas unit (the canvas scale; element scales not included).
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// The product of the enclosing canvas groups' alphas.
    float GroupAlpha() const { return alpha_; }

    /// Corners in own space, in order bottom-left, bottom-right, top-right, top-left.
    void Quad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color)
    {
        glm::vec2 pixels[4];
        for (int i = 0; i < 4; ++i) pixels[i] = glm::vec2(toPixels_ * glm::vec4(corners[i], 0.0f, 1.0f)) * pixelsPerUnit_;
        list_.AddQuad(texture, pixels, uvs, {color.r, color.g, color.b, color.a * alpha_});
    }

    /// An axis-aligned rectangle with texture coordinates (u0, v0, u1, v1).
    void Rect(const Texture* texture, const UiRect& r, const glm::vec4& uv, const glm::vec4& color)
    {
        const glm::vec2 lo = r.Min(), hi = r.Max();
        const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        Quad(texture, corners, uvs, color);
    }

private:
    UiDrawList& list_;
    glm::mat4 toPixels_;
    float pixelsPerUnit_;
    float alpha_;
};

} // namespace Engine
