/*
 * Enters the item group classes in the type registry under their full dotted names, the base group
 * first, then the skins group.
 */
#include "game/progression/ProgressionRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/progression/CharacterSkinsGroup.h"

namespace Vellox::Application {

void RegisterProgressionTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Items::BaseGroup>("Vellox.Application.Items.BaseGroup");
    registry.Register<Items::CharacterSkinsGroup>("Vellox.Application.Items.CharacterSkinsGroup");
}

} // namespace Vellox::Application
