#pragma once
#include "engine/resources/Prefab.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace Engine {

/// A detached copy of the template's prototype (no scene; no hooks have run), root named
/// "<name>(Clone)". References inside the prototype point at the copy's objects and components.
std::unique_ptr<SceneObject> CloneDetached(const Prefab& prefab);
/// A detached copy of a live (or detached) object tree, root named "<name>(Clone)";
/// references inside the tree are redirected to the copy, references outside are kept.
/// `types` must know every component class in the tree.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original, const TypeRegistry& types);

/// Clones the template into `scene` under `parent` (nullptr: a root object). The whole tree
/// exists and its references are set before it is attached, so Awake and OnEnable run once
/// every component can see the others. Returns the clone's root, named "<name>(Clone)".
SceneObject& Instantiate(const Prefab& prefab, Scene& scene, SceneObject* parent = nullptr, bool worldPositionStays = false);
/// The same into the parent's scene, or Scene::Active() without a parent (std::logic_error when
/// there is none).
SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr, bool worldPositionStays = false);
/// Clones a live object tree the same way (component classes through the process-wide registry);
/// without a parent the clone becomes a root of the original's scene.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);

} // namespace Engine
