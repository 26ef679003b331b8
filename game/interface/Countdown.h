#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Application::Screens {

// The page under the 3-2-1-GO panel; its content lives in panels.
class Countdown : public Screen {};

} // namespace Vellox::Application::Screens
