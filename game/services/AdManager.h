#pragma once
#include <functional>
#include <string_view>

namespace Vellox::Application::Managers {

// The game's advertising placements.
class AdManager {
public:
    static constexpr std::string_view interstitialTag = "ad_interstitial_";
    static constexpr std::string_view rewardTag = "ad_rewarded_";
    static constexpr std::string_view interstitialLevelFinished = "ad_interstitial_level_finished";
    static constexpr std::string_view rewardedClaimNewSkin = "ad_rewarded_claim_new_skin";

    static void Initialize();

    // Interstitial::Show(id, action): the continuation runs once, after the ad or at once.
    static bool ShowInterstitial(std::string_view id, std::function<void()> action);

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
