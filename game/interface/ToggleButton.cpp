/*
 * Keeps an on/off state and shows it through the knob's position and the background colour. Init
 * and SetOn change the state silently, while OnClick also runs the callbacks and raises a bus
 * event. Awake must come first, as it records the knob's off position from which the on position
 * is measured.
 */
#include "game/interface/ToggleButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationEvents.h"

namespace Vellox::Application::Buttons {

void ToggleButton::Fields(Engine::FieldVisitor& visitor)
{
    Button::Fields(visitor);
    visitor.Field("toggle", toggle.calls);
    visitor.Field("backgroundImage", backgroundImage);
    visitor.Field("toggleImage", toggleImage);
    visitor.Color("onColor", onColor);
    visitor.Color("offColor", offColor);
}

void ToggleButton::Awake()
{
    Button::Awake();
    if (toggleImage) {
        toggleImageTransform = toggleImage->Object().GetComponent<Engine::RectTransform>();
        toggleImageStartPos = toggleImage->GetPosition();
    }
}

void ToggleButton::OnBecameActive()
{
    Button::OnBecameActive();
    // Each activation falls back to off, so an owner with a stored state has to call Init after
    // this.
    Init(false);
}

glm::vec3 ToggleButton::KnobEndPosition() const
{
    // A knob that starts at x = 10 rests there when off and at 74 when on.
    return isOn ? toggleImageStartPos + glm::vec3(toggleOffOfset, 0.0f, 0.0f) : toggleImageStartPos;
}

void ToggleButton::ApplyColor()
{
    if (backgroundImage) backgroundImage->SetColor(isOn ? onColor : offColor);
}

void ToggleButton::Init(bool on)
{
    isOn = on;
    if (toggleImage) toggleImage->SetPosition(KnobEndPosition());
    ApplyColor();
}

void ToggleButton::SetOn(bool on)
{
    isOn = on;
    Animate();
}

void ToggleButton::Animate()
{
    ApplyColor();
    if (!toggleImage) return;
    // Ends a slide still under way, so a quick second click does not leave two moves pulling the
    // knob.
    toggleImage->StopTweens(false, false);
    toggleImage->Move(knobMoveTime, KnobEndPosition());
    toggleImage->Sequence();
}

void ToggleButton::OnClick()
{
    Button::OnClick();
    // Flipped before the callbacks run, as they read IsOn for the new state.
    isOn = !isOn;
    Animate();
    toggle.Invoke(GetName());
    if (isOn)
        Events::ToggleOnClicked.Call();
    else
        Events::ToggleOffClicked.Call();
}

} // namespace Vellox::Application::Buttons
