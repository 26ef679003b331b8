/*
 * Copies the interface's screen and popup names once, so the interface state machine has to exist
 * before the first Initialize call.
 */
#include "game/generation/DisplayMatrix.h"

#include "game/flow/StatesManager.h"

namespace Vellox::Application::Managers {

void DisplayMatrix::Initialize()
{
    if (initialized) return;
    initialized = true;
    if (!StatesManager::HasUIStateMachine()) return;
    const auto& ui = StatesManager::uiStateMachine();
    screenList = ui.GetScreenNames();
    popupList = ui.GetPopupNames();
}

} // namespace Vellox::Application::Managers
