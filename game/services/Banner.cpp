/*
 * Forwards show and hide requests to optional delegates and, once initialized, follows the ad
 * switch events; Show also requires ads to be enabled, while Hide does not.
 */
#include "game/services/Banner.h"

#include "game/core/FrameworkEvents.h"
#include "game/services/Ad.h"

namespace Vellox {

void Banner::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::AdEnabled += Event<>::Subscriber::Free(&Banner::Show);
    Events::AdDisabled += Event<>::Subscriber::Free(&Banner::Hide);
}

void Banner::Show()
{
    Initialize();
    if (!Ad::IsEnabled()) return;
    if (show) show();
}

void Banner::Hide()
{
    Initialize();
    if (hide) hide();
}

} // namespace Vellox
