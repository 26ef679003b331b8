#pragma once
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A skeleton in the interface. Skeleton space is the element's own space (origin at its pivot, one skeleton
/// unit per canvas unit). Each slot's sprite is drawn at its native size (its pixels × 100 / its pixels per
/// unit, as images are), placed by its pivot at the bone's world transform, in slot order, tinted by the slot
/// colour times the graphic's colour (and the canvas groups' alpha). It does not catch the pointer unless
/// `raycastTarget` is set, so a hint over buttons leaves them usable.
class SkeletonGraphic : public Graphic, public SkeletonInstance {
public:
    SkeletonGraphic();

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    /// Template fields: those of Graphic and of the skeleton.
    void Fields(FieldVisitor& v) override;
    /// The pose moves while the skeleton animates, without a change of the graphic's own fields.
    bool MayGoStale() const override { return true; }
    bool IsStale() const override { return BuiltSkeleton() != nullptr; }
    void Awake() override { SkeletonAwake(); }
    void OnEnable() override { SkeletonEnabled(); }
    void OnDisable() override { SkeletonDisabled(); }
    void OnDestroyed() override { SkeletonDisabled(); }
};

} // namespace Engine
