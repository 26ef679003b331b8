#pragma once
#include "game/presentation/ApplicationPopup.h"

#include <string_view>
#include <vector>

namespace Vellox::Entities {
class SkeletonAnimator;
}
namespace Vellox::Application::Buttons {
class RateCloseButton;
class RateStarButton;
} // namespace Vellox::Application::Buttons

namespace Vellox::Application::Popups {

// The request to rate the game: five stars, an animated hint tapping them, and a close button
// usable only once the counter has run down.
class Rate : public Popup {
public:
    static constexpr std::string_view pressAnimationName = "Idle";
    static constexpr float screenCloseDelay = 4.0f;
    static constexpr float hintFadeTime = 0.2f;
    // Four or five stars lead to the store page.
    static constexpr int storeStarsMin = 4;

    Vellox::Entities::Node* counter = nullptr;
    Vellox::Entities::Node* rateButton = nullptr;
    Vellox::Entities::SkeletonAnimator* skeleton = nullptr;
    Buttons::RateCloseButton* closeButton = nullptr;
    std::vector<Buttons::RateStarButton*> starsButtons;
    int starsCount = 0;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;
    // The stars listen to the hint's events too.
    void Subscribe() override;
    void Unsubscribe() override;

    // `index` is the star's number, 1 for the first.
    void OnStarsButtonClicked(int index);
    void OnRateUsButtonClicked();
    void OnBackButtonClicked();

    // Bound by the template, one per star.
    void OnStar1ButtonClicked() { OnStarsButtonClicked(1); }
    void OnStar2ButtonClicked() { OnStarsButtonClicked(2); }
    void OnStar3ButtonClicked() { OnStarsButtonClicked(3); }
    void OnStar4ButtonClicked() { OnStarsButtonClicked(4); }
    void OnStar5ButtonClicked() { OnStarsButtonClicked(5); }
};

} // namespace Vellox::Application::Popups
