#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Application::Screens {

// Never entered by the game; kept for the interface state of the same name.
class Tutorial : public Screen {};

} // namespace Vellox::Application::Screens
