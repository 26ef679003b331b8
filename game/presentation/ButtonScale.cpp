/*
 * Hands the twelve scale and time values to the visitor, each under a key equal to its member's
 * name.
 */
#include "game/presentation/ButtonScale.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Entities {

void ButtonScale::Fields(Engine::FieldVisitor& visitor)
{
    // A value reaches the visitor only through its line here, so a new member needs one too, with
    // a key not used by another.
    visitor.Field("onPointerEnter_scale", onPointerEnter_scale);
    visitor.Field("onPointerEnter_time", onPointerEnter_time);
    visitor.Field("onPointerExit_scale", onPointerExit_scale);
    visitor.Field("onPointerExit_time", onPointerExit_time);
    visitor.Field("onPointerDown_scale", onPointerDown_scale);
    visitor.Field("onPointerDown_time", onPointerDown_time);
    visitor.Field("onPointerUp_scale", onPointerUp_scale);
    visitor.Field("onPointerUp_time", onPointerUp_time);
    visitor.Field("onPointerClick_scale", onPointerClick_scale);
    visitor.Field("onPointerClick_time", onPointerClick_time);
    visitor.Field("onSelect_scale", onSelect_scale);
    visitor.Field("onSelect_time", onSelect_time);
}

} // namespace Vellox::Entities
