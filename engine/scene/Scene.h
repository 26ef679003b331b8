#pragma once
#include "engine/scene/SceneObject.h"

#include <array>
#include <exception>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

/// The live world: root objects and the registry of every component in creation order.
///
/// Hook order (deterministic):
/// - Attaching a tree (or activating an object) walks it depth-first, parent before children;
///   for each object, components in their order: Awake (first activation only), then OnEnable.
///   Deactivation walks the same way calling OnDisable.
/// - RunStarts: Start of every component enabled since the last call, in the order they were enabled.
/// - RunUpdates / RunLateUpdates: every live, started component in creation order; components
///   created during the pass wait for the next frame. Only components whose class overrides the
///   hook are walked (they are listed when they start).
/// - Destroy inside a frame (between BeginFrame and EndFrame) is deferred to EndFrame; outside a
///   frame it is immediate. Destroying walks the subtree: OnDisable where live, then OnDestroyed
///   where awoken, then the objects are freed.
/// - An exception escaping a hook is logged with its message and the loop goes on.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene the running application plays (set by the runtime; tests may set their own).
    static Scene* Active() { return active_; }
    static void SetActive(Scene* scene) { active_ = scene; }

    /// Creates an empty live object at the root or under `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Makes a detached tree live under `parent` (nullptr: root). Its hooks run now.
    SceneObject& Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr, bool worldPositionStays = false);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Destroys every object now.
    void Clear();

    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    /// A root by name, or a path "root/child/grandchild"; nullptr when absent.
    SceneObject* Find(std::string_view path) const;

    void BeginFrame() { inFrame_ = true; }
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    /// Ends the frame: performs deferred destruction and compacts the registry.
    void EndFrame();

    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Components registered (live or not), for diagnostics and benchmarks.
    std::size_t ComponentCount() const { return registry_.size() - freeSlots_; }
    /// Started components whose class has an Update / a LateUpdate of its own (what the passes walk).
    std::size_t UpdateListSize() const { return updateList_.Count(); }
    std::size_t LateUpdateListSize() const { return lateUpdateList_.Count(); }
    /// Whether the class of `c` overrides Update / LateUpdate (true where that cannot be told).
    static bool OverridesUpdate(const Component& c);
    static bool OverridesLateUpdate(const Component& c);

    /// Calls `f(Component&)` for every live component, in creation order.
    template <class F> void ForEachLive(F&& f) const
    {
        const std::size_t n = registry_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = registry_[i]; c && c->live_) f(*c);
    }

    /// Live components of one kind, in creation order; valid until the next activation change.
    std::span<Component* const> LiveOfKind(ComponentKind kind) const { return kindLists_[static_cast<std::size_t>(kind)]; }
    /// The first live component of a kind (e.g. the camera the frame is drawn through), or nullptr.
    Component* FirstLiveOfKind(ComponentKind kind) const
    {
        const auto list = LiveOfKind(kind);
        return list.empty() ? nullptr : list.front();
    }

    /// Runs one hook with the scene's error policy (log and go on).
    template <class F> static void Guard(Component& c, const char* hook, F&& f);

private:
    friend class SceneObject;
    friend class Transform;

    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    // Keeps the kind lists in step with `live_`; called right after it changed.
    void LiveChanged(Component& c);
    void DestroyNow(SceneObject& object);
    void NotifyDestroyRecursive(SceneObject& object);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);
    static void LogHookError(Component& c, const char* hook, const char* what);
    static bool BySerial(const Component* a, const Component* b);

    // Started components with a hook of their own, in creation order. Removal during a pass leaves a hole
    // that is closed when the pass ends.
    struct HookList {
        std::vector<Component*> items;
        bool walking = false;
        bool holes = false;
        void Insert(Component& c);
        void Remove(Component& c);
        void Close();
        std::size_t Count() const;
    };

    static inline Scene* active_ = nullptr;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> registry_;
    std::size_t freeSlots_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::array<std::vector<Component*>, static_cast<std::size_t>(ComponentKind::Count)> kindLists_;
    std::vector<Component*> startQueue_;
    HookList updateList_;
    HookList lateUpdateList_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    bool inFrame_ = false;
};

template <class F> void Scene::Guard(Component& c, const char* hook, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        LogHookError(c, hook, e.what());
    } catch (...) {
        LogHookError(c, hook, "unknown exception");
    }
}

} // namespace Engine
