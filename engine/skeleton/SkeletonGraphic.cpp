/*
 * Draws a skeleton into a UI mesh: each visible slot's sprite rectangle is carried through its
 * bone and written as one tinted quad, in slot order.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/render/Sprite.h"
#include "engine/skeleton/AttachmentSize.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/UiMeshWriter.h"

namespace Engine {

SkeletonGraphic::SkeletonGraphic() { raycastTarget_ = false; }

void SkeletonGraphic::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    SkeletonFields(v);
}

void SkeletonGraphic::Populate(UiMeshWriter& writer, const UiRect&)
{
    const Skeleton* skeleton = BuiltSkeleton();
    if (!skeleton) return;
    const auto slots = skeleton->Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Sprite* sprite = SlotSprite(i);
        if (!sprite) continue;
        const glm::vec4 tint = slots[i].color * color_;
        if (tint.a <= 0.0f) continue;
        const glm::vec2 size = AttachmentSize(*sprite);
        // The pivot is a fraction of the size: (0.5, 0.5) on a 100 by 40 sprite gives lo (-50,
        // -20) and hi (50, 20).
        const glm::vec2 lo = -sprite->Pivot() * size;
        const glm::vec2 hi = lo + size;
        const SkeletonBone& bone = slots[i].Bone();
        const glm::vec2 corners[4] = {bone.LocalToWorld(lo), bone.LocalToWorld({hi.x, lo.y}), bone.LocalToWorld(hi),
                                      bone.LocalToWorld({lo.x, hi.y})};
        const glm::vec4 uv = sprite->UvRect();
        // Listed in the same order as `corners`; changing one order alone would twist the image.
        const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        writer.Quad(sprite->GetTexture(), corners, uvs, tint);
    }
}

} // namespace Engine
