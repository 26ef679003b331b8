/*
 * Drives a computer racer by adding decisions to the shared Character states: how long to rest,
 * how far to stretch and when to stop. Idle waits for a clear road and then a random delay before
 * it enters Stretching, whose Update ends the stretch through Character::Retraction. Both use
 * RaycastObstacle, which shares one cached result and one timer on the Bot. The overrides call the
 * Character version first, so its tweens and animation are in place before the bot's own step.
 */
#include "game/racers/Bot.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"

#include <glm/geometric.hpp>

namespace Vellox::Application::Entities {

namespace {

const Settings::Application& BotTuning() { return Managers::SettingsManager::application(); }
float GameTime() { return static_cast<float>(Engine::Time::TimeSinceStart()); }

} // namespace

Bot::Bot() : Character(StateMachines::HostedStates<CharacterState, Character, Bot::Idle, Bot::Stretching, Bot::Boost>()) {}

float Bot::botStepDelayMin() const { return BotTuning().botStepDelayMin; }
float Bot::botStepDelayMax() const { return BotTuning().botStepDelayMax; }
float Bot::botStepLengthMin() const { return BotTuning().botStepLengthMin; }
float Bot::botStepLengthMax() const { return BotTuning().botStepLengthMax; }
float Bot::botRaycastFrequencyMin() const { return BotTuning().botRaycastFrequencyMin; }
float Bot::botRaycastFrequencyMax() const { return BotTuning().botRaycastFrequencyMax; }

void Bot::OnCreate()
{
    Character::OnCreate();
    // This is the number of seconds between probes, not a rate; drawing it per creation gives bots
    // different intervals.
    raycastFrequency = Engine::Random::Range(botRaycastFrequencyMin(), botRaycastFrequencyMax());
}

bool Bot::CanRaycastObstacle() const { return GameTime() - lastRaycastTime >= raycastFrequency; }

// Between probes this returns the last result, so an answer can be up to raycastFrequency seconds
// old. A forced probe also restarts the timer.
bool Bot::RaycastObstacle(bool ignoreTimer)
{
    if (!ignoreTimer && !CanRaycastObstacle()) return raycastResult;
    lastRaycastTime = GameTime();
    if (!collider) return raycastResult = false;
    static const unsigned mask = Engine::Layers::Mask({obstacleLayerName});
    const glm::vec3 centre = GetTransform().Position() + collider->Center();
    raycastResult = Engine::Physics::BoxCast(centre, collider->Size() * 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), probeDistance,
                                             mask, nullptr, Engine::QueryTriggers::Collide);
    return raycastResult;
}

// --- states --------------------------------------------------------------------------------

namespace {

bool Racing()
{
    const auto& global = Managers::StatesManager::globalStateMachine();
    return global.IsState<Controllers::GameStateMachine::Game>() || global.IsState<Controllers::GameStateMachine::Finish>();
}

} // namespace

void Bot::Idle::OnEnter(StateMachines::State* previousState)
{
    Character::Idle::OnEnter(previousState);
    // Forced, because the cached result may date from before the racer moved.
    hasObstacleAhead = bot()->RaycastObstacle(true);
}

void Bot::Idle::Update()
{
    Character::Idle::Update();
    if (!Racing()) return;
    // The named delay doubles as a flag: while it is pending, no second one is queued.
    if (bot()->GetTween(stretchingTweenName)) return;
    if (hasObstacleAhead) {
        // Until the timer is due RaycastObstacle would only repeat the old result, so the racer
        // keeps waiting.
        if (!bot()->CanRaycastObstacle()) return;
        if (bot()->RaycastObstacle(false)) return;
    }
    Bot* racer = bot();
    bot()->Delay(Engine::Random::Range(bot()->botStepDelayMin(), bot()->botStepDelayMax()),
                 [racer] { racer->ChangeState<Bot::Stretching>(); });
    bot()->Name(stretchingTweenName);
    bot()->Sequence();
}

void Bot::Idle::OnExit(StateMachines::State* nextState)
{
    Character::Idle::OnExit(nextState);
    // A delay left running would pull the racer into Stretching out of a later state such as
    // Boost.
    bot()->StopTween(stretchingTweenName);
}

void Bot::Stretching::OnEnter(StateMachines::State* previousState)
{
    Character::Stretching::OnEnter(previousState);
    targetStretchLength = Engine::Random::Range(bot()->botStepLengthMin(), bot()->botStepLengthMax());
}

void Bot::Stretching::Update()
{
    Character::Stretching::Update();
    const glm::vec3 head = bot()->head->GetTransform().Position();
    const glm::vec3 tail = bot()->tail->GetTransform().Position();
    // The head moves in LateUpdate, so this measures last frame's length; the probe is skipped
    // once the length is reached.
    if (glm::distance(head, tail) >= targetStretchLength || bot()->RaycastObstacle(false))
        bot()->ChangeState<Character::Retraction>();
}

void Bot::Stretching::OnExit(StateMachines::State* nextState) { Character::Stretching::OnExit(nextState); }

void Bot::Boost::OnEnter(StateMachines::State* previousState)
{
    Character::Boost::OnEnter(previousState);
    Events::BotBoostStarted.Call(bot());
}

void Bot::Boost::OnExit(StateMachines::State* nextState) { Character::Boost::OnExit(nextState); }

} // namespace Vellox::Application::Entities
