#pragma once

namespace Vellox::Application::Managers {

// A strong buzz when vibration is switched on, so the player feels what was chosen.
class VibrationManager {
public:
    static void Initialize();
    static void OnVibrationEnabled();
    static void OnVibrationDisabled() {}

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
