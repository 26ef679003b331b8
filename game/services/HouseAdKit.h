#pragma once
#include <functional>
#include <string>

namespace Vellox::Desktop {

class HouseBannerView;
class HouseInterstitialView;
class HouseRewardedView;
class HouseSquareView;

// The desktop's advertising kit: the game's own pages as interstitials, a countdown page as the
// rewarded video, a strip as the banner and a small panel as the cross-promotion view. Its pages are
// the templates under "Prefabs/Services", created on first use.
class HouseAdKit {
public:
    static constexpr const char* interstitialTemplate = "Prefabs/Services/house.interstitial";
    static constexpr const char* rewardedTemplate = "Prefabs/Services/house.rewarded";
    static constexpr const char* bannerTemplate = "Prefabs/Services/house.banner";
    static constexpr const char* squareTemplate = "Prefabs/Services/house.square";

    // Fills the delegates of Banner, Interstitial, Incentivized and Square.
    static void AddDependenciesMethods();

    // Whether videos and pages can be had (settings and the ES_ADS_UNAVAILABLE flag; tests set it).
    static bool IsAvailable();
    static void SetAvailable(bool available);

    static HouseInterstitialView* Interstitial();
    static HouseRewardedView* Rewarded();
    static HouseBannerView* Banner();
    static HouseSquareView* Square();
    // Forgets the pages (their scene is going away).
    static void Reset();

private:
    static bool ShowInterstitial(const std::string& tag, std::function<void()> continuation);
    static void ShowRewarded(const std::string& tag, std::function<void(bool)> result);
    static std::string NextPicture();
    static std::string NextLine();
};

} // namespace Vellox::Desktop
