#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Application::Screens {

// The start page: its buttons open the dress room and the settings; its texts live in panels.
class Menu : public Screen {
public:
    void OnDressRoomButtonClicked();
    void OnSettingsButtonClicked();
};

} // namespace Vellox::Application::Screens
