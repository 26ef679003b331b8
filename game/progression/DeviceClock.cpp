#include "game/progression/DeviceClock.h"

#include "game/core/Times.h"

namespace Vellox::Managers {

int DeviceClock::NowSeconds() { return source ? source() : Utilities::Times::NowSeconds(); }

} // namespace Vellox::Managers
