/*
 * Holds the process-wide list of enabled skeletons and advances them once per frame. Install hooks
 * Step into the runtime's Animation phase, and instances add and remove themselves through Track
 * and Untrack, even from handlers that run during a step. The same shared state holds the optional
 * sprite finder, which replaces the lookup in the resource store. Two further functions register
 * the skeleton types and the file loader.
 */
#include "engine/skeleton/Skeletons.h"

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// The list holds plain pointers and owns nothing, so an instance has to untrack itself before it
// dies. `holes` records that a removal during a step left a null behind.
struct Registry {
    std::vector<SkeletonInstance*> list;
    bool stepping = false;
    bool holes = false;
    Skeletons::SpriteFinder finder;

    Registry() { list.reserve(16); }
};

Registry& State()
{
    static Registry registry;
    return registry;
}

const Sprite* FindInStore(const std::string& name)
{
    // A closed store gives null without a warning; a lookup that throws is logged and also ends as
    // null.
    if (!Resources::IsOpen()) return nullptr;
    try {
        return static_cast<const Sprite*>(Resources::Instance().ResolveAsset(FieldDetail::kAssetRefOps<Sprite>, name));
    } catch (const std::exception& e) {
        Log::Warn("Skeleton attachment '{}' has no sprite: {}", name, e.what());
        return nullptr;
    }
}

} // namespace

void Skeletons::Install(Runtime& runtime)
{
    runtime.AddSystem(FramePhase::Animation, [] { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void Skeletons::Step(float scaledDelta, float unscaledDelta)
{
    Registry& r = State();
    r.stepping = true;
    // Handlers run inside Advance and may enable, disable or destroy skeletons: walk by index up to the count at
    // the start, and let removals leave holes that are closed afterwards.
    const std::size_t count = r.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        SkeletonInstance* s = r.list[i];
        if (!s) continue;
        // One broken skeleton must not stop the others.
        try {
            // Advance may also throw from a first build, which is logged here once, since later
            // calls for the same failed data do nothing.
            s->Advance(s->useUnscaledTime ? unscaledDelta : scaledDelta);
        } catch (const std::exception& e) {
            Log::Error("A skeleton failed to animate: {}", e.what());
        }
    }
    r.stepping = false;
    if (r.holes) {
        // Closing the gaps keeps the order of the remaining skeletons.
        std::erase(r.list, nullptr);
        r.holes = false;
    }
}

// The span points into the list's own storage, so do not keep it across enabling or disabling a
// skeleton.
std::span<SkeletonInstance* const> Skeletons::Active() { return State().list; }

void Skeletons::SetSpriteFinder(SpriteFinder finder) { State().finder = std::move(finder); }

const Sprite* Skeletons::FindSprite(const std::string& name)
{
    const Registry& r = State();
    return r.finder ? r.finder(name) : FindInStore(name);
}

void Skeletons::Track(SkeletonInstance& skeleton) { State().list.push_back(&skeleton); }

void Skeletons::Untrack(SkeletonInstance& skeleton)
{
    Registry& r = State();
    auto it = std::find(r.list.begin(), r.list.end(), &skeleton);
    if (it == r.list.end()) return;
    // Erasing during a step would shift the list: if the first of three removed itself, the second
    // would move to index 0 and be passed over, and index 2 would lie past the end.
    if (r.stepping) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.list.erase(it);
    }
}

void RegisterSkeletonTypes(TypeRegistry& registry)
{
    registry.Register<SkeletonRenderer>("SkeletonRenderer");
    registry.Register<SkeletonGraphic>("SkeletonGraphic");
    registry.Register<SkeletonData>("SkeletonData");
}

void RegisterSkeletonLoader(Resources& store)
{
    // The loader captures nothing and reads from the store it is handed.
    store.RegisterLoader<SkeletonData>(".skel", [](Resources& s, const std::string& path, const std::string& ext) {
        return SkeletonData::Parse(s.ReadText(path, ext), path + ext);
    });
}

} // namespace Engine
