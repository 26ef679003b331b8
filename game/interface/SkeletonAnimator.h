#pragma once
#include "engine/skeleton/HandlerList.h"
#include "game/presentation/Node.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class AnimationState;
class Skeleton;
class SkeletonGraphic;
class SkeletonInstance;
class SkeletonRenderer;
class TrackEntry;
struct AnimationEvent;
} // namespace Engine

namespace Vellox::Entities {

// Drives the 2D skeleton of its object (a world renderer, an interface graphic, or both) with the
// same calls: named animations on numbered tracks, queueing, pause, skins and the setup pose. The
// runtime's events are raised on the bus as SkeletonEvent; a completion runs the action last given.
class SkeletonAnimator : public Node {
public:
    using Action = std::function<void()>;

    Engine::SkeletonRenderer* skeletonAnimation = nullptr;
    Engine::SkeletonGraphic* skeletonGraphic = nullptr;
    // Replaced by each start or add; runs at every completion of any track.
    Action completeAction;

    void Awake() override;
    void OnStarted() override {}
    void OnCreate() override {}
    void OnDestroy() override {}

    virtual void OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::AnimationEvent& event);
    virtual void OnSkeletonComplete(Engine::TrackEntry& entry);
    virtual void Reset();

    virtual void StartAnimation(int index, std::string_view name, bool loop, Action action);
    virtual void StartAnimation(int index, std::string_view name, Action action);
    virtual void StartAnimation(std::string_view name, Action action);
    virtual void StartAnimation(int index, std::string_view name, bool loop);
    virtual void StartAnimation(std::string_view name, bool loop);
    virtual void StartAnimation(std::string_view name);
    virtual void AddAnimation(int index, std::string_view name, bool loop, Action action);
    virtual void AddAnimation(int index, std::string_view name, Action action);
    virtual void AddAnimation(std::string_view name, Action action);
    virtual void AddAnimation(int index, std::string_view name, bool loop);
    virtual void AddAnimation(std::string_view name, bool loop);
    virtual void AddAnimation(std::string_view name);
    virtual void StopAnimation(int index);
    virtual void StopAnimations();
    virtual void PauseAnimations();
    virtual void ResumeAnimations();
    virtual void SetSkin(std::string_view name);

private:
    // One driven component: its skeleton instance and the handles of our handlers on its state.
    struct Driven {
        Engine::SkeletonInstance* instance = nullptr;
        Engine::AnimationState* state = nullptr;
        Engine::HandlerHandle eventHandle = 0;
        Engine::HandlerHandle completeHandle = 0;
    };
    template <class F> void ForEach(F&& f);
    void RegisterEvent(Driven& driven);
    void RegisterComplete(Driven& driven);

    std::array<Driven, 2> driven_{};
};

} // namespace Vellox::Entities
