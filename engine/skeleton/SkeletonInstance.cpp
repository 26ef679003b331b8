/*
 * Keeps a skeleton and its animation state in step with the data pointer they were made from. The
 * accessors and Advance go through EnsureBuilt, which rebuilds both when `skeletonData` no longer
 * matches `built_`. Drawing code reads the result through BuiltSkeleton and SlotSprite, which do
 * not build. Enabling puts the instance on the list in Skeletons, whose step then calls Advance.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/skeleton/Skeletons.h"

#include <stdexcept>

namespace Engine {

SkeletonInstance::~SkeletonInstance() { SkeletonDisabled(); }

void SkeletonInstance::SkeletonFields(FieldVisitor& v)
{
    v.Field("skeletonData", skeletonData);
    v.Field("initialSkin", initialSkin);
    v.Field("startingAnimation", startingAnimation);
    v.Field("startingLoop", startingLoop);
    v.Field("timeScale", timeScale);
    v.Field("useUnscaledTime", useUnscaledTime);
}

void SkeletonInstance::EnsureBuilt()
{
    // A failed build also leaves `built_` equal to the data, so the skeleton must exist too;
    // having no data counts as built.
    if (built_ == skeletonData && (skeleton_ || !skeletonData)) return;
    // A build that failed was reported once; it is tried again only with other data.
    if (failed_ && failed_ == skeletonData) return;
    if (advancing_) throw std::logic_error("a skeleton's data cannot change while its animations notify");
    state_.reset();
    skeleton_.reset();
    spriteNames_.clear();
    sprites_.clear();
    built_ = skeletonData;
    failed_ = nullptr;
    if (!skeletonData) return;
    // Built in locals, so a throw leaves both members null rather than half an instance.
    auto skeleton = std::make_unique<Skeleton>(*skeletonData);
    auto state = std::make_unique<AnimationState>(*skeletonData);
    try {
        if (!initialSkin.empty()) skeleton->SetSkin(initialSkin);
        skeleton->SetSlotsToSetupPose();
        if (!startingAnimation.empty()) state->SetAnimation(0, startingAnimation, startingLoop);
    } catch (...) {
        failed_ = skeletonData;
        throw;
    }
    // Posed at once, so the skeleton can be drawn before its first Advance.
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    skeleton_ = std::move(skeleton);
    state_ = std::move(state);
    spriteNames_.assign(skeletonData->slots.size(), nullptr);
    sprites_.assign(skeletonData->slots.size(), nullptr);
}

Skeleton* SkeletonInstance::GetSkeleton()
{
    EnsureBuilt();
    return skeleton_.get();
}

AnimationState* SkeletonInstance::GetAnimationState()
{
    EnsureBuilt();
    return state_.get();
}

void SkeletonInstance::SetSkeletonData(const SkeletonData* data)
{
    if (advancing_) throw std::logic_error("a skeleton's data cannot change while its animations notify");
    skeletonData = data;
    // Forgetting both pointers makes even the same data build again, also after it failed.
    built_ = nullptr;
    failed_ = nullptr;
    skeleton_.reset();
    state_.reset();
    EnsureBuilt();
}

void SkeletonInstance::Advance(float delta)
{
    EnsureBuilt();
    if (!state_) return;
    // Set only around Update, where handlers run, and cleared on a throw too; otherwise later data
    // changes would be refused.
    advancing_ = true;
    try {
        state_->Update(delta * timeScale);
    } catch (...) {
        advancing_ = false;
        throw;
    }
    advancing_ = false;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

const Sprite* SkeletonInstance::SlotSprite(std::size_t slot) const
{
    const Skeleton* skeleton = BuiltSkeleton();
    if (!skeleton || slot >= sprites_.size()) return nullptr;
    const std::string& name = skeleton->Slots()[slot].Attachment();
    // Attachment names live in the data, so the address tells whether the slot changed what it shows.
    if (spriteNames_[slot] != &name) {
        spriteNames_[slot] = &name;
        // A null result is cached too, so a missing sprite is not searched for again each frame.
        sprites_[slot] = name.empty() ? nullptr : Skeletons::FindSprite(name);
    }
    return sprites_[slot];
}

void SkeletonInstance::SkeletonEnabled()
{
    // The flag keeps the instance listed once and lets OnDisable, OnDestroyed and the destructor
    // all call SkeletonDisabled.
    if (tracked_) return;
    Skeletons::Track(*this);
    tracked_ = true;
}

void SkeletonInstance::SkeletonDisabled()
{
    if (!tracked_) return;
    Skeletons::Untrack(*this);
    tracked_ = false;
}

} // namespace Engine
