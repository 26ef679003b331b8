#pragma once
#include "game/presentation/ApplicationPopup.h"

namespace Vellox::Application::Buttons {
class ToggleButton;
}

namespace Vellox::Application::Popups {

// Sound, music and vibration switches. A toggle is on when its feature is off.
class SettingsPopup : public Popup {
public:
    Buttons::ToggleButton* soundToggle = nullptr;
    Buttons::ToggleButton* musicToggle = nullptr;
    Buttons::ToggleButton* hapticToggle = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;

    void OnCloseButtonClicked();
    void OnSoundToggleClicked();
    void OnMusicToggleClicked();
    void OnHapticToggleClicked();
};

} // namespace Vellox::Application::Popups
