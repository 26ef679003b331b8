/*
 * Forwards cross-promotion requests to whichever delegates are bound; an unbound one makes its
 * call do nothing.
 */
#include "game/services/Promotion.h"

#include "game/services/Ad.h"

namespace Vellox {

void Promotion::Fetch()
{
    if (Ad::IsEnabled() && fetch) fetch();
}

void Promotion::Show()
{
    if (Ad::IsEnabled() && show) show();
}

void Promotion::Hide()
{
    if (hide) hide();
}

} // namespace Vellox
