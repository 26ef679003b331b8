/*
 * Runs the skin offer, where claiming goes through a rewarded video and refusing is held back by a
 * timer. Both answers fire their events, deactivate both buttons so that the page takes a single
 * answer, and end in FinishScreen::ContinueAfterInterstitial.
 */
#include "game/interface/NewSkin.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/interface/ExtendedButton.h"
#include "game/interface/FinishScreen.h"
#include "game/interface/InterfaceAds.h"

namespace Vellox::Application::Screens {

void NewSkin::Fields(Engine::FieldVisitor& visitor)
{
    Screen::Fields(visitor);
    visitor.Field("claimButton", claimButton);
    visitor.Field("loseItButton", loseItButton);
}

void NewSkin::OnStartShowing()
{
    Screen::OnStartShowing();
    if (loseItButton) {
        loseItButton->Activate();
        loseItButton->DisableInteractions();
        loseItButton->SetFade(0.0f);
        // Cleared on each showing, so the lock applies again even if the timer had opened it last
        // time.
        loseItUnlocked_ = false;
        loseItButton->Delay(loseItLockTime, [this] {
            loseItUnlocked_ = true;
            loseItButton->EnableInteractions();
        });
        loseItButton->Fade(loseItFadeTime, 1.0f);
        loseItButton->Sequence();
    }
    if (claimButton) {
        claimButton->Activate();
        if (auto* rewarded = dynamic_cast<Interface::IRewardedButton*>(claimButton))
            rewarded->InitializeButton(std::string(rewardedClaimNewSkin), [this] { OnRewardSucceed(); });
    }
}

void NewSkin::OnFinishShowing()
{
    Screen::OnFinishShowing();
    // Comes after the base step, so the lock has the last word; once the timer has fired the
    // button is left alone.
    if (loseItButton && !loseItUnlocked_) loseItButton->DisableInteractions();
}

void NewSkin::OnClaimButtonClicked()
{
    // A rewarded button already received OnRewardSucceed in OnStartShowing, so the callbacks here
    // are empty. Otherwise the video is requested directly, and the button shakes when no reward
    // was earned.
    if (auto* rewarded = dynamic_cast<Interface::IRewardedButton*>(claimButton)) {
        rewarded->ShowAd({}, {});
        return;
    }
    Interface::InterfaceAds::ShowRewarded(rewardedClaimNewSkin, [this](bool rewarded) {
        if (rewarded)
            OnRewardSucceed();
        else if (claimButton)
            claimButton->Shake();
    });
}

void NewSkin::DeactivateButtons()
{
    if (claimButton) claimButton->Deactivate();
    if (loseItButton) loseItButton->Deactivate();
}

void NewSkin::OnRewardSucceed()
{
    Events::SkinAccepted.Call();
    DeactivateButtons();
    FinishScreen::ContinueAfterInterstitial();
}

void NewSkin::OnLoseItButtonClicked()
{
    Events::SkinRejected.Call();
    // A refusal also counts as a restart, the same event the Lose screen fires.
    Events::RestartButtonClicked.Call();
    DeactivateButtons();
    Delay(loseItContinueDelay, [] { FinishScreen::ContinueAfterInterstitial(); });
    Sequence();
}

} // namespace Vellox::Application::Screens
