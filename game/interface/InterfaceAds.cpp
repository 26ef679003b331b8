/*
 * Forwards advert and store requests to installed handlers, with a fallback for each empty slot.
 * The advert fallbacks call back before returning, so callers must be ready for their callback to
 * run inside their own call.
 */
#include "game/interface/InterfaceAds.h"

#include "engine/platform/Log.h"

namespace Vellox::Application::Interface {

void InterfaceAds::ShowInterstitial(std::string_view tag, Continuation continuation)
{
    if (showInterstitial) {
        showInterstitial(tag, std::move(continuation));
        return;
    }
    Engine::Log::Debug("No advertising installed: interstitial '{}' is over at once", tag);
    // Calling an empty std::function would throw, so a caller may pass none.
    if (continuation) continuation();
}

void InterfaceAds::ShowRewarded(std::string_view tag, RewardResult result)
{
    if (showRewarded) {
        showRewarded(tag, std::move(result));
        return;
    }
    Engine::Log::Debug("No advertising installed: rewarded video '{}' succeeds at once", tag);
    if (result) result(true);
}

void InterfaceAds::OpenStore()
{
    if (openStore) {
        openStore();
        return;
    }
    Engine::Log::Debug("No store installed: the store page is not opened");
}

void InterfaceAds::Clear()
{
    // An emptied slot tests false, which brings its fallback back.
    showInterstitial = nullptr;
    showRewarded = nullptr;
    openStore = nullptr;
}

} // namespace Vellox::Application::Interface
