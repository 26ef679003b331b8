/*
 * Draws one star of the rating and flashes it when the hint's skeleton event arrives.
 * SetButtonActivation sets the lasting state; the flash changes the sprite alone and leaves
 * isActive as it was.
 */
#include "game/interface/RateStarButton.h"

#include "engine/render/Sprite.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Buttons {

void RateStarButton::Fields(Engine::FieldVisitor& visitor)
{
    Button::Fields(visitor);
    visitor.Field("activeSprite", activeSprite);
    visitor.Field("inactiveSprite", inactiveSprite);
}

void RateStarButton::OnBecameActive()
{
    Button::OnBecameActive();
    SetScale(1.0f);
    SetButtonActivation(false);
}

void RateStarButton::Subscribe()
{
    Button::Subscribe();
    if (subscribed_) return;
    Vellox::Events::SkeletonEvent.Add<&RateStarButton::OnSkeletonEvent>(this);
    subscribed_ = true;
}

void RateStarButton::Unsubscribe()
{
    Button::Unsubscribe();
    if (!subscribed_) return;
    Vellox::Events::SkeletonEvent.Remove<&RateStarButton::OnSkeletonEvent>(this);
    subscribed_ = false;
}

void RateStarButton::SetButtonActivation(bool active)
{
    isActive = active;
    // With no sprite for the new state the old picture stays, though isActive has changed.
    if (const Engine::Sprite* sprite = active ? activeSprite : inactiveSprite) SetSprite(sprite);
}

void RateStarButton::OnSkeletonEvent(std::string_view eventName)
{
    if (eventName != pressEventName || !Object().ActiveInHierarchy()) return;
    if (activeSprite) SetSprite(activeSprite);
    Delay(flashTime, [this] {
        // Goes back to the inactive sprite without asking isActive, which is why Rate stops the
        // tweens before it sets a choice.
        if (inactiveSprite) SetSprite(inactiveSprite);
    });
    Sequence();
}

void RateStarButton::OnPress()
{
    Button::OnPress();
    // Ends a flash under way, so its callback cannot redraw the star after the press.
    StopTweens(false, false);
}

} // namespace Vellox::Application::Buttons
