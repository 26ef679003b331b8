#include "game/services/Incentivized.h"

namespace Vellox {

void Incentivized::Show(std::string_view tag, Result action)
{
    if (IsAvailable(tag)) {
        if (show) return show(std::string(tag), std::move(action));
        // A kit that reports a video but cannot play it has failed the request.
        if (action) action(false);
        return;
    }
    if (action) action(false);
}

void Incentivized::Fetch(std::string_view tag)
{
    if (fetch) fetch(std::string(tag));
}

void Incentivized::Fetch() { Fetch(std::string_view{}); }

bool Incentivized::IsAvailable(std::string_view tag) { return isAvailable ? isAvailable(tag) : false; }

} // namespace Vellox
