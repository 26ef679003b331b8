/*
 * Exposes the two focus flags as named fields; InterfaceNavigator reads them when it picks a
 * button.
 */
#include "game/interface/FocusRole.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Application::Interface {

void FocusRole::Fields(Engine::FieldVisitor& visitor)
{
    visitor.Field("defaultFocus", defaultFocus);
    visitor.Field("back", back);
}

} // namespace Vellox::Application::Interface
