#pragma once
#include "game/core/Errors.h"
#include "game/core/Settings.h"
#include "game/core/TypeNames.h"

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {
class DataAsset;
}

namespace Vellox::Managers {

// The framework settings ("Settings/settings") and every configuration object under "Settings",
// by asset name and by class.
class SettingsManager {
public:
    static constexpr std::string_view settingsFolder = "Settings";
    static constexpr std::string_view settingsPath = "Settings/settings";
    static constexpr int targetFrameRate = 60;

    static void Initialize();

    // KeyNotFoundError when no configuration object has that asset name.
    static Engine::DataAsset& GetSettings(std::string_view filename);
    // The configuration object whose class is exactly T; KeyNotFoundError when there is none.
    template <class T> static T& GetSettings()
    {
        // Read every frame by racers and managers: the lookup (which hashes the class's name) is made once
        // per class, and again only after the table is made anew.
        static T* found = nullptr;
        static unsigned foundIn = 0;
        Initialize();
        if (foundIn != tableVersion) {
            const auto it = settingsByType.find(std::type_index(typeid(T)));
            if (it == settingsByType.end()) throw KeyNotFoundError(MissingKeyMessage(TypeNames::FullName<T>()));
            found = static_cast<T*>(it->second);
            foundIn = tableVersion;
        }
        return *found;
    }
    // Entry `index` of services.leaderboards; std::out_of_range outside the list.
    static const std::string& GetServicesLeaderboardID(int index);

    static Vellox::Settings::Settings& settings();

private:
    static inline bool initialized = false;
    // Bumped each time the tables are made anew; 0 before the first time.
    static inline unsigned tableVersion = 0;
    static inline std::map<std::string, Engine::DataAsset*, std::less<>> settingsByFilename;
    static inline std::unordered_map<std::type_index, Engine::DataAsset*> settingsByType;
    static inline Vellox::Settings::Settings frameworkSettings;
};

} // namespace Vellox::Managers
