/*
 * Wraps a detached object tree as a template that can be cloned. Parse reads the tree from YAML
 * and passes it to the constructor, which checks it and derives the name.
 */
#include "engine/resources/Prefab.h"

#include "engine/serialize/ObjectTreeYaml.h"
#include "engine/serialize/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

Prefab::Prefab(std::string path, std::unique_ptr<SceneObject> root, const TypeRegistry& types)
    : path_(std::move(path)), root_(std::move(root)), types_(&types)
{
    if (!root_) throw std::invalid_argument("a template needs a root object");
    // This must follow the null check, since it dereferences root_.
    if (root_->GetScene() || root_->Parent()) throw std::logic_error("a template's root must be detached");
    const std::size_t slash = path_.rfind('/');
    // "Prefabs/Misc/light" gives "light".
    name_ = path_.empty() ? root_->Name() : slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::unique_ptr<Prefab> Prefab::Parse(const YamlNode& node, const ReadOptions& options, std::string path)
{
    const std::size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::unique_ptr<SceneObject> root = ReadObjectTree(node, options, fileName);
    // The template keeps only a pointer to this registry, so the registry must outlive it.
    const TypeRegistry& types = options.types ? *options.types : TypeRegistry::Instance();
    return std::make_unique<Prefab>(std::move(path), std::move(root), types);
}

} // namespace Engine
