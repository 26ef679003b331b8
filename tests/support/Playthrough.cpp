/*
 * Plays the game as a person would: it looks up pages among the live presentations, taps through
 * scripted input and steps the harness until the game responds. Press() waits on CanPress() and
 * then uses Tap(); PlayRace(), Continue() and AnswerPopup() are built from these, and
 * PlayAndContinue() chains a race with the way back to the menu. Waits are given in game seconds
 * and turned into frames, so they do not depend on the machine's speed. Most steps report a
 * timeout by their return value, while a missing button or rectangle throws.
 */
#include "tests/support/Playthrough.h"

#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TypeNames.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/LevelPanel.h"
#include "game/presentation/ApplicationPopup.h"
#include "game/presentation/Button.h"
#include "game/presentation/Presentation.h"
#include "game/presentation/Text.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Control.h"
#include "game/racers/InputManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "game/racers/RaceSession.h"
#include "game/racers/SkinMeshChanger.h"
#include "game/progression/CharacterSkin.h"

#include <cstdio>
#include <typeindex>

namespace TestSupport {

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::StatesManager;

// Must equal the step GameHarness uses, or the seconds given here would no longer match game time.
constexpr float kFrame = 1.0f / 60.0f;

// A player object alone is not enough; it must also have entered a state.
bool PlayerManagerReady()
{
    const auto* player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    return player && player->CurrentState();
}

// Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number is not cut down:
// 0.6 s gives about 36, then 36.5, then 36 frames.
int FramesOf(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

Vellox::Entities::Button* ButtonOn(const Engine::SceneObject& object)
{
    return object.GetComponent<Vellox::Entities::Button>();
}

} // namespace

void Playthrough::Seconds(float seconds) { game_.Frames(FramesOf(seconds)); }

bool Playthrough::WaitFor(const std::function<bool()>& done, float seconds)
{
    return game_.RunUntil(done, FramesOf(seconds));
}

std::string Playthrough::Screen() { return std::string(StatesManager::uiStateMachine().CurrentScreenName()); }

std::string Playthrough::GlobalState() { return std::string(StatesManager::globalStateMachine().CurrentStateName()); }

// Returns the short type name of the first created popup, or an empty string when there is none;
// callers use the empty string as the test for no popup.
std::string Playthrough::ShownPopup()
{
    for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* popup = dynamic_cast<Vellox::Popups::Popup*>(entity); popup && popup->IsCreated())
            return Vellox::TypeNames::ShortName(std::type_index(typeid(*popup)));
    return {};
}

// Aims at the middle of the rectangle, the average of two opposite corners: (100, 200) and (300,
// 260) give (200, 230). Press and release each get a frame of their own, so the game sees the
// finger down before it sees it lifted.
void Playthrough::Tap(const Engine::SceneObject& object)
{
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) throw std::runtime_error("'" + object.Name() + "' has no rectangle to tap on");
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    Engine::Input::ScriptedPress((corners[0] + corners[2]) * 0.5f);
    game_.Frames(1);
    Engine::Input::ScriptedRelease();
    game_.Frames(1);
}

// Throws when the name is absent or carries no Button, so a misspelt name fails at once instead of
// looking like a button that is not ready yet.
Engine::SceneObject& Playthrough::ButtonOf(Vellox::Presentations::Presentation& presentation, std::string_view name)
{
    Engine::SceneObject* object = presentation.Object().FindDescendant(name);
    if (!object || !ButtonOn(*object))
        throw std::runtime_error("no button '" + std::string(name) + "' in " + presentation.Object().Name());
    return *object;
}

// False means the button exists but cannot be used at the moment: its page is not created or is
// locked, or the button is inactive or not interactable.
bool Playthrough::CanPress(Vellox::Presentations::Presentation& presentation, std::string_view name)
{
    Engine::SceneObject& object = ButtonOf(presentation, name);
    return presentation.IsCreated() && !presentation.IsContentLocked() && object.ActiveInHierarchy() &&
           ButtonOn(object)->IsInteractable();
}

// Returns false without tapping if the button does not become usable in time. True says only that
// the tap was made, so callers wait for its effect themselves.
bool Playthrough::Press(Vellox::Presentations::Presentation& presentation, std::string_view name, float seconds)
{
    if (!WaitFor([&] { return CanPress(presentation, name); }, seconds)) return false;
    Tap(ButtonOf(presentation, name));
    return true;
}

void Playthrough::TapScreen()
{
    Engine::Input::ScriptedPressAtCentre();
    game_.Frames(1);
    Engine::Input::ScriptedRelease();
    game_.Frames(1);
}

// Allows the boot its default 600 frames (10 s) and the menu another 5 s. After half a second more
// the menu is tested again, so one that was ready only for a moment does not pass.
bool Playthrough::Start()
{
    if (!game_.Boot() || !WaitFor(MenuReady, 5.0f)) return false;
    Seconds(0.5f);
    return MenuReady();
}

bool Playthrough::MenuReady()
{
    // The same test the autoplayed session makes before it taps: the menu, the player in its lane, and
    // nothing (the black fade, a page still hiding) over the middle of the screen.
    return Vellox::Application::Entities::RaceSession::MenuReady() && PlayerManagerReady();
}

// Each stage writes its failure text into stoppedAt before it waits, so an early return already
// says where the race got stuck. Progress and the player's description are also filled in for a
// race that ran out of time; place and finishScreen only for a finished one.
Playthrough::Race Playthrough::PlayRace(Finger finger, float maxSeconds)
{
    using Vellox::Application::Managers::CharactersManager;
    using Vellox::Application::Managers::InputManager;
    using Vellox::Application::Managers::LevelsManager;
    Race race;
    auto& global = StatesManager::globalStateMachine();
    // Set on every call, so a manual race turns off the autoplay an earlier one left on.
    InputManager::SetAutoplay(finger == Finger::Autoplay);
    // From the menu a tap starts the countdown; a race already started is played on from where it is.
    if (!global.IsState<GameStateMachine::Countdown>() && !global.IsState<GameStateMachine::Game>()) {
        race.stoppedAt = "menu not ready";
        if (!WaitFor(MenuReady, 5.0f)) return race;
        TapScreen();
        race.stoppedAt = "no countdown";
        if (!WaitFor([&] { return global.IsState<GameStateMachine::Countdown>(); }, 1.0f)) return race;
    }
    // Read once the countdown or the race is under way, so the label belongs to the race being
    // played.
    race.levelLabel = LevelLabel();
    race.stoppedAt = "no race";
    if (!WaitFor([&] { return global.IsState<GameStateMachine::Game>(); }, 10.0f)) return race;
    race.level = LevelsManager::GetCurrentLevel();
    race.racers = static_cast<int>(CharactersManager::GetCharacters().size());
    if (finger == Finger::Autoplay) {
        race.finished = WaitFor([&] { return global.IsState<GameStateMachine::Finish>(); }, maxSeconds);
    } else {
        // Holds 0.6 s, rests 1.4 s, over and over.
        const int period = FramesOf(2.0f), hold = FramesOf(0.6f);
        // With 60 frames to the second, period is 120 and hold is 36: the finger goes down at
        // frames 0, 120, 240 and up at 36, 156, 276.
        for (int frame = 0; frame < FramesOf(maxSeconds) && !global.IsState<GameStateMachine::Finish>(); ++frame) {
            if (frame % period == 0) Engine::Input::ScriptedPressAtCentre();
            if (frame % period == hold) Engine::Input::ScriptedRelease();
            game_.Frames(1);
        }
        // The race can end in mid-hold, for example at frame 130, so the finger is lifted here and
        // does not stay down on the result page.
        Engine::Input::ScriptedRelease();
        race.finished = global.IsState<GameStateMachine::Finish>();
    }
    race.progress = CharactersManager::GetPlayerProgress();
    race.stoppedAt = race.finished ? "" : "no finish";
    if (const auto* player = Vellox::Application::Managers::PlayerManager::GetPlayer()) {
        char text[160];
        // The buffer size bounds the text; a longer description would be cut, not overrun.
        std::snprintf(text, sizeof text, "%s, head z %.2f, tail z %.2f, finger %s",
                      std::string(player->stateMachine->CurrentStateName()).c_str(),
                      player->head->GetTransform().Position().z, player->tail->GetTransform().Position().z,
                      InputManager::IsPressed() ? "down" : "up");
        race.player = text;
    }
    if (!race.finished) return race;
    race.place = CharactersManager::GetPlayerPosition();
    race.finishScreen = Screen();
    return race;
}

// Works only from the "Complete" or "Lose" page and returns false on other screens. True means the
// menu became ready again after the action button was pressed.
bool Playthrough::Continue()
{
    const std::string screen = Screen();
    Vellox::Presentations::Presentation* page = nullptr;
    // Screen() gives only a name, so the page object is found by comparing it with the short type
    // name of each created presentation.
    for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* p = dynamic_cast<Vellox::Presentations::Presentation*>(entity);
            p && p->IsCreated() && Vellox::TypeNames::ShortName(std::type_index(typeid(*p))) == screen)
            page = p;
    if (!page || (screen != "Complete" && screen != "Lose")) return false;
    // The rating popup after the promoted level waits over the result; close it like a player.
    if (WaitFor([] { return !ShownPopup().empty(); }, 0.5f) && !AnswerPopup()) return false;
    if (!Press(*page, "ActionButton")) return false;
    return WaitFor(MenuReady, 10.0f);
}

// Returns false if no popup appears within the given time, if a close button does not become
// usable, or if a popup is still shown 2 s after the presses.
bool Playthrough::AnswerPopup(float seconds)
{
    if (!WaitFor([] { return !ShownPopup().empty(); }, seconds)) return false;
    for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* popup = dynamic_cast<Vellox::Popups::Popup*>(entity); popup && popup->IsCreated())
            if (!Press(*popup, "CloseButton", 6.0f)) return false;
    return WaitFor([] { return ShownPopup().empty(); }, 2.0f);
}

// A finished race whose result page could not be left comes back with finished set to false, so
// callers need to check only that one flag.
Playthrough::Race Playthrough::PlayAndContinue(Finger finger)
{
    Race race = PlayRace(finger);
    if (!race.finished) return race;
    // The new skin screen, when the race completed a skin, comes 1 s after the finish.
    Seconds(1.2f);
    // Returns with finished still true and the new skin page open; dealing with that page is left
    // to the caller.
    if (Screen() == "NewSkin") return race;
    if (!Continue()) race.finished = false;
    return race;
}

std::string Playthrough::LevelLabel() { return Find<Vellox::Application::Panels::LevelPanel>().levelText->GetValue(); }

// An empty string stands for no player, no skin changer or no current skin, so it can be called
// before a player exists.
std::string Playthrough::WornSkin()
{
    auto* player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    if (!player || !player->skinMeshChanger || !player->skinMeshChanger->currentSkin) return {};
    return player->skinMeshChanger->currentSkin->skinName;
}

// Reads the mesh from the middle renderer, so a test can compare what is drawn with the skin name
// WornSkin() reports. Empty when a link on the way is null.
std::string Playthrough::WornMesh()
{
    auto* player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    if (!player || !player->skinMeshChanger || !player->skinMeshChanger->middleRenderer) return {};
    const Engine::Mesh* mesh = player->skinMeshChanger->middleRenderer->SharedMesh();
    return mesh ? mesh->Name() : std::string();
}

} // namespace TestSupport
