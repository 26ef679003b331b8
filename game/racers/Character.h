#pragma once
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/tween/Sequence.h"
#include "game/core/StateMachine.h"
#include "game/racers/CharacterState.h"
#include "game/racers/Entity.h"
#include "game/racers/LandingSquash.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
struct AnimatorController;
class BoxCollider;
class Collider;
class Curve;
} // namespace Engine

namespace Vellox::Application::Items {
class CharacterSkin;
}

namespace Vellox::Application::Entities {

class Crown;
class RunParticle;
class SkinMeshChanger;

// A racer: a body that moves by stretching its head forward and pulling the rest after it.
// Player, Bot and PreviewCharacter derive from it; its state machine decides which motion plays.
class Character : public Entity, public Pools::IPoolable {
public:
    using Machine = StateMachines::HostedStateMachine<CharacterState, Character>;

    static constexpr std::string_view obstacleLayerName = "Obstacle";
    static constexpr std::string_view interactableLayerName = "Interactable";
    static constexpr float headExtentsZ = 0.5f;
    // Sounds parented under a racer at once that its list of children holds without growing.
    static constexpr std::size_t kRidingSounds = 16;
    static constexpr float tailExtentsZ = 0.5f;
    static constexpr float colliderCenterY = 0.5f;
    static constexpr float colliderSizeY = 1.0f;
    static constexpr float colliderSizeX = 0.8f;
    static constexpr float bodyLengthMax = 13.0f;
    static constexpr float defaultScale = 0.8f;
    static constexpr int animatorStateIdle = 0;
    static constexpr int animatorStateStretching = 1;
    static constexpr int animatorStateRetraction = 2;
    static constexpr int animatorStateReturn = 3;
    static constexpr int animatorStateBoost = 4;
    static constexpr int animatorStateFinished = 5;

    // --- the shared states
    class Idle : public CharacterState {
    public:
        static constexpr std::string_view fallBackTweenName = "fallBack";
        static constexpr std::string_view idleAnimationTweenName = "idleLoop";

        bool shouldStretchOnEnter = false;

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void OnInteraction(Engine::Collider& other) override;

        virtual void PlayIdleAnimation();
        // Obstacles and touchables overlapping the racer's collider box; valid until the next call.
        virtual const std::vector<Engine::Collider*>& GetIntersectingColliders();
        virtual void PushAwayFromObstacle(Engine::Collider& collider);

        float fallBackTime() const;
        float fallBackDistance() const;

    private:
        std::vector<Engine::Collider*> overlaps_;
    };

    class Stretching : public CharacterState {
    public:
        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void LateUpdate() override;
        void OnInteraction(Engine::Collider& other) override;
    };

    class Retraction : public CharacterState {
    public:
        static constexpr float inertiaByRectractTimeFactor = 0.8f;
        static constexpr std::string_view retractionTweenName = "retract";

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void LateUpdate() override;
        // The body has caught up with the head, before the inertia slide.
        virtual void OnRetractionFinished();

    private:
        // The landing's squash step, for the drawn body; none after a retraction from the resting length.
        float landingStep_ = 0.0f;
    };

    class Return : public CharacterState {
    public:
        void OnEnter(StateMachines::State* previousState) override;
        void LateUpdate() override;
    };

    class Boost : public CharacterState {
    public:
        static constexpr std::string_view boostTweenName = "boost";
        static constexpr glm::vec3 bootOffset{0.0f, 2.85f, -1.6f};

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
    };

    class Finished : public CharacterState {
    public:
        void OnEnter(StateMachines::State* previousState) override;

    protected:
        // "Win1"/"Win2" (with the skin's suffix) for a winning place, else "Fail".
        void PlayPose();
    };

    Character();
    ~Character() override;

    // --- fields
    std::unique_ptr<Machine> stateMachine;
    Vellox::Entities::Node* head = nullptr;
    Vellox::Entities::Node* tail = nullptr;
    SkinMeshChanger* skinMeshChanger = nullptr;
    float speedFactor = 0.0f;
    Engine::BoxCollider* collider = nullptr;
    Engine::Animator* animator = nullptr;
    // The template's animation controller, given to the root's animator when it is loaded.
    const Engine::AnimatorController* animatorController = nullptr;
    glm::vec3 headStartPosition{0.0f};
    glm::vec3 headStartLocalPosition{0.0f};
    float defaultBodyLength = 0.0f;
    RunParticle* runParticle = nullptr;
    Crown* crown = nullptr;
    Engine::MaterialPropertyBlock bodyBlock;
    Engine::Sequence accelerationTween;
    // What the drawn body does after a landing (the head and tail nodes carry it; see UpdateLandingSquash).
    LandingSquash landingSquash;

    // Animator names, hashed once per racer object.
    const std::uint32_t lookAroundAnimationHash;
    const std::uint32_t boostAnimationHash;
    const std::uint32_t stateParamHash;
    const std::uint32_t speedParamHash;

    // --- tuning values, read from the application settings at each use
    float stretchSpeedMin() const;
    float stretchSpeedMax() const;
    float stretchAccelerationTime() const;
    float stretchMaxSpeedTime() const;
    float stretchDecelerationTime() const;
    const Engine::Curve& stretchAccelerationCurve() const;
    const Engine::Curve& stretchDecelerationCurve() const;
    float retractSpeed() const;
    float returnSpeed() const;
    float inertiaDistance() const;
    float boostDistance() const;
    float boostTime() const;
    const Engine::Curve& boostCurve() const;

    // --- motion
    virtual void Accelerate();
    virtual void Decelerate();
    virtual bool IsNeedAddToManager() { return true; }
    // The distance the head advances this frame.
    virtual float GetCurrentStretchSpeed();
    // `action` may be empty.
    virtual void MoveHeadToStartPosition(float moveTime, Engine::TweenCallback action);
    // Head world z minus root world z.
    virtual float GetMovementDistance();
    virtual float GetMovementTime(float speed);
    virtual void SetSkin(const Items::CharacterSkin* characterSkin);
    virtual void UpdateStretching();
    virtual void ShowCrown();
    virtual void HideCrown();
    virtual void UpdateTiling();
    virtual void UpdateColliderSize();

    void PlayRunParticle(Vellox::Entities::Node* parentNode);
    void StopRunParticle();

    // The current state, or nullptr before the first creation.
    CharacterState* CurrentState() const { return stateMachine->CurrentState(); }
    template <class TState> void ChangeState() { stateMachine->template ChangeState<TState>(); }
    template <class TState> bool IsInState() const { return stateMachine->template IsState<TState>(); }
    void SetAnimatorState(int value);

    // --- scene hooks
    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(Engine::Collider& other) override;

protected:
    // A racer kind passes its own states; they come before the shared ones of the same name.
    explicit Character(const StateMachines::StateTypes<CharacterState>& ownStates);

    void OnCreate() override;
    void OnDestroy() override;

    // The racer's own per-frame step and late step (finish test, state steps, tiling).
    virtual void CharacterUpdate();
    virtual void CharacterLateUpdate();
    void StartLandingSquash(float stepTime);
    // Shapes the head and tail after a landing, after the tweens have set the racer's own scale.
    void UpdateLandingSquash();

private:
    static StateMachines::StateTypes<CharacterState> SharedStates();

    glm::vec3 headRestScale_{1.0f};
    glm::vec3 tailRestScale_{1.0f};
    // Once it has landed, a racer's drawn body no longer follows its own scale (a preview never lands).
    bool landed_ = false;
};

// True when the collider's object is on the named layer.
bool IsOnLayer(const Engine::Collider& collider, std::string_view layerName);

} // namespace Vellox::Application::Entities
