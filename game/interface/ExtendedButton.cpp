/*
 * Animates a button around a stored resting position: a pop-in by scale and a sideways shake.
 * Awake records the position, and activation and each shake return to it, so after moving the
 * button for good ResetDefaultPosition must be called again.
 */
#include "game/interface/ExtendedButton.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"

namespace Vellox::Application::Buttons {

void ExtendedButton::Fields(Engine::FieldVisitor& visitor)
{
    Button::Fields(visitor);
    visitor.Field("isAutoSetScaleToZero", isAutoSetScaleToZero);
}

void ExtendedButton::Awake()
{
    Button::Awake();
    ResetDefaultPosition();
}

void ExtendedButton::ResetDefaultPosition() { defaultPosition = GetPosition(); }

void ExtendedButton::OnBecameActive()
{
    Button::OnBecameActive();
    // At zero scale the button stays invisible until something such as AnimateShow scales it up.
    SetScale(isAutoSetScaleToZero ? 0.0f : 1.0f);
    SetPosition(defaultPosition);
}

void ExtendedButton::AnimateShow()
{
    Scale(showTime, 1.0f).SetEase(Engine::Ease::OutBack);
    Finish([this] { AnimateIdle(); });
    Sequence();
}

void ExtendedButton::Shake()
{
    Events::ButtonShaked.Call();
    // Stopping a running shake and returning to rest first keeps interrupted shakes from adding up
    // their offsets.
    StopTween(shakeTweenName);
    SetPosition(defaultPosition);
    for (const float dx : {-15.0f, 30.0f, -20.0f, 5.0f})
        MoveBy(shakeStepTime, dx, 0.0f, 0.0f).SetEase(Engine::Ease::InCubic);
    Name(shakeTweenName);
    Sequence();
}

} // namespace Vellox::Application::Buttons
