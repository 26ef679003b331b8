#pragma once
#include <functional>
#include <span>
#include <string>

namespace Engine {

class Resources;
class Runtime;
class SkeletonInstance;
class Sprite;
class TypeRegistry;

/// The skeleton frame step: advances every active SkeletonRenderer and SkeletonGraphic in the Animation phase,
/// in the order they were enabled. Also how attachment names become sprites.
class Skeletons {
public:
    /// Registers the step in the Animation phase of `runtime`; call it once per runtime.
    static void Install(Runtime& runtime);
    /// Advances every active skeleton by `scaledDelta` (or `unscaledDelta` for those with useUnscaledTime).
    /// Skeletons enabled during the step wait for the next one; those disabled during it are skipped.
    static void Step(float scaledDelta, float unscaledDelta);
    /// Active skeletons (may hold nullptr while a step is running).
    static std::span<SkeletonInstance* const> Active();

    /// How an attachment name becomes a sprite. Default: the sprite of that name under "Sprites" in the open
    /// resource store (a missing one is logged and draws nothing); nullptr restores the default.
    using SpriteFinder = std::function<const Sprite*(const std::string& name)>;
    static void SetSpriteFinder(SpriteFinder finder);
    static const Sprite* FindSprite(const std::string& name);

private:
    friend class SkeletonInstance;
    static void Track(SkeletonInstance& skeleton);
    static void Untrack(SkeletonInstance& skeleton);
};

/// Registers SkeletonRenderer and SkeletonGraphic (under those names) and SkeletonData for templates.
void RegisterSkeletonTypes(TypeRegistry& registry);
/// Teaches the store SkeletonData from ".skel" files (errors name the resource, line and key).
void RegisterSkeletonLoader(Resources& store);

} // namespace Engine
