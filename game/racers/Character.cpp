/*
 * Moves a racer like an inchworm: the head stretches forward, then the body slides up to it.
 * Stretching moves the head in LateUpdate; Retraction slides the root to where the head was and
 * goes on to Idle; Return pulls the head back after an obstacle; Boost throws the whole racer
 * forward; Finished takes over once progress reaches 1. The states share the head, tail, collider,
 * speedFactor and run particle of their host, and the named tweens they start are stopped in
 * OnExit. OnCreate must restore and measure the body before the state machine starts.
 */
#include "game/racers/Character.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/flow/StatesManager.h"
#include "game/generation/Obstacle.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/PoolsManager.h"
#include "game/progression/CharacterSkin.h"
#include "game/racers/Boost.h"
#include "game/racers/BoostParticle.h"
#include "game/racers/Boot.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Crown.h"
#include "game/racers/RunParticle.h"
#include "game/racers/SkinMeshChanger.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <typeindex>

namespace Vellox::Application::Entities {

namespace {
constexpr glm::vec3 runParticleLocalPosition{0.0f, 0.00011f, 0.00185f};
const Settings::Application& Tuning() { return Managers::SettingsManager::application(); }
} // namespace

bool IsOnLayer(const Engine::Collider& collider, std::string_view layerName)
{
    return collider.Object().Layer() == Engine::Layers::NameToLayer(layerName);
}

StateMachines::StateTypes<CharacterState> Character::SharedStates()
{
    return StateMachines::HostedStates<CharacterState, Character, Idle, Stretching, Retraction, Return, Boost, Finished>();
}

// Passes no own states, so the machine runs on the shared ones alone.
Character::Character() : Character(StateMachines::StateTypes<CharacterState>{}) {}

Character::Character(const StateMachines::StateTypes<CharacterState>& ownStates)
    : lookAroundAnimationHash(Engine::Animator::StringToHash("Idle_LookAround")),
      boostAnimationHash(Engine::Animator::StringToHash("BoostStart")),
      stateParamHash(Engine::Animator::StringToHash("state")), speedParamHash(Engine::Animator::StringToHash("speed"))
{
    stateMachine = std::make_unique<Machine>(*this, "Character", ownStates, SharedStates());
    stateMachine->SetDebugTransitions(true);
}

Character::~Character() = default;

// --- settings ------------------------------------------------------------------------------

float Character::stretchSpeedMin() const { return Tuning().stretchSpeedMin; }
float Character::stretchSpeedMax() const { return Tuning().stretchSpeedMax; }
float Character::stretchAccelerationTime() const { return Tuning().stretchAccelerationTime; }
float Character::stretchMaxSpeedTime() const { return Tuning().stretchMaxSpeedTime; }
float Character::stretchDecelerationTime() const { return Tuning().stretchDecelerationTime; }
const Engine::Curve& Character::stretchAccelerationCurve() const { return Tuning().stretchAccelerationCurve; }
const Engine::Curve& Character::stretchDecelerationCurve() const { return Tuning().stretchDecelerationCurve; }
float Character::retractSpeed() const { return Tuning().retractionSpeed; }
float Character::returnSpeed() const { return Tuning().returnSpeed; }
float Character::inertiaDistance() const { return Tuning().retractionInertiaDistance; }
float Character::boostDistance() const { return Tuning().boostDistance; }
float Character::boostTime() const { return Tuning().boostTime; }
const Engine::Curve& Character::boostCurve() const { return Tuning().boostCurve; }

// --- scene hooks ---------------------------------------------------------------------------

void Character::Fields(Engine::FieldVisitor& visitor)
{
    Entity::Fields(visitor);
    visitor.Field("head", head);
    visitor.Field("tail", tail);
    visitor.Field("animatorController", animatorController);
}

void Character::Awake()
{
    EntitySetUp();
    collider = Object().GetComponent<Engine::BoxCollider>();
    animator = Object().GetComponent<Engine::Animator>();
    if (animator && animatorController && !animator->Controller()) animator->SetController(animatorController);
    skinMeshChanger = Object().GetComponent<SkinMeshChanger>();
    // The template's shape of the drawn body, before any landing has squashed it.
    if (head) headRestScale_ = head->GetTransform().LocalScale();
    if (tail) tailRestScale_ = tail->GetTransform().LocalScale();
    crown = Object().GetComponentInChildren<Crown>(true);
    // Sounds of hits and pickups ride along on the racer for a moment.
    Object().ReserveChildren(Object().ChildCount() + kRidingSounds);
    // The first boost or fall of a run must not be the first use of its tween's name.
    for (std::string_view id :
         {Idle::fallBackTweenName, Idle::idleAnimationTweenName, Retraction::retractionTweenName, Boost::boostTweenName})
        Engine::Tweens::ReserveId(id);
}

void Character::Subscribe() { Entity::Subscribe(); }
void Character::Unsubscribe() { Entity::Unsubscribe(); }

void Character::OnCreate()
{
    Entity::OnCreate();
    Events::CharacterCreated.Call(this);
    speedFactor = 0.0f;
    // A racer taken back mid-squash must not keep the squash.
    SetScale(defaultScale);
    // The animator stays off while head and tail are put back and measured, and is switched on
    // again only after defaultBodyLength is known.
    if (animator) animator->SetEnabled(false);
    if (head) head->ResetTransform();
    if (tail) tail->ResetTransform();
    // Resetting a node keeps its scale: a racer taken back mid-squash gets its drawn body's rest shape here.
    landingSquash.Stop();
    landed_ = false;
    if (head) head->GetTransform().SetLocalScale(headRestScale_);
    if (tail) tail->GetTransform().SetLocalScale(tailRestScale_);
    if (head) {
        headStartPosition = head->GetTransform().Position();
        headStartLocalPosition = head->GetTransform().LocalPosition();
    }
    // World-space length at rest. Tiling, and the strength of the slide after a stretch, are
    // measured against it, so it is taken after the scales are restored.
    defaultBodyLength = headStartPosition.z - (tail ? tail->GetTransform().Position().z : 0.0f);
    if (animator) animator->SetEnabled(true);
    // Last, because Idle's OnEnter sizes the collider from head and tail at once and may already
    // change state.
    stateMachine->Init<Idle>();
}

void Character::OnDestroy()
{
    Entity::OnDestroy();
    // A racer taken off the road mid-stretch must not keep its dust as a child.
    StopRunParticle();
    Events::CharacterDestroyed.Call(this);
}

void Character::Update() { CharacterUpdate(); }
void Character::LateUpdate() { CharacterLateUpdate(); }

void Character::CharacterUpdate()
{
    if (!IsCreated() || !CurrentState()) return;
    // Tested ahead of the state's own update and whatever state is current, so the finish can
    // interrupt a stretch, a slide or a boost.
    if (Managers::CharactersManager::GetCharacterProgress(this) >= 1.0f) ChangeState<Finished>();
    stateMachine->Update();
}

void Character::CharacterLateUpdate()
{
    if (!IsCreated() || !CurrentState()) return;
    // The state moves the head first; tiling then reads the new length, and the squash goes on
    // top.
    stateMachine->LateUpdate();
    UpdateTiling();
    UpdateLandingSquash();
}

void Character::StartLandingSquash(float stepTime)
{
    landingSquash.Start(stepTime);
    // Stays true until the next OnCreate, so the scale correction goes on after the squash itself
    // has ended.
    landed_ = true;
}

void Character::UpdateLandingSquash()
{
    if (!head || !tail || !landed_) return;
    const bool going = landingSquash.Advance(Engine::Time::DeltaTime());
    // The drawn body shows the squash alone: the racer's own scale tween (short, and sometimes cut off a
    // few percent from rest when the slide ends on the same frame) is taken out of the head and tail.
    const float own = GetScaleX() / defaultScale;
    glm::vec3 shape = going ? LandingSquash::Shape(landingSquash.Width()) : glm::vec3(1.0f);
    // With the root scaled to 1.1 of its default, dividing by 1.1 brings the drawn body back to
    // the squash shape alone. A zero scale is left undivided.
    if (own > 0.0f) shape /= own;
    const glm::vec3 headScale = headRestScale_ * shape;
    if (headScale == head->GetTransform().LocalScale()) return;
    head->GetTransform().SetLocalScale(headScale);
    tail->GetTransform().SetLocalScale(tailRestScale_ * shape);
}

void Character::OnTriggerEnter(Engine::Collider& other)
{
    if (IsCreated() && CurrentState()) CurrentState()->OnTriggerContact(other);
}

void Character::OnCollisionEnter(Engine::Collider& other)
{
    if (IsCreated() && CurrentState()) CurrentState()->OnCollisionContact(other);
}

// --- motion --------------------------------------------------------------------------------

void Character::Accelerate()
{
    if (accelerationTween) accelerationTween.Kill(false);
    speedFactor = 0.0f;
    const float peak = stretchSpeedMax();
    head->Value(stretchAccelerationTime(), speedFactor, peak, [this](float v) { speedFactor = v; })
        .SetEase(stretchAccelerationCurve());
    head->Delay(stretchMaxSpeedTime());
    // Starts from peak, not speedFactor, since the steps are queued now while speedFactor is still
    // 0. After the last step the speed stays at stretchSpeedMin until Decelerate.
    head->Value(stretchDecelerationTime(), peak, stretchSpeedMin(), [this](float v) { speedFactor = v; })
        .SetEase(stretchDecelerationCurve());
    accelerationTween = head->Sequence();
}

// No ramp down: the sequence is killed and the speed drops to 0 at once.
void Character::Decelerate()
{
    if (accelerationTween) accelerationTween.Kill(false);
    accelerationTween = {};
    speedFactor = 0.0f;
}

float Character::GetCurrentStretchSpeed() { return speedFactor * Engine::Time::DeltaTime(); }

// The target is local, so the head returns to its place on the body even while the root is
// sliding. An empty action adds no finish step.
void Character::MoveHeadToStartPosition(float moveTime, Engine::TweenCallback action)
{
    head->Move(moveTime, headStartLocalPosition).SetEase(Engine::Ease::InQuad);
    if (action) head->Finish(std::move(action));
    head->Sequence();
}

float Character::GetMovementDistance() { return head->GetTransform().Position().z - GetTransform().Position().z; }

float Character::GetMovementTime(float speed) { return GetMovementDistance() / speed; }

void Character::SetSkin(const Items::CharacterSkin* characterSkin)
{
    if (skinMeshChanger) skinMeshChanger->SetSkin(characterSkin);
}

void Character::UpdateStretching()
{
    const float peak = stretchSpeedMax();
    // Maps the speed to 0..1 for the animator: 5 with a peak of 20 gives 0.25, and a peak of 0
    // gives 0.
    const float t = peak != 0.0f ? std::clamp(speedFactor / peak, 0.0f, 1.0f) : 0.0f;
    if (animator) animator->SetFloat(speedParamHash, t);
    // Along the head's own forward axis, in world units whatever the root's scale.
    Engine::Transform& h = head->GetTransform();
    h.Translate(h.Rotation() * glm::vec3(0.0f, 0.0f, GetCurrentStretchSpeed()), false);
}

void Character::ShowCrown()
{
    if (crown) crown->Show();
}

void Character::HideCrown()
{
    if (crown) crown->Hide();
}

void Character::UpdateTiling()
{
    if (!skinMeshChanger || !skinMeshChanger->currentSkin) return;
    // Plain skins get this identity value written too, which replaces the stretched tiling a
    // previous skin may have left in bodyBlock.
    glm::vec4 tiling(1.0f, 1.0f, 0.0f, 0.0f);
    if (skinMeshChanger->currentSkin->useTiling && defaultBodyLength != 0.0f) {
        const float a = (head->GetTransform().Position().z - tail->GetTransform().Position().z) / defaultBodyLength;
        // Scale in x and offset in z: at twice the rest length this is (2, 1, -1, 0). The offset 1
        // - a keeps texture coordinate 1 in place, as 2 * 1 - 1 = 1, while the pattern repeats
        // towards 0.
        tiling = glm::vec4(a, 1.0f, 1.0f - a, 0.0f);
    }
    bodyBlock.SetVector(Engine::ShaderProperty::BaseMapST, tiling);
    if (skinMeshChanger->middleRenderer) skinMeshChanger->middleRenderer->SetPropertyBlock(bodyBlock);
}

void Character::UpdateColliderSize()
{
    if (!collider) return;
    const float length = head->GetTransform().Position().z - tail->GetTransform().Position().z;
    collider->SetSize(glm::vec3(colliderSizeX, colliderSizeY, length + headExtentsZ + tailExtentsZ));
    // The centre lies half the length ahead of the root, which takes the tail to be at the root: a
    // length of 2 puts it at z 1.
    collider->SetCenter(glm::vec3(0.0f, colliderCenterY, length * 0.5f));
}

void Character::PlayRunParticle(Vellox::Entities::Node* parentNode)
{
    // The racer holds one particle at a time; without this the older one would lose its pointer
    // and could not be stopped.
    StopRunParticle();
    RunParticle& particle = Vellox::Managers::PoolsManager::CreateElement<RunParticle>();
    particle.SetParent(parentNode, false);
    particle.SetPosition(runParticleLocalPosition);
    runParticle = &particle;
}

void Character::StopRunParticle()
{
    if (runParticle) runParticle->Stop();
    runParticle = nullptr;
}

void Character::SetAnimatorState(int value)
{
    if (animator) animator->SetInteger(stateParamHash, value);
}

} // namespace Vellox::Application::Entities

// --- shared states -------------------------------------------------------------------------

namespace Vellox::Application::Entities {

namespace {

bool IsGlobalState(std::initializer_list<std::type_index> states)
{
    return Managers::StatesManager::globalStateMachine().IsState(states);
}

bool InGame() { return IsGlobalState({typeid(Controllers::GameStateMachine::Game)}); }

} // namespace

// Idle

float Character::Idle::fallBackTime() const { return Tuning().fallBackTime; }
float Character::Idle::fallBackDistance() const { return Tuning().fallBackDistance; }

void Character::Idle::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    shouldStretchOnEnter = true;
    host->UpdateColliderSize();
    // The racer may have slid onto something while another state was current, so Idle probes the
    // place where it stopped rather than wait for a new contact.
    const auto& colliders = GetIntersectingColliders();
    // Outside the Game state overlaps are ignored, so nothing here pushes or boosts the racer.
    if (colliders.empty() || !InGame()) {
        PlayIdleAnimation();
        return;
    }
    for (Engine::Collider* other : colliders) {
        if (IsOnLayer(*other, obstacleLayerName)) {
            shouldStretchOnEnter = false;
            PushAwayFromObstacle(*other);
            return;
        }
        if (other->Object().GetComponent<Entities::Boost>()) {
            shouldStretchOnEnter = false;
            host->ChangeState<Character::Boost>();
            return;
        }
    }
}

void Character::Idle::OnExit(StateMachines::State* nextState)
{
    CharacterState::OnExit(nextState);
    // Left running, the push would go on sliding the root in the next state, and the looping idle
    // tween would keep firing look-around animations.
    host->StopTween(fallBackTweenName);
    host->StopTween(idleAnimationTweenName);
}

void Character::Idle::OnInteraction(Engine::Collider& other)
{
    if (IsOnLayer(other, obstacleLayerName)) PushAwayFromObstacle(other);
}

// The returned reference is to overlaps_, which the next call clears, so it must not be kept. With
// no collider the list is empty.
const std::vector<Engine::Collider*>& Character::Idle::GetIntersectingColliders()
{
    overlaps_.clear();
    // Room for every collider a racer can touch at once, made on the first probe.
    if (overlaps_.capacity() < 32) overlaps_.reserve(32);
    if (!host->collider) return overlaps_;
    static const unsigned mask = Engine::Layers::Mask({obstacleLayerName, interactableLayerName});
    const glm::vec3 centre = host->GetTransform().Position() + host->collider->Center();
    Engine::Physics::OverlapBox(centre, host->collider->Size() * 0.5f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), mask, overlaps_,
                                Engine::QueryTriggers::Collide);
    return overlaps_;
}

void Character::Idle::PushAwayFromObstacle(Engine::Collider& collider)
{
    const glm::vec3 root = host->GetTransform().Position();
    const float p = Engine::Physics::ClosestPoint(collider, root).z;
    // One push at a time: a second contact during it neither restarts the move nor raises the
    // event again.
    if (host->GetTween(fallBackTweenName)) return;
    // With the root at z 10, a closest point at 10.4 pushes back and one at 9.6 pushes forward;
    // equal z counts as behind.
    const float direction = p > root.z ? -1.0f : 1.0f;
    host->MoveBy(fallBackTime(), 0.0f, 0.0f, direction * fallBackDistance()).SetEase(Engine::Ease::OutQuad);
    host->Finish([this] { PlayIdleAnimation(); });
    host->Name(fallBackTweenName);
    host->Sequence();
    Events::CharacterInteractedWithObstacle.Call(host);
}

void Character::Idle::PlayIdleAnimation()
{
    host->SetAnimatorState(animatorStateIdle);
    Character* racer = host;
    // The wait is drawn once, when the sequence is built, so a draw of 3 s is repeated on each
    // loop; only the choice to look around is made anew each time.
    host->Delay(Engine::Random::Range(2.0f, 4.0f), [racer] {
        if (Engine::Random::Range(0, 2) == 0 && racer->animator) {
            racer->animator->CrossFadeInFixedTime(racer->lookAroundAnimationHash, 0.2f, 0);
            racer->animator->CrossFadeInFixedTime(racer->lookAroundAnimationHash, 0.2f, 1);
        }
    });
    host->Loops();
    host->Name(idleAnimationTweenName);
    host->Sequence();
}

// Stretching

void Character::Stretching::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    host->Accelerate();
    host->SetAnimatorState(animatorStateStretching);
    host->PlayRunParticle(host->head);
}

void Character::Stretching::LateUpdate()
{
    CharacterState::LateUpdate();
    host->UpdateStretching();
    host->UpdateColliderSize();
}

void Character::Stretching::OnInteraction(Engine::Collider& other)
{
    // Contacts off the obstacle layer do nothing during a stretch; Idle looks for boost pads once
    // the racer has stopped.
    if (!IsOnLayer(other, obstacleLayerName)) return;
    // The collider may sit on a child of the obstacle. Finding no Obstacle skips only its
    // reaction; the racer still returns.
    if (auto* obstacle = other.Object().GetComponentInParent<Generation::Obstacle>())
        obstacle->OnInteractWithCharacter(*host);
    host->ChangeState<Character::Return>();
    Events::CharacterInteractedWithObstacle.Call(host);
}

void Character::Stretching::OnExit(StateMachines::State* nextState)
{
    CharacterState::OnExit(nextState);
    // Without this the speed sequence would go on writing speedFactor after the stretch.
    host->Decelerate();
    host->StopRunParticle();
}

// Retraction

void Character::Retraction::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    Character* racer = host;
    const float distance = racer->GetMovementDistance();
    const float time = distance / racer->retractSpeed();
    const float span = bodyLengthMax - racer->defaultBodyLength;
    // Strength of the stretch: with a rest length of 1 and bodyLengthMax at 5, a distance of 3
    // gives 0.5. It scales both the length and the time of the extra slide, so a racer that barely
    // stretched hardly slides on.
    const float k = span != 0.0f ? std::clamp((distance - racer->defaultBodyLength) / span, 0.0f, 1.0f) : 1.0f;
    const float inertia = racer->inertiaDistance();

    // The root travels the whole distance, so it ends where the head was, while the head goes back
    // to its local start in the same time and with the same easing.
    racer->MoveBy(time, 0.0f, 0.0f, distance).SetEase(Engine::Ease::InQuad);
    racer->Finish([this] { OnRetractionFinished(); });
    racer->MoveBy(time * inertiaByRectractTimeFactor * k, 0.0f, 0.0f, k * inertia).SetEase(Engine::Ease::OutQuad);
    // Leaves the state only after the extra slide, so the pad or obstacle probe in Idle uses the
    // final position.
    racer->Finish([racer] { racer->ChangeState<Character::Idle>(); });
    racer->Name(retractionTweenName);
    racer->Sequence();

    // Three steps of a third each fill the extra slide: for 0.3 s they take about 0.1 s apiece.
    const float squash = time * inertiaByRectractTimeFactor * k * 0.33f;
    landingStep_ = k > 0.0f ? squash : 0.0f;
    racer->Delay(time);
    racer->Scale(squash, defaultScale * 1.1f).SetEase(Engine::Ease::InOutQuad);
    racer->Scale(squash, defaultScale * 0.95f).SetEase(Engine::Ease::InOutSine);
    racer->Scale(squash, defaultScale).SetEase(Engine::Ease::InOutQuad);
    racer->Name(retractionTweenName);
    racer->Sequence();

    racer->MoveHeadToStartPosition(time, {});
    racer->SetAnimatorState(animatorStateRetraction);
    racer->PlayRunParticle(racer->tail);
}

void Character::Retraction::OnRetractionFinished()
{
    host->SetAnimatorState(animatorStateIdle);
    // Runs between the two slides. A landingStep_ of 0 means there was no stretch beyond the rest
    // length, so no squash starts.
    if (landingStep_ > 0.0f) host->StartLandingSquash(landingStep_);
}

void Character::Retraction::LateUpdate()
{
    CharacterState::LateUpdate();
    host->UpdateColliderSize();
}

void Character::Retraction::OnExit(StateMachines::State* nextState)
{
    CharacterState::OnExit(nextState);
    // Needed when the finish cuts in mid-slide; otherwise this slide and the one in Finished would
    // both move the root.
    host->StopTween(retractionTweenName);
    host->StopRunParticle();
}

// Return

void Character::Return::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    Character* racer = host;
    // The root stays where it is, so the stretch gains no ground. A distance of 3 at speed 6 takes
    // 0.5 s.
    const float time = racer->GetMovementDistance() / racer->returnSpeed();
    racer->MoveHeadToStartPosition(time, [racer] { racer->ChangeState<Character::Idle>(); });
    racer->SetAnimatorState(animatorStateReturn);
}

void Character::Return::LateUpdate()
{
    CharacterState::LateUpdate();
    host->UpdateColliderSize();
}

// Boost

void Character::Boost::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    Character* racer = host;
    const glm::vec3 bootPosition = racer->GetTransform().Position() + bootOffset;
    Vellox::Managers::PoolsManager::CreateElement<Boot>(
        [bootPosition](Boot& boot) { boot.GetTransform().SetPosition(bootPosition); });

    // Three sequences run side by side, each opening with the same 0.1 s wait: effects, movement
    // and state changes.
    racer->Delay(0.1f, [racer] {
        racer->SetAnimatorState(animatorStateBoost);
        if (racer->animator) {
            racer->animator->Play(racer->boostAnimationHash, 1, 0.0f);
            racer->animator->Play(racer->boostAnimationHash, 0, 0.0f);
        }
    });
    racer->Delay(0.15f, [racer] {
        // Read when the callback runs, 0.25 s in, because the racer has been moving since 0.1 s.
        const glm::vec3 at = racer->head->GetTransform().Position() + glm::vec3(0.0f, 0.45f, -0.3f);
        Vellox::Managers::PoolsManager::CreateElement<BoostParticle>(
            [at](BoostParticle& particle) { particle.GetTransform().SetPosition(at); });
    });
    racer->Name(boostTweenName);
    racer->Sequence();

    racer->Delay(0.1f);
    racer->MoveBy(racer->boostTime(), 0.0f, 0.0f, racer->boostDistance()).SetEase(racer->boostCurve());
    racer->Name(boostTweenName);
    racer->Sequence();

    const float boost = racer->boostTime();
    racer->Delay(0.1f);
    // The two parts add up to boostTime, so the change to Idle falls at the end of the move: for 1
    // s, the idle animation starts at 0.7 s and the state changes at 1.1 s.
    racer->Delay(boost * 0.6f, [racer] { racer->SetAnimatorState(animatorStateIdle); });
    racer->Delay(boost * 0.4f, [racer] { racer->ChangeState<Character::Idle>(); });
    racer->Name(boostTweenName);
    racer->Sequence();
}

void Character::Boost::OnExit(StateMachines::State* nextState)
{
    CharacterState::OnExit(nextState);
    host->StopTween(boostTweenName);
}

// Finished

void Character::Finished::OnEnter(StateMachines::State* previousState)
{
    CharacterState::OnEnter(previousState);
    Character* racer = host;
    const float distance = racer->GetMovementDistance();
    const float time = distance / racer->retractSpeed();
    racer->MoveHeadToStartPosition(time, {});
    racer->SetAnimatorState(animatorStateRetraction);
    racer->MoveBy(time, 0.0f, 0.0f, distance).SetEase(Engine::Ease::InQuad);
    // The pose waits for the slide to end, so the place is read then and not at the moment
    // progress reached 1.
    racer->Finish([this] { PlayPose(); });
    racer->Sequence();
}

void Character::Finished::PlayPose()
{
    Character* racer = host;
    racer->SetAnimatorState(animatorStateFinished);
    std::string pose = "Fail";
    const int position = Managers::CharactersManager::GetCharacterPosition(racer);
    if (position <= Tuning().placeToWinMin) {
        pose = "Win" + std::to_string(Engine::Random::Range(1, 3));
        const Items::CharacterSkin* skin = racer->skinMeshChanger ? racer->skinMeshChanger->currentSkin : nullptr;
        // A draw of 2 and a customWinAnimation of Dance give Win2_Dance; the animator needs a
        // state of that name on layers 0 and 1.
        if (skin && !skin->customWinAnimation.empty()) pose += "_" + skin->customWinAnimation;
    }
    if (racer->animator) {
        racer->animator->CrossFadeInFixedTime(pose, 0.3f, 0);
        racer->animator->CrossFadeInFixedTime(pose, 0.3f, 1);
    }
}

} // namespace Vellox::Application::Entities
