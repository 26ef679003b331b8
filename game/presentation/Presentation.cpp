/*
 * Runs the show and hide cycle that screens, popups and panels share. Show and Hide call the start
 * step, wait out the animation time on a sequence of their own, then call the finish step and the
 * caller's action. Derived classes change the steps, not the timing.
 */
#include "game/presentation/Presentation.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/Button.h"

namespace Vellox::Presentations {

void Presentation::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("shouldLockContentOnStartShowing", shouldLockContentOnStartShowing);
    visitor.Field("orderInParent", orderInParent);
    visitor.Field("showingAnimationTime", showingAnimationTime);
    visitor.Field("hidingAnimationTime", hidingAnimationTime);
}

void Presentation::Show(Action action)
{
    if (isCreated) {
        if (action) action();
        return;
    }
    Create(true);
    OnStartShowing();
    if (showingAnimationTime > 0.0f) {
        // A sequence of its own, apart from the one the tween builders append to, so animations
        // built in OnStartShowing do not delay the finish step.
        showingTween = CreateSequence();
        showingTween.AppendInterval(showingAnimationTime).AppendCallback([this, action = std::move(action)] {
            // Cleared before the finish step, so a Hide called from there or from the action does
            // not try to destroy the sequence that is running this callback.
            showingTween = {};
            OnFinishShowing();
            if (action) action();
        });
        ApplyLayerUpdate(showingTween);
        return;
    }
    OnFinishShowing();
    if (action) action();
}

void Presentation::Hide(Action action)
{
    if (!isCreated) return;
    // Cancels the pending end of the show without completing it; the action given to that Show is
    // dropped.
    if (showingTween) DestroySequence(showingTween, false);
    showingTween = {};
    OnStartHiding();
    if (hidingAnimationTime > 0.0f) {
        Engine::Sequence hiding = CreateSequence();
        hiding.AppendInterval(hidingAnimationTime).AppendCallback([this, action = std::move(action)] {
            OnFinishHiding();
            if (action) action();
        });
        ApplyLayerUpdate(hiding);
        return;
    }
    // With no animation time both steps and the action run inside this call.
    OnFinishHiding();
    if (action) action();
}

void Presentation::InstantShow()
{
    if (isCreated) return;
    Create(true);
    OnStartShowing();
    OnFinishShowing();
}

void Presentation::InstantHide()
{
    if (!isCreated) return;
    // A show still pending would otherwise finish on a hidden presentation.
    if (showingTween) DestroySequence(showingTween, false);
    showingTween = {};
    OnStartHiding();
    OnFinishHiding();
}

void Presentation::Toggle(Action action)
{
    if (isCreated)
        Hide(std::move(action));
    else
        Show(std::move(action));
}

void Presentation::OnStartShowing()
{
    // Has to come before the lock, which reaches only the buttons in this list.
    CollectInteractableButtons();
    if (shouldLockContentOnStartShowing && !contentLocked) LockContent();
}

void Presentation::OnFinishShowing()
{
    if (contentLocked) UnlockContent();
}

void Presentation::OnStartHiding()
{
    if (!contentLocked) LockContent();
}

void Presentation::OnFinishHiding()
{
    UnlockContent();
    Destroy();
}

void Presentation::LockContent()
{
    contentLocked = true;
    for (Entities::Button* button : _interactableButtons) button->DisableInteractions();
}

void Presentation::UnlockContent()
{
    contentLocked = false;
    for (Entities::Button* button : _interactableButtons) button->EnableInteractions();
}

bool Presentation::IsContentLocked() { return contentLocked; }

void Presentation::CollectInteractableButtons()
{
    // Rebuilt at each show, so buttons added since the last one are included.
    _interactableButtons.clear();
    Object().GetComponentsInChildren(_interactableButtons, true);
}

void Presentation::ClearInteractableButtons() { _interactableButtons.clear(); }

} // namespace Vellox::Presentations
