/*
 * Translates between the class names stored in block records and runtime types, using the engine's
 * type registry for both directions.
 */
#include "game/generation/ElementTypes.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/core/Errors.h"
#include "game/generation/GenerationElement.h"

namespace Vellox::Application::Generation {

std::type_index ElementTypes::Find(std::string_view fullName)
{
    if (fullName.empty()) return std::type_index(typeid(GenerationElement));
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(fullName);
    // A name registered as something other than a component is refused like an unknown one.
    // Whether the component derives from GenerationElement is not checked here.
    if (!info || info->kind != Engine::TypeKind::Component) throw KeyNotFoundError(NotFoundMessage(fullName));
    return info->type;
}

std::string ElementTypes::NameOf(std::type_index type) { return Engine::TypeRegistry::Instance().DisplayName(type); }

std::string ElementTypes::NotFoundMessage(std::string_view fullName)
{
    return "Element class <b>" + std::string(fullName) + "</b> is not found.";
}

} // namespace Vellox::Application::Generation
