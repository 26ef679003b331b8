/*
 * Forwards calls to the kit's hooks; Hide does not ask whether ads are enabled, so a square
 * already shown can still be removed.
 */
#include "game/services/Square.h"

#include "game/services/Ad.h"

namespace Vellox {

void Square::Show(float x, float y)
{
    if (Ad::IsEnabled() && show) show(x, y);
}

void Square::Hide()
{
    if (hide) hide();
}

void Square::Fetch()
{
    if (Ad::IsEnabled() && fetch) fetch();
}

bool Square::IsAvailable() { return isAvailable ? isAvailable() : false; }

} // namespace Vellox
