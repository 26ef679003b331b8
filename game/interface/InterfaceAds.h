#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox::Application::Interface {

// How the screens reach advertising and the store. The services layer installs its own calls at
// start-up; until then an interstitial is over at once and a rewarded video succeeds at once (both
// logged at debug level), and the store page is only logged.
class InterfaceAds {
public:
    using Continuation = std::function<void()>;
    using RewardResult = std::function<void(bool rewarded)>;

    // (placement tag, continuation): the continuation must run exactly once.
    static inline std::function<void(std::string_view, Continuation)> showInterstitial;
    // (placement tag, result): the result must run exactly once.
    static inline std::function<void(std::string_view, RewardResult)> showRewarded;
    static inline std::function<void()> openStore;

    static void ShowInterstitial(std::string_view tag, Continuation continuation);
    static void ShowRewarded(std::string_view tag, RewardResult result);
    static void OpenStore();
    // Back to the built-in behaviour (tests).
    static void Clear();
};

// A button that offers a rewarded video (the advertising button implements it).
class IRewardedButton {
public:
    virtual ~IRewardedButton() = default;
    virtual void InitializeButton(std::string adTag, std::function<void()> action) = 0;
    virtual void ShowAd(std::function<void()> actionAlways, std::function<void()> actionFailed) = 0;
};

} // namespace Vellox::Application::Interface
