/*
 * Works out interface rectangles on demand by walking up the scene tree: Resolve recurses through
 * the parents until it meets a root canvas or an object without a parent, and PlaceChild adds one
 * level at a time on the way back down. No result is kept here, so a query for a size or corner
 * repeats the walk over the ancestors. The setters store anchors, position and size delta and then
 * call NotifyTreeChanged.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace UiLayout {

// A child without a RectTransform takes over the parent's rectangle unchanged and is moved by its
// Transform's x and y, so elements below a plain grouping object can still anchor.
Placement PlaceChild(const SceneObject& child, const Placement& parent, glm::vec2& localPosition)
{
    Placement placement;
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        rect->Place(parent.rect, localPosition, placement.rect);
    } else {
        const glm::vec3& p = child.GetTransform().LocalPosition();
        localPosition = {p.x, p.y};
        placement.rect = parent.rect;
    }
    const Transform& t = child.GetTransform();
    // Translation comes before rotation and scale, so localPosition is read in the parent's space
    // and an element with a RectTransform turns and scales about its pivot.
    placement.toCanvas = glm::translate(parent.toCanvas, glm::vec3(localPosition, 0.0f));
    // Most elements are neither turned nor scaled: the products by identities would only copy.
    if (t.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f) || t.LocalScale() != glm::vec3(1.0f))
        placement.toCanvas =
            placement.toCanvas * glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    return placement;
}

Placement Resolve(const SceneObject& object)
{
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootPlacement();
    const SceneObject* parent = object.Parent();
    const Placement parentPlacement = parent ? Resolve(*parent) : Placement{};
    glm::vec2 localPosition;
    return PlaceChild(object, parentPlacement, localPosition);
}

} // namespace UiLayout

glm::vec3 RectTransform::AnchoredPosition3D() const { return {anchoredPosition_, GetTransform().LocalPosition().z}; }

void RectTransform::SetAnchoredPosition3D(const glm::vec3& p)
{
    anchoredPosition_ = {p.x, p.y};
    NotifyTreeChanged();
    Transform& t = GetTransform();
    if (t.LocalPosition().z != p.z) t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, p.z});
}

void RectTransform::SetOffsetMin(const glm::vec2& offset)
{
    // With pivot 0.5, position 0 and size delta 100, moving the offset from -50 to -30 gives size
    // delta 80 and position 10; the upper offset stays 10 + 40 = 50.
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
    NotifyTreeChanged();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset)
{
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    NotifyTreeChanged();
}

void RectTransform::Place(const UiRect& parentRect, glm::vec2& localPosition, UiRect& rect) const
{
    // Example for one axis: a parent from 0 to 800, anchors 0 and 1, pivot 0.5, size delta -20 and
    // position 0 give size 780, localPosition 400 and a rectangle starting at -390.
    const glm::vec2 lower = parentRect.Min() + anchorMin_ * parentRect.Size();
    const glm::vec2 upper = parentRect.Min() + anchorMax_ * parentRect.Size();
    const glm::vec2 size = upper - lower + sizeDelta_;
    localPosition = lower + (upper - lower) * pivot_ + anchoredPosition_;
    rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::Rect() const { return UiLayout::Resolve(Object()).rect; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const SceneObject* parent = Object().Parent();
    // Without a parent the size delta becomes the whole size. In a parent 800 wide with anchors
    // 0.25 and 0.75, a width of 500 needs a size delta of 500 - 400 = 100.
    const glm::vec2 parentSize = parent ? UiLayout::Resolve(*parent).rect.Size() : glm::vec2(0.0f);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    NotifyTreeChanged();
}

void RectTransform::SetSize(const glm::vec2& size)
{
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

glm::mat4 RectTransform::LocalToCanvas() const { return UiLayout::Resolve(Object()).toCanvas; }

void RectTransform::GetCanvasCorners(glm::vec2 (&corners)[4]) const
{
    const UiLayout::Placement p = UiLayout::Resolve(Object());
    const glm::vec2 lo = p.rect.Min(), hi = p.rect.Max();
    const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(p.toCanvas * glm::vec4(local[i], 0.0f, 1.0f));
}

void RectTransform::Fields(FieldVisitor& v)
{
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
}

} // namespace Engine
