/*
 * Draws one texture over the element's rectangle through a stored window of texture coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/UiMeshWriter.h"

namespace Engine {

void RawImage::Populate(UiMeshWriter& writer, const UiRect& rect)
{
    // An x of 0.25 with a width of 0.5 spans 0.25 to 0.75.
    const glm::vec4 uv{uvRect_.x, uvRect_.y, uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w};
    writer.Rect(texture_, rect, uv, color_);
}

void RawImage::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("texture", texture_);
    v.Field("uvRect", uvRect_);
}

} // namespace Engine
