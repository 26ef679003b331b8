/*
 * Listens to the vibration switch and answers its being turned on with one Heavy vibration.
 */
#include "game/audio/VibrationManager.h"

#include "game/audio/Vibration.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Managers {

void VibrationManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::VibrationEnabled += Event<>::Subscriber::Free(&VibrationManager::OnVibrationEnabled);
    Vellox::Events::VibrationDisabled += Event<>::Subscriber::Free(&VibrationManager::OnVibrationDisabled);
}

// Vibration sets its state before raising the event, so this request passes the Enabled test.
void VibrationManager::OnVibrationEnabled() { Vibration::Vibrate(Vibration::Style::Heavy); }

} // namespace Vellox::Application::Managers
