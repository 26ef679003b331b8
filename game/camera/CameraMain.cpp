/*
 * Moves the main camera on two levels: the rig root trails the player's tail every late update,
 * while the child node takes the offset, rotation and field of view of the current phase.
 * Subscribe ties the phase handlers to the global and interface state machines, and each handler
 * either sets a view at once or tweens to it. Reset puts the root back at the start line, and
 * PlayerCreated then lines it up with the new racer's tail. Views and damping come from the
 * application settings.
 */
#include "game/camera/CameraMain.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Sequence.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Character.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <algorithm>
#include <stdexcept>

namespace Vellox::Application::Entities {

namespace {

using Machine = Controllers::GameStateMachine;
using Managers::StatesManager;

// These names are the lookup keys in the interface state machine, so they must match the names its
// states carry.
constexpr std::string_view dressRoomStateName = "DressRoom";
constexpr std::string_view newSkinStateName = "NewSkin";

const Settings::Application& Tuning() { return Managers::SettingsManager::application(); }

// The clamp keeps a factor above 1 from overshooting the target and one below 0 from moving away
// from it.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace

const CameraMain::CameraState& CameraMain::menuCamera() const { return Tuning().menuCamera; }
const CameraMain::CameraState& CameraMain::gameCamera() const { return Tuning().gameCamera; }
const CameraMain::CameraState& CameraMain::finishCamera() const { return Tuning().finishCamera; }
const CameraMain::CameraState& CameraMain::loseCamera() const { return Tuning().loseCamera; }
const CameraMain::CameraState& CameraMain::dressRoomCamera() const { return Tuning().dressRoomCamera; }
const CameraMain::CameraState& CameraMain::newSkinCamera() const { return Tuning().newSkinCamera; }
glm::vec3 CameraMain::positionDamping() const { return Tuning().cameraPositionDamping; }

Character* CameraMain::player() const { return Managers::PlayerManager::GetPlayer(); }

void CameraMain::Fields(Engine::FieldVisitor& visitor)
{
    Vellox::Entities::Camera::Fields(visitor);
    visitor.Field("camera", camera);
}

void CameraMain::Subscribe()
{
    Vellox::Entities::Camera::Subscribe();
    SubscribeChildren();
    // The handlers below use the child without a null test, so a rig with no camera node is
    // refused here, before any of them is connected.
    if (!camera) throw std::logic_error("CameraMain on '" + Object().Name() + "' has no camera node (field 'camera')");
    // Guards only this class's own handlers. The base class and the children above are called each
    // time.
    if (subscribed_) return;
    subscribed_ = true;
    Machine& global = StatesManager::globalStateMachine();
    global.GetState<Machine::Menu>()->enter += Action::Subscriber::Member<&CameraMain::OnMenuState>(this);
    global.GetState<Machine::Countdown>()->enter += Action::Subscriber::Member<&CameraMain::OnCountdownState>(this);
    global.GetState<Machine::Finish>()->enter += Action::Subscriber::Member<&CameraMain::OnFinishState>(this);
    // A run without an interface (a bare test) has no dress room and no new skin screen.
    if (StatesManager::HasUIStateMachine()) {
        // Remembers that the interface handlers were really added, so that Unsubscribe removes
        // just what was connected.
        uiSubscribed_ = true;
        auto& ui = StatesManager::uiStateMachine();
        ui.GetUIState(dressRoomStateName).enter += Action::Subscriber::Member<&CameraMain::OnDressRoomOpened>(this);
        ui.GetUIState(dressRoomStateName).exit += Action::Subscriber::Member<&CameraMain::OnDressRoomClosed>(this);
        ui.GetUIState(newSkinStateName).enter += Action::Subscriber::Member<&CameraMain::OnNewSkinOpened>(this);
    }
    Events::Reset += Event<>::Subscriber::Member<&CameraMain::OnReset>(this);
    Events::PlayerCreated += Event<>::Subscriber::Member<&CameraMain::OnPlayerCreated>(this);
}

void CameraMain::Unsubscribe()
{
    Vellox::Entities::Camera::Unsubscribe();
    UnsubscribeChildren();
    // Without a matching Subscribe there is nothing of this class to remove, and the state
    // machines are not touched.
    if (!subscribed_) return;
    subscribed_ = false;
    Machine& global = StatesManager::globalStateMachine();
    global.GetState<Machine::Menu>()->enter -= Action::Subscriber::Member<&CameraMain::OnMenuState>(this);
    global.GetState<Machine::Countdown>()->enter -= Action::Subscriber::Member<&CameraMain::OnCountdownState>(this);
    global.GetState<Machine::Finish>()->enter -= Action::Subscriber::Member<&CameraMain::OnFinishState>(this);
    // Asks the stored flag and not HasUIStateMachine: an interface that appeared after Subscribe
    // holds none of these handlers.
    if (uiSubscribed_) {
        uiSubscribed_ = false;
        auto& ui = StatesManager::uiStateMachine();
        ui.GetUIState(dressRoomStateName).enter -= Action::Subscriber::Member<&CameraMain::OnDressRoomOpened>(this);
        ui.GetUIState(dressRoomStateName).exit -= Action::Subscriber::Member<&CameraMain::OnDressRoomClosed>(this);
        ui.GetUIState(newSkinStateName).enter -= Action::Subscriber::Member<&CameraMain::OnNewSkinOpened>(this);
    }
    Events::Reset -= Event<>::Subscriber::Member<&CameraMain::OnReset>(this);
    Events::PlayerCreated -= Event<>::Subscriber::Member<&CameraMain::OnPlayerCreated>(this);
}

// The menu view is set at once, whereas the other phases glide to theirs over the state's
// transition time.
void CameraMain::OnMenuState() { SetCameraState(menuCamera()); }
void CameraMain::OnCountdownState() { TweenCameraState(gameCamera(), Engine::Ease::InOutCubic, false); }

void CameraMain::OnFinishState()
{
    // One Finish state serves both endings, and progress picks the view: 1.0 or more gets the
    // finish camera, 0.97 the lose camera.
    const bool reached = Managers::CharactersManager::GetPlayerProgress() >= 1.0f;
    TweenCameraState(reached ? finishCamera() : loseCamera(), Engine::Ease::InOutQuad, false);
}

void CameraMain::OnDressRoomOpened() { TweenCameraState(dressRoomCamera(), Engine::Ease::Linear, false); }
// Closing the dress room glides back to the menu view, with the menu's transition time and not the
// dress room's.
void CameraMain::OnDressRoomClosed() { TweenCameraState(menuCamera(), Engine::Ease::Linear, false); }
void CameraMain::OnNewSkinOpened() { TweenCameraState(newSkinCamera(), Engine::Ease::Linear, false); }

void CameraMain::OnReset()
{
    // Tweens on the root and on the child are stopped before the root is placed, so none can drag
    // it off again. The child's view is not restored here; the phase handlers set it.
    StopTweens(false, false);
    camera->StopTweens(false, false);
    // The member starts at zero, which holds the rig still in UpdatePosition, and this copy gives
    // it the damping from the settings. Changed settings reach the follow step at the next Reset.
    currentPositionDamping = positionDamping();
    // The rig hears Reset before the generator, which lays the new road ahead of it: back to the start
    // line (where the new player's tail will stand), not at the previous finish.
    GetTransform().SetPosition(Managers::CharactersManager::GetCharacterStartPos(Tuning().playerSpawnPosition));
    SetRotation(0.0f, 0.0f, 0.0f);
}

void CameraMain::OnPlayerCreated()
{
    // Only in the menu may the rig jump to a new racer. In other phases it goes on closing the
    // distance in UpdatePosition.
    if (!StatesManager::globalStateMachine().IsState<Machine::Menu>()) return;
    Character* racer = player();
    // A racer can be there before its tail is, so both are tested; the rig then stays where Reset
    // put it.
    if (!racer || !racer->tail) return;
    GetTransform().SetPosition(racer->tail->GetTransform().Position());
    SetRotation(0.0f, 0.0f, 0.0f);
}

void CameraMain::SetCameraState(const CameraState& state)
{
    // A tween still running would overwrite the values set below on its next step.
    camera->StopTweens();
    camera->SetPosition(state.offset);
    camera->SetRotation(state.rotation);
    camera->SetField(state.fov);
}

void CameraMain::TweenCameraState(const CameraState& state, Engine::Ease ease, bool timeScaleDependent)
{
    TweenCameraState(state, state.transitionTime, ease, timeScaleDependent);
}

void CameraMain::TweenCameraState(const CameraState& state, float time, Engine::Ease ease, bool timeScaleDependent)
{
    // The new view replaces a transition still under way; otherwise two sets of tweens would drive
    // the same offset, rotation and field of view.
    camera->StopTweens();
    // Unscaled tweens keep their pace when the game's time scale changes. The phase handlers in
    // this class all pass false and so get this kind.
    const auto update = timeScaleDependent ? Engine::UpdateType::Scaled : Engine::UpdateType::Unscaled;
    camera->Move(time, state.offset).SetEase(ease);
    camera->Sequence().SetUpdate(update);
    camera->Rotate(time, state.rotation, true).SetEase(ease);
    camera->Sequence().SetUpdate(update);
    camera->Field(time, state.fov).SetEase(ease);
    camera->Sequence().SetUpdate(update);
}

void CameraMain::LateUpdate()
{
    Vellox::Entities::Camera::LateUpdate();
    UpdatePosition();
}

void CameraMain::UpdatePosition()
{
    Character* racer = player();
    if (!racer || !racer->tail) return;
    const glm::vec3 target = racer->tail->GetTransform().Position();
    const glm::vec3 current = GetTransform().Position();
    // Each factor is the share of the remaining distance covered per call. With 0.1 and a target
    // 10 units away, the axis moves 1 unit, then 0.9, then 0.81. A factor of 0 freezes the axis
    // and 1 locks it to the tail.
    const glm::vec3 d = currentPositionDamping;
    GetTransform().SetPosition(
        glm::vec3(Lerp(current.x, target.x, d.x), Lerp(current.y, target.y, d.y), Lerp(current.z, target.z, d.z)));
}

} // namespace Vellox::Application::Entities
