/*
 * Passes pointer events to the racer's current state while the game runs, and raises player events
 * around the shared Character states. A press in Idle leads to Stretching, and a release there
 * leads to Retraction or Return, depending on the distance moved. Subscribe ties the handlers to
 * the game state, the dress room state and the global events; Unsubscribe has to mirror it entry
 * by entry.
 */
#include "game/racers/Player.h"

#include "engine/physics/Collider.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Control.h"
#include "game/racers/SkinMeshChanger.h"

namespace Vellox::Application::Entities {

namespace {

using Game = Controllers::GameStateMachine::Game;
constexpr std::string_view dressRoomStateName = "DressRoom";

bool InGame() { return Managers::StatesManager::globalStateMachine().IsState<Game>(); }

StateMachines::UIState* DressRoomState()
{
    // Both callers treat null as having no dress room to listen to.
    if (!Managers::StatesManager::HasUIStateMachine()) return nullptr;
    return &Managers::StatesManager::uiStateMachine().GetUIState(dressRoomStateName);
}

} // namespace

// Return has no player version, which is why Stretching names Character::Return when a release
// comes too early.
Player::Player()
    : Character(StateMachines::HostedStates<CharacterState, Character, Player::Idle, Player::Stretching, Player::Retraction,
                                            Player::Boost, Player::Finished>())
{
}

float Player::minStretchLengthToAdvance() const
{
    return Managers::SettingsManager::application().minStretchDistanceToAdvance;
}

// --- handlers ------------------------------------------------------------------------------

void Player::OnPointerDown()
{
    // Presses outside the game state are dropped here, not stored; OnGameStateEnter makes up for a
    // finger that is still held.
    if (InGame() && CurrentState()) CurrentState()->OnPointerDown();
}

void Player::OnPointerUp()
{
    if (InGame() && CurrentState()) CurrentState()->OnPointerUp();
}

void Player::OnSkinSelected()
{
    if (skinMeshChanger) skinMeshChanger->SetCurrentSkin();
}

void Player::OnGameStateEnter()
{
    // A finger already down sends no new press, so a hold begun earlier is replayed here if the
    // setting allows it. It passes the InGame test again, so Game must already be the current
    // state when enter is raised.
    if (Control::isPointerDown && Managers::SettingsManager::application().playerHandleHoldInCountdown) OnPointerDown();
    Delay(Managers::SettingsManager::sound().playerMakeSoundInterval, [] { Events::PlayerMakeSound.Call(); });
    Loops();
    // The name is what OnGameStateExit uses to stop this endless loop.
    Name(playerMakeSoundTweenName);
    Sequence();
}

void Player::OnGameStateExit() { StopTween(playerMakeSoundTweenName); }

void Player::OnDressRoomOpened()
{
    if (skinMeshChanger) skinMeshChanger->SetAboveUiRendering();
}

void Player::OnDressRoomClosed()
{
    if (skinMeshChanger) skinMeshChanger->SetUnderUiRendering();
}

void Player::Subscribe()
{
    Character::Subscribe();
    // The base class is called each time, but a second pass beyond this point would register every
    // handler twice and, for example, handle one press two times.
    if (subscribed_) return;
    subscribed_ = true;
    auto& game = *Managers::StatesManager::globalStateMachine().GetState<Game>();
    game.enter += Action::Subscriber::Member<&Player::OnGameStateEnter>(this);
    game.exit += Action::Subscriber::Member<&Player::OnGameStateExit>(this);
    if (StateMachines::UIState* dressRoom = DressRoomState()) {
        dressRoom->enter += Action::Subscriber::Member<&Player::OnDressRoomOpened>(this);
        dressRoom->exit += Action::Subscriber::Member<&Player::OnDressRoomClosed>(this);
    }
    Events::PointerDown += Event<>::Subscriber::Member<&Player::OnPointerDown>(this);
    Events::PointerUp += Event<>::Subscriber::Member<&Player::OnPointerUp>(this);
    Events::SkinSelected += Event<>::Subscriber::Member<&Player::OnSkinSelected>(this);
}

void Player::Unsubscribe()
{
    Character::Unsubscribe();
    if (!subscribed_) return;
    subscribed_ = false;
    auto& game = *Managers::StatesManager::globalStateMachine().GetState<Game>();
    game.enter -= Action::Subscriber::Member<&Player::OnGameStateEnter>(this);
    game.exit -= Action::Subscriber::Member<&Player::OnGameStateExit>(this);
    if (StateMachines::UIState* dressRoom = DressRoomState()) {
        dressRoom->enter -= Action::Subscriber::Member<&Player::OnDressRoomOpened>(this);
        dressRoom->exit -= Action::Subscriber::Member<&Player::OnDressRoomClosed>(this);
    }
    Events::PointerDown -= Event<>::Subscriber::Member<&Player::OnPointerDown>(this);
    Events::PointerUp -= Event<>::Subscriber::Member<&Player::OnPointerUp>(this);
    Events::SkinSelected -= Event<>::Subscriber::Member<&Player::OnSkinSelected>(this);
}

// --- states --------------------------------------------------------------------------------

void Player::Idle::OnEnter(StateMachines::State* previousState)
{
    Character::Idle::OnEnter(previousState);
    // Tested after the base OnEnter, which may itself have changed the state; without the
    // IsInState check a press could then act from a state already left. This calls the state's own
    // handler, so Player's InGame test does not apply.
    if (Control::isPointerDown && shouldStretchOnEnter && player()->IsInState<Player::Idle>()) OnPointerDown();
}

void Player::Idle::OnPointerDown() { player()->ChangeState<Player::Stretching>(); }

void Player::Idle::PushAwayFromObstacle(Engine::Collider& collider)
{
    // Looked up before the base call, so the event tells of a push that begins; pushes while the
    // fall-back tween exists raise nothing.
    if (!player()->GetTween(fallBackTweenName)) Events::PlayerPushedAwayFromObstacle.Call();
    Character::Idle::PushAwayFromObstacle(collider);
}

void Player::Stretching::OnEnter(StateMachines::State* previousState)
{
    Character::Stretching::OnEnter(previousState);
    Events::PlayerStretchingStarted.Call();
}

void Player::Stretching::OnExit(StateMachines::State* nextState)
{
    Character::Stretching::OnExit(nextState);
    // Raised on every way out of Stretching, a short stretch taken back included, so listeners
    // cannot take it as the start of a retraction.
    Events::PlayerStretchingFinished.Call();
}

void Player::Stretching::OnPointerUp()
{
    // The comparison is strict: with a minimum of 2.0, a stretch of exactly 2.0 is taken back and
    // 2.1 is retracted.
    if (player()->GetMovementDistance() > player()->minStretchLengthToAdvance())
        player()->ChangeState<Player::Retraction>();
    else
        player()->ChangeState<Character::Return>();
}

void Player::Stretching::OnInteraction(Engine::Collider& other)
{
    Character::Stretching::OnInteraction(other);
    // The base class handles every collider, but only those on the obstacle layer are reported as
    // hits.
    if (IsOnLayer(other, obstacleLayerName)) Events::PlayerInteractedWithObstacle.Call();
}

void Player::Retraction::OnEnter(StateMachines::State* previousState)
{
    Character::Retraction::OnEnter(previousState);
    Events::PlayerRetractionStarted.Call();
}

void Player::Retraction::OnRetractionFinished()
{
    // The base call goes first, so listeners run after any state change it makes.
    Character::Retraction::OnRetractionFinished();
    Events::PlayerRetractionFinished.Call();
}

void Player::Boost::OnEnter(StateMachines::State* previousState)
{
    Character::Boost::OnEnter(previousState);
    Events::PlayerBoostStarted.Call();
}

} // namespace Vellox::Application::Entities
