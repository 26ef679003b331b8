#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

/// Turns the text of an asset reference into the asset and back. The resource store is one;
/// tests may supply their own.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;

    /// The asset for a field of type `field` named by `key` (a resource path without extension,
    /// or a name a module looks up). Throws, with a message, when there is none.
    virtual void* ResolveAsset(const AssetRefOps& field, std::string_view key) = 0;
    /// The key that names `asset` (the text it was resolved from or the path it was loaded
    /// from); "" when unknown.
    virtual std::string AssetKey(const std::type_info& type, const void* asset) const = 0;
};

} // namespace Engine
