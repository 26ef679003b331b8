/*
 * Links a popup, once its base subscription has run, to the state that UIStateLink finds under its
 * popup name.
 */
#include "game/presentation/ApplicationPopup.h"

#include "game/presentation/UIStateLink.h"

namespace Vellox::Application::Popups {

void Popup::Subscribe()
{
    Vellox::Popups::Popup::Subscribe();
    Presentations::UIStateLink::Machine(GetPopupName()).LinkToState(*this);
}

} // namespace Vellox::Application::Popups
