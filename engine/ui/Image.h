#pragma once
#include "engine/serialize/EnumTable.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

/// How an image fills its rectangle.
enum class ImageType { Simple, Sliced, Filled };
/// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

inline const EnumTable& EnumTableOf(ImageType)
{
    static const EnumTable table{
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return table;
}
inline const EnumTable& EnumTableOf(FillMethod)
{
    static const EnumTable table{
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    return table;
}

/// A sprite (or plain colour) drawn over the element's rectangle.
///
/// - Simple: the sprite stretched over the rectangle.
/// - Sliced: nine-slice by the sprite's border; corners keep their size (shrunk evenly when the
///   rectangle is smaller than the borders), edges and centre stretch.
/// - Filled: only the part given by the fill amount (0..1). Fill origins: horizontal 0 left,
///   1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left, sweeping
///   clockwise unless fillClockwise is false.
///
/// One sprite pixel is one canvas unit at 100 pixels per unit and a multiplier of 1.
class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite)
    {
        sprite_ = sprite;
        SetVerticesDirty();
    }
    /// Shown instead of the sprite while set.
    const Sprite* OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(const Sprite* sprite)
    {
        overrideSprite_ = sprite;
        SetVerticesDirty();
    }
    /// The sprite drawn: the override when set, else the sprite.
    const Sprite* ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType type)
    {
        type_ = type;
        SetVerticesDirty();
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method)
    {
        fillMethod_ = method;
        SetVerticesDirty();
    }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin)
    {
        fillOrigin_ = origin;
        SetVerticesDirty();
    }
    float FillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise)
    {
        fillClockwise_ = clockwise;
        SetVerticesDirty();
    }
    /// Whether a sliced image draws its centre.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill)
    {
        fillCenter_ = fill;
        SetVerticesDirty();
    }
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    /// The active sprite's size in canvas units (zero without a sprite).
    glm::vec2 NativeSize() const;
    /// Makes the rectangle the active sprite's native size (anchors collapsed to the lower one).
    void SetNativeSize();

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    void Fields(FieldVisitor& visitor) override;

private:
    float SpritePixelsPerUnit(const Sprite& sprite) const;
    void PopulateSliced(UiMeshWriter& writer, const UiRect& rect, const Sprite& sprite, const glm::vec4& color);
    void PopulateFilled(UiMeshWriter& writer, const UiRect& rect, const glm::vec4& uv, const glm::vec4& color);
    void PopulateRadial(UiMeshWriter& writer, const UiRect& rect, const glm::vec4& uv, const glm::vec4& color);

    const Sprite* sprite_ = nullptr;
    const Sprite* overrideSprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

} // namespace Engine
