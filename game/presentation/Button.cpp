/*
 * Turns pointer events into a button's callbacks, sprites, scale animations, colour fades and
 * content shifts. The pointer entry points check interactable, then call a gesture hook, which
 * invokes the button's own calls before its sprite and scale; press, release and click finish with
 * a shared static event unless disableStaticHandlers is set. Two flags carry the gesture: active
 * follows the pointer going down and up, while isPressed marks a press that was accepted and not
 * yet ended. Update repeats the hold for as long as active and interactable are both true.
 */
#include "game/presentation/Button.h"

#include "engine/render/Sprite.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Entities {

void Button::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("disableStaticHandlers", disableStaticHandlers);
    visitor.Field("interactable", interactable);
    visitor.Field("buttonSprites", buttonSprites);
    visitor.Field("buttonScale", buttonScale);
    visitor.Field("targetGraphic", targetGraphic);
    visitor.Color("normalColor", normalColor);
    visitor.Color("pressedColor", pressedColor);
    visitor.Field("fadeDuration", fadeDuration);
    visitor.Field("pointerClick", pointerClick.calls);
    visitor.Field("pointerUp", pointerUp.calls);
    visitor.Field("pointerDown", pointerDown.calls);
    visitor.Field("pointerMove", pointerMove.calls);
    visitor.Field("isDependentContent", isDependentContent);
    visitor.Field("contentOffset", contentOffset);
}

// --- pointer entry points -----------------------------------------------------------------

void Button::OnPointerDown(const Engine::PointerEvent&)
{
    // Set before the interactable check, so a button enabled while the finger is already down
    // starts holding at the next Update.
    active = true;
    if (!interactable) return;
    isPressed = true;
    FadeGraphicTo(pressedColor, fadeDuration);
    OnPress();
    if (!disableStaticHandlers) Events::ButtonDown.Call();
}

void Button::OnPointerUp(const Engine::PointerEvent&)
{
    // Cleared even when the button is not interactable, so a release ends the hold in either case.
    active = false;
    if (!interactable) return;
    isPressed = false;
    FadeGraphicTo(normalColor, fadeDuration);
    OnRelease();
    if (!disableStaticHandlers) Events::ButtonUp.Call();
}

void Button::OnPointerClick(const Engine::PointerEvent&)
{
    if (!interactable) return;
    OnClick();
    if (!disableStaticHandlers) Events::ButtonClicked.Call();
}

void Button::OnPointerEnter(const Engine::PointerEvent&)
{
    // Entering counts only while active is set, as when a held finger slides back in.
    if (active && interactable) OnHoverEnter();
}

void Button::OnPointerExit(const Engine::PointerEvent&)
{
    // Leaving keeps active set, which lets OnPointerEnter respond if the finger returns.
    if (!active || !interactable) return;
    isPressed = false;
    OnHoverExit();
}

void Button::OnSelect()
{
    if (interactable) OnSelected();
}

void Button::OnPointerMove(const Engine::PointerEvent&)
{
    // pointerMove thus fires for each move event, pressed or not, and also once per Update while
    // the button is held.
    if (interactable) OnHold();
}

// --- gesture hooks ------------------------------------------------------------------------

void Button::OnHoverEnter()
{
    OnPointerEnterSprites();
    OnPointerEnterScale();
}

void Button::OnHoverExit()
{
    OnPointerExitSprites();
    OnPointerExitScale();
    MoveContentBack();
}

void Button::OnPress()
{
    pointerDown.Invoke(Object().Name());
    OnPointerDownSprites();
    OnPointerDownScale();
    if (isDependentContent) {
        MoveContent(contentOffset);
        isContentMoved = true;
    }
}

void Button::OnRelease()
{
    pointerUp.Invoke(Object().Name());
    OnPointerUpSprites();
    OnPointerUpScale();
    MoveContentBack();
}

void Button::OnClick()
{
    pointerClick.Invoke(Object().Name());
    OnPointerClickSprites();
    OnPointerClickScale();
}

void Button::OnHold() { pointerMove.Invoke(Object().Name()); }

void Button::MoveContentBack()
{
    // Leaving and releasing both come here, and the flag lets only the first undo the shift. With
    // an offset of (0, -8, 0), the press moves the children down 8, sliding off moves them up 8,
    // and the later release changes nothing.
    if (!isDependentContent || !isContentMoved) return;
    MoveContent(-contentOffset);
    isContentMoved = false;
}

// --- sprites and scales -------------------------------------------------------------------

void Button::ShowSprite(const Engine::Sprite* sprite)
{
    // A sprite left unset keeps the present picture.
    if (sprite) SetSprite(sprite);
}

void Button::OnPointerEnterSprites() { ShowSprite(buttonSprites.onPointerEnter); }
void Button::OnPointerExitSprites() { ShowSprite(buttonSprites.onPointerExit); }
void Button::OnPointerDownSprites() { ShowSprite(buttonSprites.onPointerDown); }
void Button::OnPointerUpSprites() { ShowSprite(buttonSprites.onPointerUp); }
void Button::OnPointerClickSprites() { ShowSprite(buttonSprites.onPointerClick); }
void Button::OnSelectSprites() { ShowSprite(buttonSprites.onSelect); }

void Button::AnimateScale(float scale, float time)
{
    // A scale of 0 means no animation for this gesture, and one already running goes on. Otherwise
    // the old animation is stopped by name first, so that two never drive the scale together.
    if (scale == 0.0f) return;
    StopTween(scaleAnimationName);
    Scale(time, scale);
    Name(scaleAnimationName);
    Sequence();
}

void Button::OnPointerEnterScale() { AnimateScale(buttonScale.onPointerEnter_scale, buttonScale.onPointerEnter_time); }
void Button::OnPointerExitScale() { AnimateScale(buttonScale.onPointerExit_scale, buttonScale.onPointerExit_time); }
void Button::OnPointerDownScale() { AnimateScale(buttonScale.onPointerDown_scale, buttonScale.onPointerDown_time); }
void Button::OnPointerUpScale() { AnimateScale(buttonScale.onPointerUp_scale, buttonScale.onPointerUp_time); }
void Button::OnPointerClickScale() { AnimateScale(buttonScale.onPointerClick_scale, buttonScale.onPointerClick_time); }
void Button::OnSelectScale() { AnimateScale(buttonScale.onSelect_scale, buttonScale.onSelect_time); }

void Button::SetSprite(const Engine::Sprite* sprite)
{
    // Remembers the sprite as the enabled look, which OnInteractionsEnable puts back. The enable
    // and disable hooks call Node::SetSprite directly, so the disabled sprite never replaces it.
    buttonSprites.onEnabled = sprite;
    Node::SetSprite(sprite);
}

// --- interactions -------------------------------------------------------------------------

void Button::OnInteractionsEnable()
{
    if (buttonSprites.onEnabled) Node::SetSprite(buttonSprites.onEnabled);
    interactable = true;
}

void Button::OnInteractionsDisable()
{
    if (buttonSprites.onDisabled) Node::SetSprite(buttonSprites.onDisabled);
    interactable = false;
}

void Button::EnableInteractions() { SetInteractions(true); }
void Button::DisableInteractions() { SetInteractions(false); }

void Button::SetInteractions(bool value)
{
    // The hooks set the same flag themselves, so calling one directly leaves the button in the
    // same state as coming through here.
    interactable = value;
    if (value)
        OnInteractionsEnable();
    else
        OnInteractionsDisable();
}

bool Button::IsInteractable() { return interactable; }

void Button::OnFrame()
{
    if (active && interactable) OnHold();
}

// --- content, colour, life cycle ------------------------------------------------------------

void Button::MoveContent(const glm::vec3& offset)
{
    Engine::SceneObject& self = Object();
    // Only direct children are moved; deeper objects follow their parents. Interface children
    // shift by anchored position, others by local position.
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Engine::SceneObject& child = self.Child(i);
        if (auto* rect = child.GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition3D(rect->AnchoredPosition3D() + offset);
        } else {
            Engine::Transform& t = child.GetTransform();
            t.SetLocalPosition(t.LocalPosition() + offset);
        }
    }
}

void Button::FadeGraphicTo(const glm::vec4& color, float duration)
{
    // The previous fade is ended first, even when there is no graphic or the change is immediate,
    // or it would go on overwriting the new colour.
    colorTween_.Kill();
    colorTween_ = {};
    if (!targetGraphic) return;
    if (duration <= 0.0f) {
        targetGraphic->SetColor(color);
        return;
    }
    // The lambdas hold this copy, not the button, so a running fade stays with its graphic if
    // targetGraphic is changed. The graphic must live as long as the tween.
    Engine::Graphic* graphic = targetGraphic;
    colorTween_ = Engine::Tweens::To([graphic] { return graphic->Color(); },
                                     [graphic](const glm::vec4& c) { graphic->SetColor(c); }, color, duration)
                      .SetUpdate(Engine::UpdateType::Unscaled)
                      .SetTarget(TweenTarget());
}

void Button::OnCreate()
{
    Node::OnCreate();
    active = false;
}

void Button::Update() { OnFrame(); }

void Button::OnApplicationFocus(bool focused)
{
    // Losing focus may mean that no release arrives, so an accepted press is put back to rest
    // here.
    if (focused || !isPressed) return;
    FadeGraphicTo(normalColor, 0.0f);
    // The scale animation has to stop before the scale is set, or its next step would overwrite
    // the 1.
    StopTween(scaleAnimationName);
    SetScale(1.0f);
    isPressed = false;
}

} // namespace Vellox::Entities
