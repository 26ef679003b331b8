/*
 * Gives obstacles their answer to a hit: a white flash on their meshes and a particle burst at the
 * racer. The flash works on the renderer list gathered when the obstacle becomes active, which
 * also resets the colour.
 */
#include "game/generation/Obstacle.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PoolsManager.h"
#include "game/racers/Character.h"
#include "game/racers/CollisionParticle.h"

namespace Vellox::Application::Generation {

namespace {
// Alpha carries the strength of the flash, so 0 means none.
constexpr Entities::Color32 noFlash{255, 255, 255, 0};
}

void Obstacle::OnBecameActive()
{
    GenerationElement::OnBecameActive();
    // A pooled clone is used again and again: the list is rebuilt and the flash set to zero, so
    // nothing remains of an earlier use.
    meshRenderers.clear();
    Object().GetComponentsInChildren(meshRenderers, true);
    for (Engine::MeshRenderer* renderer : meshRenderers) SetMpBlockColor(renderer, noFlash, ColorTypes::Final);
}

void Obstacle::Preload()
{
    // The renderers' list and their property blocks, as OnBecameActive sets them on every use.
    meshRenderers.clear();
    Object().GetComponentsInChildren(meshRenderers, true);
    for (Engine::MeshRenderer* renderer : meshRenderers) SetMpBlockColor(renderer, noFlash, ColorTypes::Final);
}

void Obstacle::OnInteractWithCharacter(Entities::Character& character)
{
    PlayBlinkAnimation();
    SpawnCollisionParticle(character);
}

void Obstacle::PlayBlinkAnimation()
{
    // Full strength is set at once; the tweens below then take alpha from 150 to 0 over 0.25
    // seconds, cutting fractions, so 149.7 is written as 149.
    const Entities::Color32 flash{255, 255, 255, static_cast<std::uint8_t>(flashAlpha)};
    for (Engine::MeshRenderer* renderer : meshRenderers) SetMpBlockColor(renderer, flash, ColorTypes::Final);
    for (Engine::MeshRenderer* renderer : meshRenderers) {
        Value(flashTime, static_cast<float>(flashAlpha), 0.0f, [this, renderer](float v) {
            SetMpBlockColor(renderer, Entities::Color32{255, 255, 255, static_cast<std::uint8_t>(static_cast<int>(v))},
                            ColorTypes::Final);
        });
        Sequence();
    }
}

void Obstacle::SpawnCollisionParticle(Entities::Character& character)
{
    auto& particle = Vellox::Managers::PoolsManager::CreateElement<Entities::CollisionParticle>();
    // Without a head the character's own position serves. The offset then moves the burst along z:
    // 12 becomes 12.8.
    glm::vec3 at = character.head ? character.head->GetTransform().Position() : character.GetTransform().Position();
    at.z += particleOffsetZ;
    particle.GetTransform().SetPosition(at);
}

} // namespace Vellox::Application::Generation
