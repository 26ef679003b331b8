/*
 * Raises the next-button event before handing over to the inherited ContinueAfterInterstitial.
 */
#include "game/interface/Complete.h"

#include "game/core/ApplicationEvents.h"

namespace Vellox::Application::Screens {

void Complete::OnNextButtonClicked()
{
    Events::NextButtonClicked.Call();
    ContinueAfterInterstitial();
}

} // namespace Vellox::Application::Screens
