/*
 * Plays, queues, pauses and stops animations on up to two skeletons of one object, giving both the
 * same calls. The short overloads lead to one full StartAnimation and one full AddAnimation, which
 * reach the animation states through ForEach and hook handlers there. Events from a state go out
 * on the bus, and completions run the shared completeAction. Awake has to run first, as it finds
 * the skeletons.
 */
#include "game/interface/SkeletonAnimator.h"

#include "engine/scene/SceneObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Entities {

void SkeletonAnimator::Awake()
{
    Node::Awake();
    // Found before Create, so that calls from there on have their targets. Either may be null, and
    // the loops below skip a null one.
    skeletonAnimation = Object().GetComponent<Engine::SkeletonRenderer>();
    skeletonGraphic = Object().GetComponent<Engine::SkeletonGraphic>();
    if (!isCreated && disableOnStart) {
        Destroy(false);
    } else {
        Destroy(false);
        Create(true);
    }
}

// Calls f for each skeleton present, with its slot in driven_: 0 is the world renderer, 1 the
// interface graphic. The state is fetched anew on each call and may be null, so callers test
// driven.state first.
template <class F> void SkeletonAnimator::ForEach(F&& f)
{
    Engine::SkeletonInstance* instances[2] = {skeletonAnimation, skeletonGraphic};
    for (std::size_t i = 0; i < 2; ++i) {
        Driven& driven = driven_[i];
        if (!instances[i]) continue;
        Engine::AnimationState* state = instances[i]->GetAnimationState();
        // A rebuilt instance has a new state: handles of the old one mean nothing there.
        if (driven.instance != instances[i] || driven.state != state) driven = {instances[i], state, 0, 0};
        f(driven);
    }
}

void SkeletonAnimator::RegisterEvent(Driven& driven)
{
    // Takes off the earlier handler first; otherwise each StartAnimation would add one more and a
    // single event would reach the bus several times. A handle of 0 means none was added to this
    // state.
    if (driven.eventHandle) driven.state->OnEvent().Remove(driven.eventHandle);
    driven.eventHandle = driven.state->OnEvent().Add(
        [this](Engine::TrackEntry& entry, const Engine::AnimationEvent& event) { OnSkeletonEvent(entry, event); });
}

void SkeletonAnimator::RegisterComplete(Driven& driven)
{
    // Replaced in the same way as the event handler. With two skeletons each state has its own
    // handler, and both call the one completeAction.
    if (driven.completeHandle) driven.state->OnComplete().Remove(driven.completeHandle);
    driven.completeHandle = driven.state->OnComplete().Add([this](Engine::TrackEntry& entry) { OnSkeletonComplete(entry); });
}

void SkeletonAnimator::OnSkeletonEvent(Engine::TrackEntry&, const Engine::AnimationEvent& event)
{
    Events::SkeletonEvent.Call(event.name);
}

void SkeletonAnimator::OnSkeletonComplete(Engine::TrackEntry&)
{
    if (completeAction) completeAction();
}

void SkeletonAnimator::Reset()
{
    // Tracks are cleared before the setup pose is restored, so that no animation is left to move
    // the skeleton away from it. completeAction stays as it was.
    StopAnimations();
    Engine::SkeletonInstance* instances[2] = {skeletonAnimation, skeletonGraphic};
    for (Engine::SkeletonInstance* instance : instances) {
        if (!instance) continue;
        if (Engine::Skeleton* skeleton = instance->GetSkeleton()) {
            skeleton->SetSlotsToSetupPose();
            skeleton->SetBonesToSetupPose();
            skeleton->SetToSetupPose();
        }
    }
}

void SkeletonAnimator::StartAnimation(int index, std::string_view name, bool loop, Action action)
{
    // Set even when empty: a handler from an earlier start may still be on the state, and an empty
    // action makes OnSkeletonComplete do nothing. Copied rather than moved, because `action` is
    // tested again below.
    completeAction = action;
    ForEach([&](Driven& driven) {
        if (!driven.state) return;
        driven.state->SetAnimation(index, name, loop);
        RegisterEvent(driven);
        if (action) RegisterComplete(driven);
    });
}
// The short forms fill in track 0 and no looping where these are not given, and those without an
// action pass an empty one, which clears the previous completeAction. They go through the virtual
// four-argument form, so overriding that one covers them too.
void SkeletonAnimator::StartAnimation(int index, std::string_view name, Action action)
{
    StartAnimation(index, name, false, std::move(action));
}
void SkeletonAnimator::StartAnimation(std::string_view name, Action action)
{
    StartAnimation(0, name, false, std::move(action));
}
void SkeletonAnimator::StartAnimation(int index, std::string_view name, bool loop)
{
    StartAnimation(index, name, loop, Action{});
}
void SkeletonAnimator::StartAnimation(std::string_view name, bool loop) { StartAnimation(0, name, loop, Action{}); }
void SkeletonAnimator::StartAnimation(std::string_view name) { StartAnimation(0, name, false, Action{}); }

void SkeletonAnimator::AddAnimation(int index, std::string_view name, bool loop, Action action)
{
    completeAction = action;
    ForEach([&](Driven& driven) {
        if (!driven.state) return;
        // Unlike a start, queueing registers no event handler; events reach the bus through the
        // one an earlier StartAnimation put on this state.
        driven.state->AddAnimation(index, name, loop, 0.0f);
        if (action) RegisterComplete(driven);
    });
}
void SkeletonAnimator::AddAnimation(int index, std::string_view name, Action action)
{
    AddAnimation(index, name, false, std::move(action));
}
void SkeletonAnimator::AddAnimation(std::string_view name, Action action)
{
    AddAnimation(0, name, false, std::move(action));
}
void SkeletonAnimator::AddAnimation(int index, std::string_view name, bool loop)
{
    AddAnimation(index, name, loop, Action{});
}
void SkeletonAnimator::AddAnimation(std::string_view name, bool loop) { AddAnimation(0, name, loop, Action{}); }
void SkeletonAnimator::AddAnimation(std::string_view name) { AddAnimation(0, name, false, Action{}); }

void SkeletonAnimator::StopAnimation(int index)
{
    ForEach([&](Driven& driven) {
        if (driven.state) driven.state->ClearTrack(index);
    });
}

void SkeletonAnimator::StopAnimations()
{
    ForEach([](Driven& driven) {
        if (driven.state) driven.state->ClearTracks();
    });
}

void SkeletonAnimator::PauseAnimations()
{
    // Freezes the entries that are on the tracks now and leaves them there, so ResumeAnimations
    // can carry on from the same point. A track without an animation can appear as null.
    ForEach([](Driven& driven) {
        if (!driven.state) return;
        for (Engine::TrackEntry* entry : driven.state->Tracks())
            if (entry) entry->SetTimeScale(0.0f);
    });
}

void SkeletonAnimator::ResumeAnimations()
{
    ForEach([](Driven& driven) {
        if (!driven.state) return;
        // Sets 1 rather than an earlier value, so a custom time scale on an entry is not brought
        // back.
        for (Engine::TrackEntry* entry : driven.state->Tracks())
            if (entry) entry->SetTimeScale(1.0f);
    });
}

void SkeletonAnimator::SetSkin(std::string_view name)
{
    Engine::SkeletonInstance* instances[2] = {skeletonAnimation, skeletonGraphic};
    for (Engine::SkeletonInstance* instance : instances) {
        if (!instance) continue;
        if (Engine::Skeleton* skeleton = instance->GetSkeleton()) {
            skeleton->SetSkin(name);
            // Slots are reset after the skin changes so that they take up the new skin's
            // attachments. Bones are left alone, unlike in Reset, so the current pose carries on.
            skeleton->SetSlotsToSetupPose();
        }
    }
}

} // namespace Vellox::Entities
