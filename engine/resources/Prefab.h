#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"

#include <memory>
#include <string>

namespace Engine {

class TypeRegistry;

/// An object template (.prefab): a detached prototype tree, parsed once, that Instantiate
/// clones. The store owns loaded templates (`Resources::Load<Prefab>("Prefabs/Misc/light")`).
/// The prototype is never in a scene, so its components' hooks never run.
class Prefab {
public:
    /// Wraps a prototype built in code; `types` creates the component classes when cloning.
    Prefab(std::string path, std::unique_ptr<SceneObject> root, const TypeRegistry& types);

    /// Parses a template; `options` supplies the asset resolver, type registry and warnings.
    /// Throws YamlError naming the file, line and key.
    static std::unique_ptr<Prefab> Parse(const YamlNode& node, const ReadOptions& options, std::string path);

    /// The resource path without extension; "" for templates made in code.
    const std::string& Path() const { return path_; }
    /// The template's name: the last part of its path (the root's name when made in code).
    const std::string& Name() const { return name_; }

    /// The prototype's root. Changing it changes every later clone.
    SceneObject& Root() { return *root_; }
    const SceneObject& Root() const { return *root_; }
    /// The first T on the prototype's root (the entity class of the template), or nullptr.
    template <class T> T* GetComponent() const { return root_->GetComponent<T>(); }

    const TypeRegistry& Types() const { return *types_; }

private:
    std::string path_;
    std::string name_;
    std::unique_ptr<SceneObject> root_;
    const TypeRegistry* types_;
};

} // namespace Engine
