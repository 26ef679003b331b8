/*
 * Passes the eight sprite pointers to the visitor, keyed by member name.
 */
#include "game/presentation/ButtonSprites.h"

#include "engine/render/Sprite.h"
#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Entities {

void ButtonSprites::Fields(Engine::FieldVisitor& visitor)
{
    // The gesture sprites come first, then the two for the disabled and enabled states; a null
    // pointer is passed on too.
    visitor.Field("onPointerEnter", onPointerEnter);
    visitor.Field("onPointerExit", onPointerExit);
    visitor.Field("onPointerDown", onPointerDown);
    visitor.Field("onPointerUp", onPointerUp);
    visitor.Field("onPointerClick", onPointerClick);
    visitor.Field("onSelect", onSelect);
    visitor.Field("onDisabled", onDisabled);
    visitor.Field("onEnabled", onEnabled);
}

} // namespace Vellox::Entities
