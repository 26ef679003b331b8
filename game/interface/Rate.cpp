/*
 * Runs the rating popup: showing it starts a countdown and a hint animation, tapping a star swaps
 * the hint for the rate button, and the rate button closes the popup. starsCount carries the
 * choice between the two clicks and is zero until a star is tapped.
 */
#include "game/interface/Rate.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/interface/InterfaceAds.h"
#include "game/interface/RateCloseButton.h"
#include "game/interface/RateStarButton.h"
#include "game/interface/SkeletonAnimator.h"

namespace Vellox::Application::Popups {

void Rate::Fields(Engine::FieldVisitor& visitor)
{
    Popup::Fields(visitor);
    visitor.Field("counter", counter);
    visitor.Field("rateButton", rateButton);
    visitor.Field("skeleton", skeleton);
    visitor.Field("closeButton", closeButton);
    visitor.Field("starsButtons", starsButtons);
}

void Rate::Subscribe()
{
    Popup::Subscribe();
    SubscribeChildren();
}

void Rate::Unsubscribe()
{
    Popup::Unsubscribe();
    UnsubscribeChildren();
}

// Skips the base start-showing step: no PopupStartShowing and no lock; the close button's own
// waiting time takes its place.
void Rate::OnStartShowing()
{
    CollectInteractableButtons();
    starsCount = 0;
    if (counter) {
        counter->SetProgress(0.0f);
        counter->Progress(screenCloseDelay, 1.0f);
        // Unlocks the close button, locked just below, when the 4 s progress ends.
        counter->Finish([this] {
            if (closeButton) closeButton->SetButtonActivation(true);
        });
        counter->Sequence();
    }
    if (closeButton) closeButton->SetButtonActivation(false);
    if (rateButton) rateButton->Deactivate();
    if (skeleton) {
        skeleton->Reset();
        skeleton->SetFade(1.0f);
        skeleton->StartAnimation(pressAnimationName, true);
    }
}

void Rate::OnStarsButtonClicked(int index)
{
    starsCount = index;
    for (std::size_t i = 0; i < starsButtons.size(); ++i) {
        if (!starsButtons[i]) continue;
        // Stops a running flash, whose delayed callback would otherwise draw the inactive sprite
        // over the choice.
        starsButtons[i]->StopTweens(false, false);
        // The loop counts from 0 and the stars from 1: for a choice of 4, i = 0 to 3 light up and
        // i = 4 does not.
        starsButtons[i]->SetButtonActivation(static_cast<int>(i) < starsCount);
    }
    if (rateButton) rateButton->Activate();
    if (skeleton) {
        skeleton->StopAnimations();
        skeleton->Fade(hintFadeTime, 0.0f);
        skeleton->Sequence();
    }
}

void Rate::OnRateUsButtonClicked()
{
    Events::RateButtonClicked.Call();
    // Without a chosen star the click is still announced, but the popup stays open.
    if (starsCount == 0) return;
    if (starsCount >= storeStarsMin) Interface::InterfaceAds::OpenStore();
    Hide();
}

void Rate::OnBackButtonClicked() { Hide(); }

} // namespace Vellox::Application::Popups
