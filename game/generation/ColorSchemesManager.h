#pragma once
#include <string_view>
#include <vector>

namespace Vellox::Application::Generation {
class Scheme;
}

namespace Vellox::Application::Managers {

// Colours the world with one scheme per level: the next scheme after a won level, the same after a loss.
class ColorSchemesManager {
public:
    static constexpr std::string_view schemesFolder = "ColorSchemes/";
    static constexpr std::string_view currentSchemeIndexKey = "lastSavedScheme";
    static constexpr std::string_view roadMaterialName = "Road";
    static constexpr std::string_view stripesMaterialName = "Stripes";

    static inline std::vector<Generation::Scheme*> schemes;
    static inline Generation::Scheme* defaultScheme = nullptr;
    static inline Generation::Scheme* currentScheme = nullptr;
    static inline Generation::Scheme* previousScheme = nullptr;
    static inline int currentSchemeIndex = 0;

    static void Initialize();
    static void Load();
    static void Save();
    static void OnReset();
    static void UpdateScheme();
    static void SetScheme(Generation::Scheme* scheme);
    static void SetColors();
    static void OnApplicationFinished();
    // Reads the scheme files again (and new ones) and applies the current scheme.
    static void Reload();

private:
    static void LoadSchemes();
    static Generation::Scheme* SchemeAt(int index);

    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
