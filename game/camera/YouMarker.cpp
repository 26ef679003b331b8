/*
 * Decides every late update whether the player's badge shows, then places it above the racer's
 * head. LateUpdate gathers the phase, race time and first movement, and IsWanted turns them into a
 * yes or no without touching any state.
 */
#include "game/camera/YouMarker.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <cmath>
#include <numbers>

namespace Vellox::Application::Entities {

namespace {
using Machine = Controllers::GameStateMachine;
using Managers::StatesManager;
} // namespace

bool YouMarker::IsWanted(bool menuScreen, bool countdown, bool racing, float raceTime, bool moved)
{
    // An unmoved player still has the badge at 1.4 s of racing and loses it at 1.5 s.
    if (racing) return raceTime < raceShowTime && !moved;
    return menuScreen || countdown;
}

void YouMarker::Fields(Engine::FieldVisitor& visitor)
{
    visitor.Field("height", height);
    visitor.Field("size", size);
}

void YouMarker::Awake()
{
    sprite_ = Object().GetComponent<Engine::SpriteRenderer>();
    if (sprite_) sprite_->SetSize(size);
}

void YouMarker::LateUpdate()
{
    Character* player = Managers::PlayerManager::GetPlayer();
    Machine& global = StatesManager::globalStateMachine();
    const bool racing = global.IsState<Machine::Game>();
    if (racing) {
        raceTime_ += Engine::Time::DeltaTime();
        // Stays set for the rest of the race, so a racer that returns to Idle does not bring the
        // badge back.
        if (player && !player->IsInState<Character::Idle>()) moved_ = true;
    } else {
        // Clearing both outside the race gives the next one a fresh count.
        raceTime_ = 0.0f;
        moved_ = false;
    }
    // The dress room, settings and result pages have the screen to themselves.
    const bool menuScreen =
        global.IsState<Machine::Menu>() &&
        (!StatesManager::HasUIStateMachine() || StatesManager::uiStateMachine().CurrentScreenName() == menuScreenName);
    shown_ = player && player->head && IsWanted(menuScreen, global.IsState<Machine::Countdown>(), racing, raceTime_, moved_);
    // Only the sprite is switched, so LateUpdate goes on running and can show the badge again.
    if (sprite_) sprite_->SetEnabled(shown_);
    if (!shown_) return;
    const float phase =
        static_cast<float>(std::fmod(Engine::Time::UnscaledTime(), static_cast<double>(bobPeriod))) / bobPeriod;
    // Rises from 0 to bobHeight and back in each period: at 0.45 s of 0.9 the phase is 0.5, the
    // cosine -1 and the bob 0.12. Both ends give 0, so the wrap shows no jump.
    const float bob = bobHeight * 0.5f * (1.0f - std::cos(phase * 2.0f * std::numbers::pi_v<float>));
    GetTransform().SetPosition(player->head->GetTransform().Position() + glm::vec3(0.0f, height + bob, 0.0f));
}

} // namespace Vellox::Application::Entities
