/*
 * Hands the group's fade, blocking and nesting settings to a field visitor, each under a fixed
 * key.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/serialize/FieldVisitor.h"

namespace Engine {

void CanvasGroup::Fields(FieldVisitor& v)
{
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
}

} // namespace Engine
