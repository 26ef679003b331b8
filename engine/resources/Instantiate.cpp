/*
 * Copies object trees and puts the copies into a scene. CloneDetached builds the finished copy
 * first, and Scene::Attach then takes it over and returns its root. The overloads differ in how
 * they find the scene and the type registry: a prefab brings its own registry, a live object uses
 * the process-wide one.
 */
#include "engine/resources/Instantiate.h"

#include "engine/serialize/ObjectCloner.h"
#include "engine/serialize/TypeRegistry.h"

#include <stdexcept>

namespace Engine {

namespace {
Scene& SceneFor(SceneObject* parent)
{
    if (parent) {
        if (!parent->GetScene())
            throw std::logic_error("cannot instantiate under '" + parent->Name() + "', which is in no scene");
        return *parent->GetScene();
    }
    if (!Scene::Active()) throw std::logic_error("cannot instantiate without a parent: there is no active scene");
    return *Scene::Active();
}
} // namespace

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original, const TypeRegistry& types)
{
    ObjectCloner cloner(types);
    std::unique_ptr<SceneObject> copy = cloner.Clone(original);
    copy->SetName(original.Name() + "(Clone)");
    return copy;
}

std::unique_ptr<SceneObject> CloneDetached(const Prefab& prefab) { return CloneDetached(prefab.Root(), prefab.Types()); }

SceneObject& Instantiate(const Prefab& prefab, Scene& scene, SceneObject* parent, bool worldPositionStays)
{
    return scene.Attach(CloneDetached(prefab), parent, worldPositionStays);
}

SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent, bool worldPositionStays)
{
    return Instantiate(prefab, SceneFor(parent), parent, worldPositionStays);
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays)
{
    // The condition groups as (parent || no scene): a parent decides the scene, a detached
    // original without a parent goes to the active scene, and otherwise the copy joins the
    // original's scene.
    Scene& scene = parent || !original.GetScene() ? SceneFor(parent) : *original.GetScene();
    return scene.Attach(CloneDetached(original, TypeRegistry::Instance()), parent, worldPositionStays);
}

} // namespace Engine
