/*
 * Passes a component's tree, drawing and enable changes on to its owning object; without an owner
 * the notices are dropped and SetEnabled just stores the flag.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::NotifyTreeChanged() const
{
    if (object_) object_->NotifyTreeChanged();
}

void Component::NotifyDrawingChanged()
{
    if (object_) object_->NotifyDrawingChanged(*this);
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->GetScene()) object_->RefreshComponent(*this);
}

} // namespace Engine
