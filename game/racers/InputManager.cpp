/*
 * Plays the game for the player when autoplay is on, by sending scripted presses to the input
 * system. Each frame it either holds a press until the body is long enough or an obstacle is near,
 * or waits in Idle until it may press again. The pressed flag ties these steps together, and
 * target length and probe interval are drawn anew for each press.
 */
#include "game/racers/InputManager.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Bot.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <glm/geometric.hpp>

namespace Vellox::Application::Managers {

namespace {

using Entities::Character;
float GameTime() { return static_cast<float>(Engine::Time::TimeSinceStart()); }

} // namespace

void InputManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::Update += Event<>::Subscriber::Free(&InputManager::OnUpdate);
}

void InputManager::SetAutoplay(bool enabled)
{
    Initialize();
    autoplay = enabled;
    // OnUpdate does nothing once autoplay is off, so a press still held has to be lifted here.
    if (!enabled && pressed) Release();
}

void InputManager::Press()
{
    if (pressed) return;
    pressed = true;
    pressTime = GameTime();
    Engine::Input::ScriptedPressAtCentre();
}

void InputManager::Release()
{
    if (!pressed) return;
    pressed = false;
    Engine::Input::ScriptedRelease();
}

bool InputManager::ProbeObstacle()
{
    // Same probe as a bot's: the body's box swept 2 units ahead, at most every probe interval.
    if (GameTime() - lastProbeTime < probeInterval) return probeResult;
    // Stamped before the player check, so a failed attempt also waits out the interval.
    lastProbeTime = GameTime();
    Entities::Player* player = PlayerManager::GetPlayer();
    if (!player || !player->collider) return probeResult = false;
    static const unsigned mask = Engine::Layers::Mask({Character::obstacleLayerName});
    const glm::vec3 centre = player->GetTransform().Position() + player->collider->Center();
    // The cast takes half extents, hence the halved size.
    probeResult = Engine::Physics::BoxCast(centre, player->collider->Size() * 0.5f, glm::vec3(0.0f, 0.0f, 1.0f),
                                           Entities::Bot::probeDistance, mask, nullptr, Engine::QueryTriggers::Collide);
    return probeResult;
}

void InputManager::OnUpdate()
{
    if (!autoplay) return;
    auto& global = StatesManager::globalStateMachine();
    Entities::Player* player = PlayerManager::GetPlayer();
    if (!global.IsState<Controllers::GameStateMachine::Game>() || !player || !player->CurrentState()) {
        // A press held through the countdown is kept for the start of the race; otherwise it is
        // lifted when there is no race or no player to steer.
        if (pressed && !global.IsState<Controllers::GameStateMachine::Countdown>()) Release();
        return;
    }
    const auto& tuning = SettingsManager::application();
    if (pressed) {
        if (player->IsInState<Character::Stretching>()) {
            const float length =
                glm::distance(player->head->GetTransform().Position(), player->tail->GetTransform().Position());
            // Whichever comes first ends the stretch: with a target of 6, the press is lifted at
            // length 6 or earlier if the probe hits.
            if (length >= targetLength || ProbeObstacle()) {
                Release();
                // The random rest starts at the release, and the Idle branch below waits for it to
                // pass.
                restUntil = GameTime() + Engine::Random::Range(tuning.botStepDelayMin, tuning.botStepDelayMax);
            }
        } else if (!player->IsInState<Character::Idle>() || GameTime() - pressTime > 0.25f) {
            // A hit or a boost ended the stretch, or the press came while the racer was busy and did
            // not chain: lift the finger and decide again when idle.
            Release();
        }
        return;
    }
    if (!player->IsInState<Character::Idle>() || GameTime() < restUntil) return;
    // No stretch begins towards a blocked path; the test repeats in later frames until the way is
    // free.
    if (ProbeObstacle()) return;
    targetLength = Engine::Random::Range(tuning.botStepLengthMin, tuning.botStepLengthMax);
    probeInterval = Engine::Random::Range(tuning.botRaycastFrequencyMin, tuning.botRaycastFrequencyMax);
    Press();
}

} // namespace Vellox::Application::Managers
