/*
 * Gives a racer that is only looked at its poses: a win pose on entering Finished and a sad one
 * when the skin is rejected. Finished is the one state it supplies itself, and the texture is held
 * at its plain tiling.
 */
#include "game/racers/PreviewCharacter.h"

#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Random.h"
#include "game/core/ApplicationEvents.h"
#include "game/racers/SkinMeshChanger.h"

#include <string>

namespace Vellox::Application::Entities {

PreviewCharacter::PreviewCharacter()
    : Character(StateMachines::HostedStates<CharacterState, Character, PreviewCharacter::Finished>())
{
}

void PreviewCharacter::Finished::OnEnter(StateMachines::State* previousState)
{
    Character::Finished::OnEnter(previousState);
    Character* racer = host;
    racer->SetAnimatorState(animatorStateFinished);
    // Drawn once and kept, so that both animator layers below fade to the same pose; separate
    // draws could mix two.
    const std::string pose = "Win" + std::to_string(Engine::Random::Range(1, 3));
    if (racer->animator) {
        racer->animator->CrossFadeInFixedTime(pose, poseFadeTime, 0);
        racer->animator->CrossFadeInFixedTime(pose, poseFadeTime, 1);
    }
}

void PreviewCharacter::UpdateTiling()
{
    if (!skinMeshChanger || !skinMeshChanger->currentSkin) return;
    // The first pair is the scale and the second the offset, so the texture is drawn once over the
    // body, unshifted.
    bodyBlock.SetVector(Engine::ShaderProperty::BaseMapST, glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    if (skinMeshChanger->middleRenderer) skinMeshChanger->middleRenderer->SetPropertyBlock(bodyBlock);
}

void PreviewCharacter::Subscribe()
{
    Character::Subscribe();
    // Guards against registering twice, which would run the rejection handler twice per event.
    if (subscribed_) return;
    subscribed_ = true;
    Events::SkinRejected += Event<>::Subscriber::Member<&PreviewCharacter::OnSkinRejected>(this);
}

void PreviewCharacter::Unsubscribe()
{
    Character::Unsubscribe();
    if (!subscribed_) return;
    subscribed_ = false;
    Events::SkinRejected -= Event<>::Subscriber::Member<&PreviewCharacter::OnSkinRejected>(this);
}

void PreviewCharacter::OnSkinRejected()
{
    // The pose is played directly on both layers, without a change of state.
    if (!animator) return;
    animator->CrossFadeInFixedTime("Fail", poseFadeTime, 0);
    animator->CrossFadeInFixedTime("Fail", poseFadeTime, 1);
}

} // namespace Vellox::Application::Entities
