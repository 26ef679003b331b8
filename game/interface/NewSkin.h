#pragma once
#include "game/presentation/ApplicationScreen.h"

#include <string_view>

namespace Vellox::Entities {
class Button;
}
namespace Vellox::Application::Buttons {
class ExtendedButton;
}

namespace Vellox::Application::Screens {

// Offers the completed skin: claim it with a rewarded video, or refuse it (the refusal unlocks
// only after 2.5 s and fades in over 1 s).
class NewSkin : public Screen {
public:
    static constexpr std::string_view rewardedClaimNewSkin = "ad_rewarded_claim_new_skin";
    static constexpr float loseItLockTime = 2.5f;
    static constexpr float loseItFadeTime = 1.0f;
    static constexpr float loseItContinueDelay = 1.0f;

    // The advertising button (it offers a rewarded video when it implements IRewardedButton).
    Buttons::ExtendedButton* claimButton = nullptr;
    Vellox::Entities::Button* loseItButton = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;
    // The end of the show phase unlocks the page's buttons: the refusal keeps its own lock.
    void OnFinishShowing() override;

    void OnClaimButtonClicked();
    void OnLoseItButtonClicked();
    void OnRewardSucceed();

private:
    void DeactivateButtons();
    bool loseItUnlocked_ = false;
};

} // namespace Vellox::Application::Screens
