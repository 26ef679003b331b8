/*
 * Keeps the close button's interaction, scale and colour in step through one switch,
 * SetButtonActivation.
 */
#include "game/interface/RateCloseButton.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Application::Buttons {

void RateCloseButton::Fields(Engine::FieldVisitor& visitor)
{
    Button::Fields(visitor);
    visitor.Field("background", background);
    visitor.Color("activeColor", activeColor);
    visitor.Color("inactiveColor", inactiveColor);
}

void RateCloseButton::OnBecameActive()
{
    Button::OnBecameActive();
    // Each activation starts locked, until Rate's counter unlocks it.
    SetButtonActivation(false);
}

void RateCloseButton::SetButtonActivation(bool active)
{
    if (active)
        EnableInteractions();
    else
        DisableInteractions();
    // Interaction is already switched here, so a button without a background still locks and
    // unlocks.
    if (!background) return;
    background->SetScale(active ? 1.0f : inactiveScale);
    background->SetColor(active ? activeColor : inactiveColor);
}

} // namespace Vellox::Application::Buttons
