/*
 * Owns the root objects and drives their components through start, update, late update and
 * destruction. A component gets a serial and a registry slot in Register, waits in the start
 * queue, and joins the update lists once RunStarts reaches it. Raw pointers to components sit in
 * several lists, so Unregister takes a component out of them before it is freed. While a frame or
 * pass is running, lists get null holes or deferred entries instead of being shifted, and Close
 * and EndFrame tidy up afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/platform/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

namespace Engine {

namespace {

// Whether a class overrides a hook is read from its virtual table: the slot of the hook holds Component's own
// (empty) function unless a class below overrides it. This relies on the Itanium C++ ABI (GCC, Clang, the browser
// build); a self-check at first use falls back to "overrides" (today's behaviour) where the reading is not sound.
struct MemberPointer {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
};

// Gives the byte offset of a virtual function's slot in the table, or false when the pointer is
// not virtual or the ABI is another one.
template <class Pmf> bool SlotOffset(Pmf pmf, std::size_t& offset)
{
#if defined(__GXX_ABI_VERSION)
    static_assert(sizeof(Pmf) == sizeof(MemberPointer));
    MemberPointer rep;
    std::memcpy(&rep, &pmf, sizeof rep);
    // ARM and WebAssembly keep the "virtual" flag in adj, the others in the low bit of ptr.
#if defined(__arm__) || defined(__aarch64__) || defined(__wasm__)
    if (!(rep.adj & 1)) return false;
    offset = rep.ptr;
#else
    // A slot at byte 16 is stored here as 17: the set low bit marks it virtual, and taking 1 off
    // gives the offset back.
    if (!(rep.ptr & 1)) return false;
    offset = rep.ptr - 1;
#endif
    return true;
#else
    (void)pmf;
    (void)offset;
    return false;
#endif
}

const void* Slot(const Component& c, std::size_t offset)
{
    // The table's address is the first word of a Component. Offsets count bytes, hence the char
    // pointer.
    const char* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(&c), sizeof table);
    const void* fn = nullptr;
    std::memcpy(&fn, table + offset, sizeof fn);
    return fn;
}

struct ProbeWithUpdate final : Component {
    void Update() override { ++calls; }
    int calls = 0;
};
struct ProbeWithout final : Component {};

class HookTable {
public:
    HookTable()
    {
        const Component base;
        ok_ = SlotOffset(&Component::Update, update_) && SlotOffset(&Component::LateUpdate, late_);
        if (!ok_) return;
        baseUpdate_ = Slot(base, update_);
        baseLate_ = Slot(base, late_);
        const ProbeWithUpdate with;
        const ProbeWithout without;
        // Both probes must also show the base LateUpdate: a wrong offset could pass the Update
        // comparison by chance, but hardly all four.
        ok_ = Slot(with, update_) != baseUpdate_ && Slot(without, update_) == baseUpdate_ &&
              Slot(with, late_) == baseLate_ && Slot(without, late_) == baseLate_;
    }
    // When the self-check failed this answers true for every class, which costs empty calls but
    // loses no hook.
    bool Update(const Component& c) const { return !ok_ || Slot(c, update_) != baseUpdate_; }
    bool Late(const Component& c) const { return !ok_ || Slot(c, late_) != baseLate_; }

private:
    bool ok_ = false;
    std::size_t update_ = 0, late_ = 0;
    const void* baseUpdate_ = nullptr;
    const void* baseLate_ = nullptr;
};

const HookTable& Hooks()
{
    static const HookTable table;
    return table;
}

} // namespace

bool Scene::BySerial(const Component* a, const Component* b) { return a->serial_ < b->serial_; }

bool Scene::OverridesUpdate(const Component& c) { return Hooks().Update(c); }
bool Scene::OverridesLateUpdate(const Component& c) { return Hooks().Late(c); }

// Starts run in the order of enabling, so the place is searched by serial: if serial 7 started
// first, serial 3 still goes in front of it.
void Scene::HookList::Insert(Component& c)
{
    // Only RunStarts inserts, never during a pass, so the list has no holes here.
    const auto at = std::lower_bound(items.begin(), items.end(), &c, BySerial);
    if (at == items.end() || *at != &c) items.insert(at, &c);
}

void Scene::HookList::Remove(Component& c)
{
    // During a pass the entry is nulled, since erasing would shift later items under the running
    // index. The search is linear because BySerial would dereference holes left earlier in the
    // pass.
    if (walking) {
        const auto at = std::find(items.begin(), items.end(), &c);
        if (at != items.end()) {
            *at = nullptr;
            holes = true;
        }
        return;
    }
    const auto at = std::lower_bound(items.begin(), items.end(), &c, BySerial);
    if (at != items.end() && *at == &c) items.erase(at);
}

void Scene::HookList::Close()
{
    walking = false;
    if (!holes) return;
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    holes = false;
}

std::size_t Scene::HookList::Count() const
{
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const Component* c) { return c; }));
}

Scene::Scene()
{
    registry_.reserve(1024);
    startQueue_.reserve(256);
    updateList_.items.reserve(512);
    lateUpdateList_.items.reserve(512);
    pendingObjects_.reserve(64);
    pendingComponents_.reserve(16);
    // A laid level holds hundreds of renderers and colliders: lists must not grow in the middle of a race.
    for (auto& list : kindLists_) list.reserve(1024);
}

Scene::~Scene()
{
    // Clearing comes first so that hooks run by the teardown still find this scene through
    // Active().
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
        if (parent->scene_ != this)
            throw std::logic_error("Attach under '" + parent->Name() + "', which is not in this scene");
        return parent->AddChild(std::move(tree), worldPositionStays);
    }
    if (!tree) throw std::invalid_argument("Attach of a null object");
    if (tree->parent_ || tree->scene_) throw std::logic_error("'" + tree->Name() + "' already has a place");
    SceneObject& ref = *tree;
    // Moving the pointer leaves the object where it is, so `ref` stays valid. The tree is listed
    // as a root before its hooks run, so they can already find it by path.
    roots_.push_back(std::move(tree));
    ref.SetSceneRecursive(this);
    ref.RefreshActivation(true);
    return ref;
}

void Scene::Destroy(SceneObject& object)
{
    if (object.destroyed_) return;
    if (inFrame_) {
        // The flag keeps a second request in the same frame from queueing the object twice.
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
        // Cleared before the hook runs, so code called from OnDisable no longer finds the
        // component in the kind lists or through ForEachLive.
        component.live_ = false;
        LiveChanged(component);
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.awoken_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    component.destroyed_ = true;
    owner.ForgetLookups();
    Unregister(component);
    auto& list = owner.components_;
    // This frees the component, so it has to follow Unregister, and `component` must not be
    // touched afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }), list.end());
}

// For parent A with child B the order is A OnDisable, B OnDisable, B OnDestroyed, A OnDestroyed.
// The loops go by index and read the size again each time, because a hook may change the vectors.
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
        object.ForgetLookups();
        Unregister(c);
    }
    object.destroyed_ = true;
    object.activeInHierarchy_ = false;
    if (object.pendingDestroy_) {
        // The object is about to be freed; nulling its queue entry makes EndFrame skip it.
        std::replace(pendingObjects_.begin(), pendingObjects_.end(), &object, static_cast<SceneObject*>(nullptr));
        object.pendingDestroy_ = false;
    }
}

void Scene::DestroyNow(SceneObject& object)
{
    if (object.destroyed_ || object.scene_ != this) return;
    NotifyDestroyRecursive(object);
    // Detached only after the hooks, which therefore still see the tree in its place.
    std::unique_ptr<SceneObject> owned = object.DetachFromParent();
    owned.reset();
}

void Scene::Clear()
{
    const bool wasInFrame = inFrame_;
    // With the flag down, a Destroy called from a hook acts at once instead of joining a queue
    // that is emptied below.
    inFrame_ = false;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    pendingObjects_.clear();
    pendingComponents_.clear();
    startQueue_.clear();
    updateList_.items.clear();
    lateUpdateList_.items.clear();
    registry_.clear();
    freeSlots_ = 0;
    for (auto& list : kindLists_) list.clear();
    inFrame_ = wasInFrame;
}

// For "UI/Menu" the root name is "UI" and FindPath gets "Menu". Roots may share a name: when one
// lacks the rest of the path, the search goes on with the next.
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
    // Serials are not reused, even after Clear, so they give a strict creation order for the
    // sorted lists.
    c.serial_ = nextSerial_++;
    c.updates_ = OverridesUpdate(c);
    c.lateUpdates_ = OverridesLateUpdate(c);
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
}

void Scene::Unregister(Component& c)
{
    if (c.registryIndex_ != Component::kUnregistered && c.registryIndex_ < registry_.size()) {
        // A null keeps the other components' indices valid, also for a ForEachLive in progress;
        // EndFrame closes the gaps.
        registry_[c.registryIndex_] = nullptr;
        ++freeSlots_;
    }
    c.registryIndex_ = Component::kUnregistered;
    if (c.started_) {
        if (c.updates_) updateList_.Remove(c);
        if (c.lateUpdates_) lateUpdateList_.Remove(c);
    }
    if (c.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    if (c.pendingDestroy_) {
        std::replace(pendingComponents_.begin(), pendingComponents_.end(), &c, static_cast<Component*>(nullptr));
        c.pendingDestroy_ = false;
    }
}

// Reads `live_` to choose between inserting and erasing, so the caller must set it first.
// Repeating a call changes nothing.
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
    // The size is read each round, so components queued by a Start hook are started in this same
    // call.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        // One that is no longer live is dropped unstarted, and can be queued again later.
        if (c->live_ && !c->started_) {
            // Marked and listed before the hook, so a component whose Start throws still gets its
            // updates.
            c->started_ = true;
            if (c->updates_) updateList_.Insert(*c);
            if (c->lateUpdates_) lateUpdateList_.Insert(*c);
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
    startQueue_.clear();
}

void Scene::RunUpdates()
{
    updateList_.walking = true;
    const std::size_t n = updateList_.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_.items[i];
        // Checked at each step, since an earlier Update in this pass may have disabled or
        // destroyed this component.
        if (c && c->live_) Guard(*c, "Update", [&] { c->Update(); });
    }
    updateList_.Close();
}

void Scene::RunLateUpdates()
{
    lateUpdateList_.walking = true;
    const std::size_t n = lateUpdateList_.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateUpdateList_.items[i];
        if (c && c->live_) Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    // Reached even when a hook throws, because Guard catches everything; otherwise the list would
    // stay in walking mode.
    lateUpdateList_.Close();
}

void Scene::EndFrame()
{
    // Must come first: with the flag still up, Destroy below would queue the component again
    // instead of destroying it.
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

    // Compacts once a quarter of the slots are free: of 1024 slots, 256 free ones trigger it and
    // 255 do not. Survivors keep their order, so ForEachLive still follows creation order.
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
    // ForEachLive fixes its count on entry, so a component registered by one of these hooks does
    // not get this event.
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
    // The demangled name is allocated with malloc, hence std::free as the deleter. On failure it
    // is null and the mangled name is logged.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                      std::free);
    Log::Error("{} in {} of '{}': {}", hook, status == 0 && name ? name.get() : typeid(c).name(), c.Object().Name(), what);
}

} // namespace Engine
