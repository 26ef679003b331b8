/*
 * Announces the restart click first, then moves on through the shared interstitial step.
 */
#include "game/interface/Lose.h"

#include "game/core/ApplicationEvents.h"

namespace Vellox::Application::Screens {

void Lose::OnRestartButtonClicked()
{
    Events::RestartButtonClicked.Call();
    ContinueAfterInterstitial();
}

} // namespace Vellox::Application::Screens
