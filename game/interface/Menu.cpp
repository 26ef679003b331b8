/*
 * Turns the menu's two buttons into state machine calls: the dress room is a change of screen,
 * while the settings open as a popup.
 */
#include "game/interface/Menu.h"

#include "game/core/ApplicationEvents.h"
#include "game/flow/StatesManager.h"

namespace Vellox::Application::Screens {

void Menu::OnDressRoomButtonClicked() { Managers::StatesManager::uiStateMachine().ChangeScreen("DressRoom"); }

void Menu::OnSettingsButtonClicked()
{
    Managers::StatesManager::uiStateMachine().ShowPopup("SettingsPopup");
    Events::OpenSettingsButtonClicked.Call();
}

} // namespace Vellox::Application::Screens
