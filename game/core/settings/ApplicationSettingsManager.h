#pragma once
#include "game/core/settings/ApplicationSettings.h"
#include "game/core/settings/MusicSettings.h"
#include "game/core/SettingsManager.h"
#include "game/core/settings/SoundSettings.h"

namespace Vellox::Application::Managers {

// Typed access to the game's three configuration objects, looked up at every access.
class SettingsManager {
public:
    static Settings::Application& application()
    {
        return Vellox::Managers::SettingsManager::GetSettings<Settings::Application>();
    }
    static Settings::Sound& sound() { return Vellox::Managers::SettingsManager::GetSettings<Settings::Sound>(); }
    static Settings::Music& music() { return Vellox::Managers::SettingsManager::GetSettings<Settings::Music>(); }
};

} // namespace Vellox::Application::Managers
