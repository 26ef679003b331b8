/*
 * Keeps one process-wide list of tracked animators and steps them in list order during the
 * Animation phase. Each animator stores its own position in that list, so Track and Untrack need
 * no search, and the two must always agree.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// The largest size_t value, which no real list position can reach.
constexpr std::size_t kUntracked = ~std::size_t{0};
}

std::vector<Animator*>& AnimationSystem::Animators()
{
    // Created on first use, so an animator can be tracked before Install has run.
    static std::vector<Animator*> animators;
    return animators;
}

void AnimationSystem::Install(Runtime& runtime)
{
    runtime.AddSystem(FramePhase::Animation, [] { Step(Time::DeltaTime()); });
}

void AnimationSystem::Step(float seconds)
{
    auto& all = Animators();
    // Uses an index and reads the size again each time, because an animator tracked during a step
    // may make the vector reallocate; it is then stepped in the same pass.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->Step(seconds);
}

void AnimationSystem::Track(Animator& animator)
{
    // A second call changes nothing, so an animator is not listed, or stepped, twice.
    if (animator.systemIndex_ != kUntracked) return;
    animator.systemIndex_ = Animators().size();
    Animators().push_back(&animator);
}

void AnimationSystem::Untrack(Animator& animator)
{
    if (animator.systemIndex_ == kUntracked) return;
    auto& all = Animators();
    // Keep the order of the rest: animators step in the order they were enabled.
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(animator.systemIndex_));
    // Those behind the gap moved down by one: after removing position 1 of 4, the former 2 and 3
    // become 1 and 2. The removed animator's index is the loop's start, so it is reset only
    // afterwards.
    for (std::size_t i = animator.systemIndex_; i < all.size(); ++i) all[i]->systemIndex_ = i;
    animator.systemIndex_ = kUntracked;
}

} // namespace Engine
