#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeListener.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

/// A named object in the scene: a transform, an ordered list of components and ordered
/// children. It owns both; everything else refers to it by plain pointer.
///
/// An object outside any scene ("detached", as while a template is cloned) runs no hooks;
/// Scene::Attach makes it live.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation changes run OnEnable / OnDisable (and Awake the first time) down the subtree.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// An editor-visibility flag; it changes nothing at run time.
    bool HiddenInHierarchy() const { return hiddenInHierarchy_; }
    void SetHiddenInHierarchy(bool hidden) { hiddenInHierarchy_ = hidden; }

    Scene* GetScene() const { return scene_; }
    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    /// Room for `count` children, so objects parented under this one later (pooled sounds on a
    /// racer) do not grow the list.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    /// Direct child by name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// Descendant by a '/'-separated path of names, or nullptr.
    SceneObject* FindPath(std::string_view path) const;
    /// Descendant (depth-first, self excluded) by name, or nullptr.
    SceneObject* FindDescendant(std::string_view name) const;

    /// Adds a child object owned by this one (a detached object becomes part of this tree).
    SceneObject& AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays = false);
    /// Creates an empty child.
    SceneObject& CreateChild(std::string name);

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    /// The first live (not destroyed) component that is a T, or nullptr. Answers are remembered per object
    /// until its component list changes, so hot paths (a tween writing a rectangle each frame) cast nothing.
    template <class T> T* GetComponent() const
    {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        Lookup& slot = lookups_[nextLookup_];
        nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kLookups);
        slot.key = key;
        slot.found = found;
        return found;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        // The remembered first answer says cheaply that there is none (most objects of a walk have none).
        if (!GetComponent<T>()) return;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Self first, then children depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeSelf_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    /// Self first, then each ancestor.
    template <class T> T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    /// Hooks to every live component of this object (physics contacts).
    void SendTriggerEnter(Collider& other);
    void SendCollisionEnter(Collider& other);

    bool IsDestroyed() const { return destroyed_; }

    /// Makes `listener` hear the changes of this object's subtree (nullptr: stop); a descendant with its own
    /// listener keeps it. The listener must stop listening before it goes away.
    void SetTreeListener(TreeListener* listener);
    TreeListener* OwnTreeListener() const { return ownListener_; }
    /// Tells the listener of this subtree, if any, that something in it changed.
    void NotifyTreeChanged() const
    {
        if (listener_) listener_->OnTreeChanged();
    }
    /// Tells the listener of this subtree that `component` of this object changed only what it draws.
    void NotifyDrawingChanged(Component& component) const
    {
        if (listener_) listener_->OnDrawingChanged(component);
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // One address per component type: the key of remembered GetComponent answers.
    template <class T> static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr; // the T* answer (nullptr: none), as GetComponent<T> returned it
    };
    static constexpr std::uint8_t kLookups = 6;
    // Called whenever a component is added or marked destroyed.
    void ForgetLookups() const
    {
        lookups_ = {};
        nextLookup_ = 0;
    }

    std::unique_ptr<SceneObject> DetachFromParent();
    void SetSceneRecursive(Scene* scene);
    void RefreshActivation(bool parentActive);
    void RefreshComponent(Component& c);
    void InheritListener(TreeListener* inherited);

    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable std::uint8_t nextLookup_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    TreeListener* ownListener_ = nullptr;
    TreeListener* listener_ = nullptr; // own, else the nearest ancestor's
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // only ever true inside a scene
    bool hiddenInHierarchy_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

} // namespace Engine
