/*
 * Turns the image's settings into textured quads for the canvas. Populate picks the path by type:
 * a sliced image becomes a grid of up to nine quads, a linear fill one quad with position and uv
 * cut by the same fraction, a partial radial fill a fan of triangles, and the rest one stretched
 * quad. The paths share the active sprite, whose pixel density also sets the native size and the
 * border widths. Setters mark the quads out of date, so the canvas calls Populate again.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// Used when there is no sprite; the quad is then written with a null texture and the colour alone.
constexpr glm::vec4 kFullUv{0.0f, 0.0f, 1.0f, 1.0f};

float Wrap360(float degrees)
{
    const float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 gives -90 and is lifted to 270, while 450 gives 90.
    return r < 0 ? r + 360.0f : r;
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
glm::vec2 SquareBoundary(float degrees)
{
    const float r = glm::radians(degrees);
    const glm::vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component stretches the direction until it touches a side: 0 degrees
    // gives (1, 0.5), 45 degrees gives (1, 1). That component is at least about 0.707, so there is
    // no division by zero.
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

} // namespace

void Image::SetFillAmount(float amount)
{
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(multiplier > 0.0f)) throw std::invalid_argument("Image: pixelsPerUnitMultiplier must be positive");
    pixelsPerUnitMultiplier_ = multiplier;
    SetVerticesDirty();
}

float Image::SpritePixelsPerUnit(const Sprite& sprite) const
{
    // Fields hands this member straight to the visitor, past the setter's check, so a value that
    // is not positive falls back to 1 here, before callers divide by the result.
    const float multiplier = pixelsPerUnitMultiplier_ > 0.0f ? pixelsPerUnitMultiplier_ : 1.0f;
    // Sprite pixels per canvas unit: at 200 pixels per unit and a multiplier of 1 this is 2, so a
    // 64-pixel side measures 32 units.
    return sprite.PixelsPerUnit() / 100.0f * multiplier;
}

glm::vec2 Image::NativeSize() const
{
    const Sprite* sprite = ActiveSprite();
    if (!sprite) return glm::vec2(0.0f);
    return glm::vec2(sprite->Rect().z, sprite->Rect().w) / SpritePixelsPerUnit(*sprite);
}

void Image::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!rect || !ActiveSprite()) return;
    // The anchors are brought together first so that the size delta alone gives the size, whatever
    // the parent measures.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
}

void Image::Populate(UiMeshWriter& writer, const UiRect& rect)
{
    const Sprite* sprite = ActiveSprite();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    const glm::vec4 uv = sprite ? sprite->UvRect() : kFullUv;
    switch (type_) {
    case ImageType::Sliced:
        // Without a sprite or a border there is nothing to slice, and the image is drawn as a
        // simple one.
        if (sprite && sprite->Border() != glm::vec4(0.0f)) {
            PopulateSliced(writer, rect, *sprite, color_);
            return;
        }
        break;
    case ImageType::Filled: PopulateFilled(writer, rect, uv, color_); return;
    case ImageType::Simple: break;
    }
    writer.Rect(texture, rect, uv, color_);
}

void Image::PopulateSliced(UiMeshWriter& writer, const UiRect& rect, const Sprite& sprite, const glm::vec4& color)
{
    const glm::vec4 borderPixels = sprite.Border(); // left, bottom, right, top
    // Two versions of the border are needed: canvas units for positions, and the original pixels
    // for uv.
    glm::vec4 border = borderPixels / SpritePixelsPerUnit(sprite);
    // A rectangle narrower than its two borders shrinks them in proportion.
    if (border.x + border.z > rect.width && border.x + border.z > 0) {
        // Borders of 30 and 10 in a width of 20 get f = 0.5 and become 15 and 5. The uv cuts below
        // keep the full border, so the corners are scaled down rather than cropped. A negative
        // width counts as 0.
        const float f = std::max(rect.width, 0.0f) / (border.x + border.z);
        border.x *= f, border.z *= f;
    }
    if (border.y + border.w > rect.height && border.y + border.w > 0) {
        const float f = std::max(rect.height, 0.0f) / (border.y + border.w);
        border.y *= f, border.w *= f;
    }
    const glm::vec4 uv = sprite.UvRect();
    const float texW = static_cast<float>(sprite.GetTexture()->Width());
    const float texH = static_cast<float>(sprite.GetTexture()->Height());
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    // The uv range is relative to the whole texture, so border pixels are divided by the texture's
    // size and not the sprite's: 16 pixels of 256 move the cut by 0.0625.
    const float us[4] = {uv.x, uv.x + borderPixels.x / texW, uv.z - borderPixels.z / texW, uv.z};
    const float vs[4] = {uv.y, uv.y + borderPixels.y / texH, uv.w - borderPixels.w / texH, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Leaves out empty cells, such as the column of a zero border or the middle once the
            // borders have shrunk to meet.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            writer.Rect(sprite.GetTexture(), {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {us[i], vs[j], us[i + 1], vs[j + 1]}, color);
        }
    }
}

void Image::PopulateFilled(UiMeshWriter& writer, const UiRect& rect, const glm::vec4& uv, const glm::vec4& color)
{
    // Clamped again because Fields exposes the member without going through SetFillAmount.
    const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Sprite* sprite = ActiveSprite();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    UiRect r = rect;
    glm::vec4 u = uv;
    switch (fillMethod_) {
    case FillMethod::Horizontal: {
        // Width 200 at amount 0.25 cuts 150 and leaves 50. Taking the same share off the uv
        // uncovers the sprite gradually instead of squeezing it.
        const float cut = rect.width * (1.0f - amount), cutU = (uv.z - uv.x) * (1.0f - amount);
        r.width -= cut;
        // Origin 1 keeps the right part, so the left edge moves by the cut in both position and
        // uv. Other values keep the left part.
        if (fillOrigin_ == 1)
            r.x += cut, u.x += cutU;
        else
            u.z -= cutU;
        break;
    }
    case FillMethod::Vertical: {
        const float cut = rect.height * (1.0f - amount), cutV = (uv.w - uv.y) * (1.0f - amount);
        r.height -= cut;
        if (fillOrigin_ == 1)
            r.y += cut, u.y += cutV;
        else
            u.w -= cutV;
        break;
    }
    case FillMethod::Radial360:
        // A full circle is the whole rectangle, so it falls through to the single quad below.
        if (amount < 1.0f) {
            PopulateRadial(writer, rect, uv, color);
            return;
        }
        break;
    }
    writer.Rect(texture, r, u, color);
}

// Walks the edge of a unit square from the origin through the swept angle, then joins each pair of
// neighbouring points to the centre. Angles run counterclockwise from the right, with y up.
void Image::PopulateRadial(UiMeshWriter& writer, const UiRect& rect, const glm::vec4& uv, const glm::vec4& color)
{
    const Sprite* sprite = ActiveSprite();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    static constexpr float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = std::clamp(fillAmount_, 0.0f, 1.0f) * 360.0f;
    const float direction = fillClockwise_ ? -1.0f : 1.0f;

    // The swept outline in unit-square coordinates: start edge point, the corners passed, end edge point.
    glm::vec2 outline[6];
    int count = 0;
    outline[count++] = SquareBoundary(start);
    float cornerDistance[4];
    glm::vec2 corner[4];
    int corners = 0;
    for (float angle : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // How far along the sweep the corner lies. From the bottom (270), clockwise at amount 0.5,
        // the sweep is 180: the corners at 225 and 135 lie at 45 and 135 and are kept, those at 45
        // and 315 lie at 225 and 315 and are dropped.
        const float distance = Wrap360(direction * (angle - start));
        // A corner exactly at the end of the sweep is skipped because the end point added later is
        // that same point.
        if (distance <= 0.0f || distance >= sweep) continue;
        int k = corners++;
        // Insertion sort by distance: the loop visits corners by angle, but the outline needs them
        // in the order the sweep passes them.
        for (; k > 0 && cornerDistance[k - 1] > distance; --k)
            cornerDistance[k] = cornerDistance[k - 1], corner[k] = corner[k - 1];
        cornerDistance[k] = distance;
        corner[k] = SquareBoundary(angle);
    }
    for (int k = 0; k < corners; ++k) outline[count++] = corner[k];
    outline[count++] = SquareBoundary(start + direction * sweep);

    // Position and uv come from the same unit-square point, so the sprite stays aligned with the
    // shape. In a rectangle that is not square the angles stretch with it, and 45 degrees still
    // meets the corner.
    const auto toPosition = [&](glm::vec2 q) { return glm::vec2(rect.x + q.x * rect.width, rect.y + q.y * rect.height); };
    const auto toUv = [&](glm::vec2 q) { return glm::vec2(uv.x + q.x * (uv.z - uv.x), uv.y + q.y * (uv.w - uv.y)); };
    const glm::vec2 centre(0.5f);
    // One triangle per pair of neighbours: the half sweep above has four points and gives three
    // triangles.
    for (int i = 0; i + 1 < count; ++i) {
        // A triangle as a quad whose last two corners coincide.
        const glm::vec2 q[4] = {centre, outline[i], outline[i + 1], outline[i + 1]};
        const glm::vec2 corners4[4] = {toPosition(q[0]), toPosition(q[1]), toPosition(q[2]), toPosition(q[3])};
        const glm::vec2 uvs[4] = {toUv(q[0]), toUv(q[1]), toUv(q[2]), toUv(q[3])};
        writer.Quad(texture, corners4, uvs, color);
    }
}

void Image::Fields(FieldVisitor& v)
{
    // The override sprite is not handed to the visitor, so it stays a runtime setting.
    Graphic::Fields(v);
    v.Field("sprite", sprite_);
    v.Field("imageType", type_);
    v.Field("fillMethod", fillMethod_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("fillCenter", fillCenter_);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
}

} // namespace Engine
