/*
 * Gives the game its own identity: package, version, application index, build number and store
 * link. The first three come straight from settings, while the build and the link go through
 * delegates that Native fills in, the build by asking the platform over the bridge.
 */
#include "game/services/Internal.h"

#include "engine/platform/Bridge.h"
#include "game/core/DependenciesManager.h"
#include "game/core/Exceptions.h"
#include "game/core/SettingsManager.h"
#include "game/services/PublisherSettings.h"
#include "game/services/UrlEncoding.h"

namespace Vellox {

using Managers::DependenciesManager;

std::string Internal::GetPackageName() { return Settings::Publisher::Get().application.packageName; }

std::string Internal::GetApplicationID() { return Managers::SettingsManager::settings().data.index; }

std::string Internal::GetVersion() { return Settings::Publisher::Get().application.version; }

std::optional<std::string> Internal::GetBuild()
{
    // Validation reports a missing delegate; the check after it covers the case where validation
    // returns, since calling an empty std::function would throw.
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(getBuild);
    if (!getBuild) return std::nullopt;
    return getBuild();
}

std::optional<std::string> Internal::GetStoreLink()
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(getStoreLink);
    if (!getStoreLink) return std::nullopt;
    return getStoreLink();
}

std::string Internal::Native::StoreLink()
{
    const auto& application = Settings::Publisher::Get().application;
    // Only the package name is encoded, because it becomes a query value; the store address is
    // used as it stands.
    return application.storeAddress + "/store/apps/details?id=" + Utilities::PercentEncode(application.packageName);
}

void Internal::Native::AddDependenciesMethods()
{
    getBuild = [] {
        const auto value = Engine::Platform::Bridge::Main().Call(className, "getBuildNumber");
        // The bridge value can hold several types, and just a 32-bit integer is accepted: 42
        // becomes "42", while a string holding 42 raises the error below.
        if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
        throw Engine::Platform::BridgeError(Engine::Platform::BridgeError::Kind::BadArgument, className, "getBuildNumber",
                                            "the build number is not an integer");
    };
    getStoreLink = [] { return StoreLink(); };
}

} // namespace Vellox
