#pragma once
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FieldVisitor;
class Sprite;

/// What SkeletonRenderer and SkeletonGraphic share: a Skeleton and its AnimationState over a SkeletonData,
/// advanced once per frame in the Animation phase (Skeletons::Install) while its component is active and
/// enabled: the state updates by the frame's delta (scaled, or unscaled with `useUnscaledTime`) times
/// `timeScale`, is applied, and the world transforms are recomputed.
///
/// The instance is built on first use (Awake, or the first GetSkeleton / GetAnimationState) from `skeletonData`,
/// with `initialSkin` and `startingAnimation` (track 0, `startingLoop`). Without data both accessors return
/// nullptr, and the component draws nothing.
class SkeletonInstance {
public:
    virtual ~SkeletonInstance();
    SkeletonInstance(const SkeletonInstance&) = delete;
    SkeletonInstance& operator=(const SkeletonInstance&) = delete;

    const SkeletonData* skeletonData = nullptr;
    std::string initialSkin;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1.0f;
    bool useUnscaledTime = false;

    /// nullptr without data. Building may throw (an unknown initial skin or starting animation): the first access
    /// after a failed build throws, later ones return nullptr until the data is set again.
    Skeleton* GetSkeleton();
    AnimationState* GetAnimationState();
    /// Replaces the data and rebuilds the instance (not from within the state's own notifications).
    void SetSkeletonData(const SkeletonData* data);

    /// One frame: update by `delta` times `timeScale`, apply, recompute world transforms.
    void Advance(float delta);

    /// The skeleton as built, without building it (nullptr until built, or after the data changed).
    const Skeleton* BuiltSkeleton() const { return built_ == skeletonData ? skeleton_.get() : nullptr; }
    /// The sprite shown by slot `slot` of the built skeleton (its current attachment through Skeletons' sprite
    /// lookup, cached until the attachment changes); nullptr when the slot shows nothing or the sprite is unknown.
    const Sprite* SlotSprite(std::size_t slot) const;

protected:
    SkeletonInstance() = default;
    /// Template fields: skeletonData, initialSkin, startingAnimation, startingLoop, timeScale, useUnscaledTime.
    void SkeletonFields(FieldVisitor& v);
    /// For the component's hooks: Awake builds, OnEnable / OnDisable start and stop the frame step.
    void SkeletonAwake() { EnsureBuilt(); }
    void SkeletonEnabled();
    void SkeletonDisabled();

private:
    void EnsureBuilt();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    const SkeletonData* built_ = nullptr;
    const SkeletonData* failed_ = nullptr;
    mutable std::vector<const std::string*> spriteNames_;
    mutable std::vector<const Sprite*> sprites_;
    bool tracked_ = false;
    bool advancing_ = false;
};

} // namespace Engine
