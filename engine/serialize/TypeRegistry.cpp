/*
 * Keeps the registered types in one owning list, with two maps into it for lookup by name and by
 * C++ type. Registration goes through Add, which fills all three; the other methods only read
 * them. Find answers an unknown type with null, which the Create functions turn into
 * std::invalid_argument. Nothing here takes a lock, so registration must be over before several
 * threads use the registry.
 */
#include "engine/serialize/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {
// Falls back to the raw name when it cannot be demangled. For example, "i" becomes "int".
std::string Demangle(const char* mangled)
{
    int status = 0;
    // With a null buffer the function allocates the result with malloc, so it must be released
    // with free, which also accepts null.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}
} // namespace

TypeRegistry& TypeRegistry::Instance()
{
    // Created on the first call, so modules may register in any order at start-up.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info)
{
    if (info.name.empty()) throw std::logic_error("a type needs a non-empty name");
    if (const TypeInfo* existing = Find(info.name)) {
        // The same pair again is ignored, so a module's registration function may run twice.
        if (existing->type == info.type) return;
        throw std::logic_error("type name '" + info.name + "' is already registered for " + Demangle(existing->type.name()));
    }
    // Each entry has its own allocation, so its address survives growth of the vector. The maps
    // rely on this: they hold pointers to entries, and the keys of byName_ are views of the stored
    // names.
    entries_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    const TypeInfo* added = entries_.back().get();
    byName_.emplace(std::string_view(added->name), added);
    // With one type registered as "A" and then "B", both names find it, but NameOf gives "A".
    byType_.emplace(added->type, added); // keeps the first name of a type
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The view points into the registry's own entry, so it must not outlive the registry.
std::string_view TypeRegistry::NameOf(std::type_index type) const
{
    const TypeInfo* info = Find(type);
    return info ? std::string_view(info->name) : std::string_view{};
}

std::string TypeRegistry::DisplayName(std::type_index type) const
{
    if (const TypeInfo* info = Find(type)) return info->name;
    return Demangle(type.name());
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const
{
    const TypeInfo* info = Find(name);
    if (!info) throw std::invalid_argument("unknown type '" + std::string(name) + "' (not registered)");
    if (info->kind != TypeKind::Component) throw std::invalid_argument("type '" + info->name + "' is not a component");
    if (!info->createComponent)
        throw std::invalid_argument("type '" + info->name + "' cannot be created (abstract or no default constructor)");
    return info->createComponent();
}

// Needs no test of the kind: Register sets createComponent for component classes only, so other
// kinds stop at the null test.
std::unique_ptr<Component> TypeRegistry::CreateComponent(std::type_index type) const
{
    const TypeInfo* info = Find(type);
    if (!info) throw std::invalid_argument("component class " + DisplayName(type) + " is not registered");
    if (!info->createComponent) throw std::invalid_argument("type '" + info->name + "' cannot be created");
    return info->createComponent();
}

std::unique_ptr<DataAsset> TypeRegistry::CreateDataAsset(std::string_view name) const
{
    const TypeInfo* info = Find(name);
    if (!info) throw std::invalid_argument("unknown type '" + std::string(name) + "' (not registered)");
    if (info->kind != TypeKind::DataAsset) throw std::invalid_argument("type '" + info->name + "' is not a data asset");
    if (!info->createDataAsset)
        throw std::invalid_argument("type '" + info->name + "' cannot be created (abstract or no default constructor)");
    return info->createDataAsset();
}

std::string DemangledName(const std::type_info& type) { return Demangle(type.name()); }

} // namespace Engine
