/*
 * Removes a dying graphic from the event system's pointer records, finds its sibling rectangle
 * component and hands the shared settings to a field visitor.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Graphic::~Graphic() { EventSystem::ForgetGraphic(this); }

RectTransform* Graphic::GetRectTransform() const { return Object().GetComponent<RectTransform>(); }

void Graphic::Fields(FieldVisitor& v)
{
    v.Color("color", color_);
    v.Field("raycastTarget", raycastTarget_);
}

} // namespace Engine
