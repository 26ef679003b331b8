/*
 * Turns the slots of a posed skeleton into world-space sprite draws. CollectDraws walks the slots
 * of the built skeleton, and SlotQuad gives each one a model matrix, a texture rectangle and a
 * tint. Neither builds the skeleton, so nothing is drawn until it has been built.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/skeleton/AttachmentSize.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

SkeletonRenderer::SkeletonRenderer()
{
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
}

void SkeletonRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    SkeletonFields(v);
    v.Color("color", color);
    v.Field("unitScale", unitScale);
}

bool SkeletonRenderer::SlotQuad(std::size_t slot, glm::mat4& model, glm::vec4& uvRect, glm::vec4& tint) const
{
    const Skeleton* skeleton = BuiltSkeleton();
    const Sprite* sprite = SlotSprite(slot);
    if (!skeleton || !sprite) return false;
    const SkeletonSlot& s = skeleton->Slots()[slot];
    const SkeletonBone& bone = s.Bone();
    const glm::vec2 size = AttachmentSize(*sprite);
    // The bone's 2D affine transform in the object's x/y plane.
    glm::mat4 boneToSkeleton(1.0f);
    // glm matrices are stored by column, so a point maps to x' = A * x + B * y + WorldX and y' = C
    // * x + D * y + WorldY.
    boneToSkeleton[0] = glm::vec4(bone.A(), bone.C(), 0.0f, 0.0f);
    boneToSkeleton[1] = glm::vec4(bone.B(), bone.D(), 0.0f, 0.0f);
    boneToSkeleton[3] = glm::vec4(bone.WorldX(), bone.WorldY(), 0.0f, 1.0f);
    model = glm::scale(Object().GetTransform().LocalToWorld(), glm::vec3(unitScale, unitScale, 1.0f)) * boneToSkeleton;
    // The last factor acts first: the unit square is sized, then shifted by the pivot, then posed
    // by the bone. A 100 by 40 sprite with a centred pivot spans (-50, -20) to (50, 20) in bone
    // space.
    model = glm::translate(model, glm::vec3(-sprite->Pivot() * size, 0.0f));
    model = glm::scale(model, glm::vec3(size, 1.0f));
    uvRect = sprite->UvRect();
    tint = s.color * color;
    return true;
}

void SkeletonRenderer::CollectDraws(DrawCollector& out) const
{
    const Skeleton* skeleton = BuiltSkeleton();
    if (!skeleton) return;
    glm::mat4 model;
    glm::vec4 uv;
    glm::vec4 tint;
    for (std::size_t i = 0; i < skeleton->Slots().size(); ++i)
        if (SlotQuad(i, model, uv, tint) && tint.a > 0.0f)
            out.AddSprite(*this, SharedMaterial(), SlotSprite(i)->GetTexture(), uv, tint, model);
}

} // namespace Engine
