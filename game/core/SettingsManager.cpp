/*
 * Loads the configuration objects once and serves them by asset name and by exact class, next to
 * the framework settings read from YAML. The accessors go through Initialize themselves, so the
 * first one used triggers the loading. The tables hold plain pointers to assets obtained from the
 * resource store.
 */
#include "game/core/SettingsManager.h"

#include "engine/runtime/Runtime.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/DataAsset.h"
#include "game/core/IEventAsset.h"
#include "game/core/Yaml.h"

#include <stdexcept>
#include <vector>

namespace Vellox::Managers {

void SettingsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    settingsByFilename.clear();
    settingsByType.clear();
    // Makes GetSettings by class look its object up again instead of using the remembered pointer.
    // The first load moves this from 0 to 1, which differs from the 0 that each class's cache
    // starts with.
    ++tableVersion;

    Engine::Resources& store = Engine::Resources::Instance();
    std::vector<Engine::DataAsset*> assets;
    store.LoadAll<Engine::DataAsset>(settingsFolder, assets);
    for (Engine::DataAsset* asset : assets) {
        if (!settingsByFilename.emplace(asset->Name(), asset).second)
            throw DuplicateKeyError("Two configuration objects are named '" + asset->Name() + "' (" + asset->Path() + ")");
        // Several event assets may share a class, so they are found by name alone; their names
        // must still be unique.
        if (dynamic_cast<Vellox::Settings::IEventAsset*>(asset)) continue;
        // The dynamic class of the object, so one of a derived class is not found under its base.
        const std::type_index type(typeid(*asset));
        if (!settingsByType.emplace(type, asset).second)
            throw DuplicateKeyError("Two configuration objects are of class " + TypeNames::FullName(type) + " (" +
                                    settingsByType.at(type)->Path() + ", " + asset->Path() + ")");
    }
    frameworkSettings = Utilities::Yaml::DeserializeFile<Vellox::Settings::Settings>(settingsPath);
    // The engine follows one finger only, so there is no multi-touch to turn off.
    if (auto* runtime = Engine::Runtime::Current()) runtime->SetTargetFrameRate(targetFrameRate);
}

Engine::DataAsset& SettingsManager::GetSettings(std::string_view filename)
{
    Initialize();
    const auto found = settingsByFilename.find(filename);
    if (found == settingsByFilename.end()) throw KeyNotFoundError(MissingKeyMessage(std::string(filename)));
    return *found->second;
}

const std::string& SettingsManager::GetServicesLeaderboardID(int index)
{
    const auto& leaderboards = settings().services.leaderboards;
    // With 3 entries, 0 to 2 pass, while 3 and -1 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= leaderboards.size())
        throw std::out_of_range("Leaderboard " + std::to_string(index) + " is outside services.leaderboards (" +
                                std::to_string(leaderboards.size()) + " entries)");
    return leaderboards[static_cast<std::size_t>(index)];
}

Vellox::Settings::Settings& SettingsManager::settings()
{
    Initialize();
    return frameworkSettings;
}

} // namespace Vellox::Managers
