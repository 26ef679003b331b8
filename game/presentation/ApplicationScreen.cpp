/*
 * Links a screen, once its base subscription has run, to the state that UIStateLink finds under
 * its screen name.
 */
#include "game/presentation/ApplicationScreen.h"

#include "game/presentation/UIStateLink.h"

namespace Vellox::Application::Screens {

void Screen::Subscribe()
{
    Vellox::Screens::Screen::Subscribe();
    Presentations::UIStateLink::Machine(GetScreenName()).LinkToState(*this);
}

} // namespace Vellox::Application::Screens
