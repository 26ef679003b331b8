#pragma once
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace Engine {

/// A skeleton in the world. Skeleton space is the object's local x/y plane scaled by `unitScale` (skeleton units
/// are sprite pixels at 100 per unit, so the default 0.01 matches sprite renderers). Each slot's sprite is a quad
/// of its pixel size × 100 / its pixels per unit, placed by its pivot at the bone's world transform and tinted by
/// the slot colour times `color`; the shared material (else the default sprite material) draws it, facing -z like
/// a sprite. The quads are handed over in slot order; the renderer sorts transparent quads far to near, so
/// overlapping slots of one skeleton should not rely on their order unless the camera looks straight at them.
class SkeletonRenderer : public Renderer, public SkeletonInstance {
public:
    SkeletonRenderer();

    glm::vec4 color{1.0f};
    float unitScale = 0.01f;

    /// The quad of slot `slot` in world space (the unit square through it); false when it shows nothing.
    bool SlotQuad(std::size_t slot, glm::mat4& model, glm::vec4& uvRect, glm::vec4& tint) const;

    void CollectDraws(DrawCollector& out) const override;
    /// Template fields: those of Renderer and of the skeleton, `color` and `unitScale`.
    void Fields(FieldVisitor& v) override;
    void Awake() override { SkeletonAwake(); }
    void OnEnable() override { SkeletonEnabled(); }
    void OnDisable() override { SkeletonDisabled(); }
    void OnDestroyed() override { SkeletonDisabled(); }
};

} // namespace Engine
