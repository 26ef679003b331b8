#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace Engine {

/// The rectangle of an interface element inside its parent's rectangle, in canvas units.
///
/// The anchors (normalised points of the parent's rectangle) and the size delta give the size:
/// size = parent size × (anchorMax − anchorMin) + sizeDelta. The pivot (normalised in the own
/// rectangle) sits at the anchor reference point plus the anchored position. The object's
/// Transform supplies z, rotation and scale (they apply to drawing and hit-testing); its x and y
/// are written by the canvas from the anchored position each frame, so place interface elements
/// through this component.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    const glm::vec2& Pivot() const { return pivot_; }
    const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const glm::vec2& v)
    {
        anchorMin_ = v;
        NotifyTreeChanged();
    }
    void SetAnchorMax(const glm::vec2& v)
    {
        anchorMax_ = v;
        NotifyTreeChanged();
    }
    /// Sets both anchors.
    void SetAnchors(const glm::vec2& min, const glm::vec2& max)
    {
        anchorMin_ = min;
        anchorMax_ = max;
        NotifyTreeChanged();
    }
    void SetPivot(const glm::vec2& v)
    {
        pivot_ = v;
        NotifyTreeChanged();
    }
    void SetAnchoredPosition(const glm::vec2& v)
    {
        anchoredPosition_ = v;
        NotifyTreeChanged();
    }
    void SetSizeDelta(const glm::vec2& v)
    {
        sizeDelta_ = v;
        NotifyTreeChanged();
    }

    /// The anchored position with the Transform's local z.
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& p);

    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(const glm::vec2& offset);
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(const glm::vec2& offset);

    /// The resolved rectangle in the element's own space (origin at the pivot), canvas units.
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    /// Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(const glm::vec2& size);
    void SetWidth(float width)
    {
        SetSizeWithCurrentAnchors(Axis::Horizontal, width);
        NotifyTreeChanged();
    }
    void SetHeight(float height)
    {
        SetSizeWithCurrentAnchors(Axis::Vertical, height);
        NotifyTreeChanged();
    }

    /// Element space to canvas space (canvas units, origin at the canvas's bottom-left).
    glm::mat4 LocalToCanvas() const;
    /// The rectangle's corners in canvas units: bottom-left, bottom-right, top-right, top-left.
    void GetCanvasCorners(glm::vec2 (&corners)[4]) const;

    /// Placement inside `parentRect` (the parent's own-space rectangle): the pivot's position
    /// relative to the parent's pivot and the own-space rectangle.
    void Place(const UiRect& parentRect, glm::vec2& localPosition, UiRect& rect) const;

    void Fields(FieldVisitor& visitor) override;

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

} // namespace Engine
