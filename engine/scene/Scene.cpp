#include "engine/scene/Scene.h"

#include "engine/platform/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {

Scene::Scene()
{
    registry_.reserve(1024);
    startQueue_.reserve(256);
    pendingObjects_.reserve(64);
    pendingComponents_.reserve(16);
    // A laid level holds hundreds of renderers and colliders: lists must not grow in the middle of a race.
    for (auto& list : kindLists_) list.reserve(1024);
}

Scene::~Scene()
{
    Clear();
    if (active_ == this) active_ = nullptr;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent)
{
    return Attach(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent, bool worldPositionStays)
{
    if (parent) {
        if (parent->scene_ != this) throw std::logic_error("Attach under '" + parent->Name() + "', which is not in this scene");
        return parent->AddChild(std::move(tree), worldPositionStays);
    }
    if (!tree) throw std::invalid_argument("Attach of a null object");
    if (tree->parent_ || tree->scene_) throw std::logic_error("'" + tree->Name() + "' already has a place");
    SceneObject& ref = *tree;
    roots_.push_back(std::move(tree));
    ref.SetSceneRecursive(this);
    ref.RefreshActivation(true);
    return ref;
}

void Scene::Destroy(SceneObject& object)
{
    if (object.destroyed_) return;
    if (inFrame_) {
        if (!object.pendingDestroy_) {
            object.pendingDestroy_ = true;
            pendingObjects_.push_back(&object);
        }
        return;
    }
    DestroyNow(object);
}

void Scene::Destroy(Component& component)
{
    if (component.destroyed_) return;
    if (inFrame_) {
        if (!component.pendingDestroy_) {
            component.pendingDestroy_ = true;
            pendingComponents_.push_back(&component);
        }
        return;
    }
    SceneObject& owner = component.Object();
    owner.NotifyTreeChanged();
    if (component.live_) {
        component.live_ = false;
        LiveChanged(component);
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.awoken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    component.destroyed_ = true;
    Unregister(component);
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }), list.end());
}

void Scene::NotifyDestroyRecursive(SceneObject& object)
{
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.live_) {
            c.live_ = false;
            LiveChanged(c);
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) NotifyDestroyRecursive(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.awoken_) Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
        c.destroyed_ = true;
        Unregister(c);
    }
    object.destroyed_ = true;
    object.activeInHierarchy_ = false;
    if (object.pendingDestroy_) {
        std::replace(pendingObjects_.begin(), pendingObjects_.end(), &object, static_cast<SceneObject*>(nullptr));
        object.pendingDestroy_ = false;
    }
}

void Scene::DestroyNow(SceneObject& object)
{
    if (object.destroyed_ || object.scene_ != this) return;
    NotifyDestroyRecursive(object);
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    owned.reset();
}

void Scene::Clear()
{
    const bool wasInFrame = inFrame_;
    inFrame_ = false;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    pendingObjects_.clear();
    pendingComponents_.clear();
    startQueue_.clear();
    registry_.clear();
    freeSlots_ = 0;
    for (auto& list : kindLists_) list.clear();
    inFrame_ = wasInFrame;
}

SceneObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Register(Component& c)
{
    c.serial_ = nextSerial_++;
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
}

void Scene::Unregister(Component& c)
{
    if (c.registryIndex_ != Component::kUnregistered && c.registryIndex_ < registry_.size()) {
        registry_[c.registryIndex_] = nullptr;
        ++freeSlots_;
    }
    c.registryIndex_ = Component::kUnregistered;
    if (c.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    if (c.pendingDestroy_) {
        std::replace(pendingComponents_.begin(), pendingComponents_.end(), &c, static_cast<Component*>(nullptr));
        c.pendingDestroy_ = false;
    }
}

void Scene::LiveChanged(Component& c)
{
    if (c.kinds_ == 0) return;
    const auto bySerial = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
    for (std::size_t k = 0; k < kindLists_.size(); ++k) {
        if (!c.IsKind(static_cast<ComponentKind>(k))) continue;
        auto& list = kindLists_[k];
        const auto at = std::lower_bound(list.begin(), list.end(), &c, bySerial);
        if (c.live_) {
            if (at == list.end() || *at != &c) list.insert(at, &c);
        } else if (at != list.end() && *at == &c) {
            list.erase(at);
        }
    }
}

void Scene::QueueStart(Component& c)
{
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::RunStarts()
{
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
    startQueue_.clear();
}

void Scene::RunUpdates()
{
    const std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->live_ && c->started_) Guard(*c, "Update", [&] { c->Update(); });
    }
}

void Scene::RunLateUpdates()
{
    const std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->live_ && c->started_) Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void Scene::EndFrame()
{
    inFrame_ = false;
    // Destruction may queue more (a hook destroying another object); those go now too.
    // Entries freed along the way (a subtree of an earlier one, or by a hook) are nulled out.
    for (std::size_t i = 0; i < pendingComponents_.size(); ++i)
        if (Component* c = pendingComponents_[i]) {
            c->pendingDestroy_ = false;
            Destroy(*c);
        }
    pendingComponents_.clear();
    for (std::size_t i = 0; i < pendingObjects_.size(); ++i)
        if (SceneObject* o = pendingObjects_[i]) DestroyNow(*o);
    pendingObjects_.clear();

    if (freeSlots_ > 0 && freeSlots_ * 4 >= registry_.size()) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < registry_.size(); ++i) {
            if (Component* c = registry_[i]) {
                c->registryIndex_ = out;
                registry_[out++] = c;
            }
        }
        registry_.resize(out);
        freeSlots_ = 0;
    }
}

void Scene::SendApplicationFocus(bool focused)
{
    ForEachLive([&](Component& c) { Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Scene::SendApplicationPause(bool paused)
{
    ForEachLive([&](Component& c) { Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Scene::SendApplicationQuit()
{
    ForEachLive([&](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Scene::LogHookError(Component& c, const char* hook, const char* what)
{
    // The class as written in code ("Game::PlayButton"), not its mangled name.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                      std::free);
    Log::Error("{} in {} of '{}': {}", hook, status == 0 && name ? name.get() : typeid(c).name(), c.Object().Name(), what);
}

} // namespace Engine
