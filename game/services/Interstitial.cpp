/*
 * Passes advert requests to the kit's delegates while ads are enabled, and makes sure the caller's
 * flow continues when no advert appears.
 */
#include "game/services/Interstitial.h"

#include "game/services/Ad.h"

#include <memory>

namespace Vellox {

bool Interstitial::Show(std::string_view tag, Continuation action)
{
    if (!Ad::IsEnabled()) {
        if (action) action();
        return false;
    }
    // However the kit behaves, the continuation runs once.
    auto ran = std::make_shared<bool>(false);
    // The flag is shared because copying the function copies its captures: the kit's copy and this
    // one must see the same state. If the kit runs its copy and still returns false, the call
    // below does nothing.
    Continuation once = [ran, action = std::move(action)] {
        if (*ran) return;
        *ran = true;
        if (action) action();
    };
    if (show && show(std::string(tag), once)) return true;
    once();
    return false;
}

bool Interstitial::Show(std::string_view tag) { return Show(tag, nullptr); }

bool Interstitial::Show() { return Show(std::string_view{}, nullptr); }

void Interstitial::Fetch(std::string_view tag)
{
    if (Ad::IsEnabled() && fetch) fetch(std::string(tag));
}

void Interstitial::Fetch() { Fetch(std::string_view{}); }

bool Interstitial::IsAvailable(std::string_view tag) { return isAvailable ? isAvailable(tag) : false; }

} // namespace Vellox
