#pragma once
#include "engine/scene/Component.h"
#include "engine/serialize/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

/// What a registered type is.
enum class TypeKind { Component, DataAsset, Other };

/// One registered type: its full name ("Vellox.Application.Generation.Guillotine") and factory.
struct TypeInfo {
    std::string name;
    std::type_index type;
    TypeKind kind;
    /// nullptr for abstract classes and for kinds other than the one it makes.
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    std::unique_ptr<DataAsset> (*createDataAsset)() = nullptr;
};

/// Maps full type names to classes and factories: components in templates, data assets by
/// their `type:` key, and any name a record stores (block records' `objectTypeString`).
///
/// Registration is explicit: each module has a function such as
/// `void RegisterRenderTypes(Engine::TypeRegistry&)` called at start-up (static initialisers
/// in static libraries are dropped by the linker). Engine types use short names
/// ("MeshRenderer"); game types their full dotted names.
class TypeRegistry {
public:
    /// The process-wide registry.
    static TypeRegistry& Instance();

    /// Registers T under `name`. Registering the same name for the same type again does
    /// nothing; the same name for another type is an error (std::logic_error). A type may
    /// have several names; the first is the one written out.
    template <class T> void Register(std::string name)
    {
        TypeInfo info{std::move(name), std::type_index(typeid(T)), TypeKind::Other};
        if constexpr (std::is_base_of_v<Component, T>) {
            info.kind = TypeKind::Component;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            info.kind = TypeKind::DataAsset;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info.createDataAsset = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
        }
        Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }

    /// The registered name of a type, or "" when it has none.
    std::string_view NameOf(std::type_index type) const;
    /// The registered name, else the demangled C++ name: for messages.
    std::string DisplayName(std::type_index type) const;

    /// A new component of the named type; throws std::invalid_argument when the name is
    /// unknown, not a component or abstract.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    /// A new component of the same class as `type` (used when cloning); throws when unregistered.
    std::unique_ptr<Component> CreateComponent(std::type_index type) const;
    /// A new data asset of the named type; throws std::invalid_argument like CreateComponent.
    std::unique_ptr<DataAsset> CreateDataAsset(std::string_view name) const;

    std::size_t Size() const { return entries_.size(); }
    /// Every registration in order.
    const std::vector<std::unique_ptr<TypeInfo>>& Entries() const { return entries_; }

private:
    void Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> entries_;
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

/// The demangled C++ name of a type ("Vellox::Application::Entities::Road").
std::string DemangledName(const std::type_info& type);

} // namespace Engine
