#pragma once
#include <string>
#include <string_view>
#include <typeindex>

namespace Vellox::Application::Generation {

// Element classes by the full type names block records store ("Vellox.Application.Generation.Guillotine").
class ElementTypes {
public:
    // The class named `fullName`; the plain GenerationElement for "". KeyNotFoundError naming it otherwise.
    static std::type_index Find(std::string_view fullName);
    static std::string NameOf(std::type_index type);
    static std::string NotFoundMessage(std::string_view fullName);
};

} // namespace Vellox::Application::Generation
