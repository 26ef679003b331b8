/*
 * Runs a coin's life as tweens. OnCreate restores its look, scale and collider and starts the
 * endless spin; StartWave, called by CoinsManager, waits and then starts the bounce. The first
 * Character to touch the coin switches the collider off, starts the collection animation and
 * raises the player or bot event. The animation ends by destroying the coin.
 */
#include "game/generation/Coin.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Easing.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"

#include <glm/gtx/compatibility.hpp>

namespace Vellox::Application::Generation {

namespace {

Entities::Color32 ToColor32(const glm::vec4& c)
{
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5, then 128. The clamp keeps the result
    // within a byte, with 1.0 giving 255.
    auto channel = [](float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace

void Coin::Fields(Engine::FieldVisitor& v)
{
    GenerationElement::Fields(v);
    v.Field("mesh", mesh);
}

float Coin::delayBetweenWaves() { return Managers::SettingsManager::application().delayBetweenWaves; }
float Coin::coinAnimationTime() { return Managers::SettingsManager::application().coinAnimationTime; }
float Coin::coinJumpHeight() { return Managers::SettingsManager::application().coinJumpHeight; }

void Coin::Awake()
{
    GenerationElement::Awake();
    collider = Object().GetComponent<Engine::Collider>();
}

void Coin::OnCreate()
{
    GenerationElement::OnCreate();
    if (mesh) mesh->SetMpBlockColor(Entities::Color32{255, 255, 255, 0}, ColorTypes::Final);
    // OnTriggerEnter switched it off when the coin was last collected; a reused coin could not be
    // touched without this.
    if (collider) collider->SetEnabled(true);
    SetScale(1.0f);
    StartRotation();
}

void Coin::Preload()
{
    // The mesh's property block, with the colour OnCreate gives it on every use.
    if (mesh) mesh->SetMpBlockColor(Entities::Color32{255, 255, 255, 0}, ColorTypes::Final);
}

void Coin::StartRotation()
{
    RotateBy(3.0f, glm::vec3(0.0f, 360.0f, 0.0f));
    Loops(-1, Engine::LoopType::Incremental);
    Sequence();
}

void Coin::StartWave(float delay)
{
    // Drops an earlier wait that is still pending, so that one coin does not start two bounces.
    StopTween(waveTweenName, false);
    Delay(delay + 0.5f, [this] { StartBounce(); });
    Name(waveTweenName);
    Sequence();
}

void Coin::StartBounce()
{
    const float half = coinAnimationTime() * 0.5f;
    const float height = coinJumpHeight();
    // The two moves cancel out, so each loop ends at the starting height. With an animation time
    // of 0.6, the coin rises for 0.3 seconds, falls for 0.3 and then rests for delayBetweenWaves.
    MoveBy(half, glm::vec3(0.0f, height, 0.0f)).SetEase(Engine::Ease::InOutQuad);
    MoveBy(half, glm::vec3(0.0f, -height, 0.0f)).SetEase(Engine::Ease::InOutQuad);
    Delay(delayBetweenWaves());
    Loops(-1, Engine::LoopType::Restart);
    Sequence();
}

void Coin::OnTriggerEnter(Engine::Collider& other)
{
    auto* character = other.Object().GetComponent<Entities::Character>();
    if (!character) return;
    // Comes first so that another racer cannot collect the coin while its animation is still
    // playing.
    if (collider) collider->SetEnabled(false);
    CollectAnimation();
    if (dynamic_cast<Entities::Player*>(character))
        Events::PlayerCoinCollected.Call();
    else
        Events::BotCoinCollected.Call(character);
}

void Coin::CollectAnimation()
{
    // The spin and bounce would otherwise keep changing the rotation and position that the steps
    // below animate.
    StopTweens(false, false);
    glm::vec3 euler = GetTransform().LocalEulerAngles();
    euler.y = 0.0f;
    GetTransform().SetLocalEulerAngles(euler);

    const glm::vec3 position = GetPosition();
    Move(0.3f, glm::vec3(position.x, 1.0f, position.z)).SetEase(Engine::Ease::InQuad);
    // Follows the 0.3 second move, so the coin is destroyed about 0.8 seconds after the touch.
    Delay(0.5f, [this] { Destroy(); });
    Sequence();

    if (mesh) {
        // Full alpha at once; it holds for 0.25 seconds and then fades to 0 over 0.05, ending
        // together with the move.
        mesh->SetMpBlockColor(Entities::Color32{255, 255, 255, 255}, ColorTypes::Final);
        Entities::Entity* flash = mesh;
        mesh->Delay(0.25f);
        mesh->Value(0.05f, 0.0f, 1.0f,
                    [flash](float t) {
                        flash->SetMpBlockColor(ToColor32(glm::mix(whiteColor, regularColor, t)), ColorTypes::Final);
                    })
            .SetEase(Engine::Ease::OutCubic);
        mesh->Sequence();
    }

    RotateBy(0.3f, glm::vec3(0.0f, 720.0f, 0.0f));
    Sequence();
}

} // namespace Vellox::Application::Generation
