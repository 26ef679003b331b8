#include "game/services/Permissions.h"

#include "game/core/DependenciesManager.h"
#include "game/core/Exceptions.h"
#include "game/services/NotImplementedError.h"

namespace Vellox {

using Managers::DependenciesManager;
using Check = Exceptions::NotSupportedPublisherDependency;

void Permissions::ShowPrivacySettings()
{
    DependenciesManager::ValidateDependency<Check>(showPrivacySettings);
    if (showPrivacySettings) showPrivacySettings();
}

void Permissions::HidePrivacySettings() { throw NotImplementedError(); }

bool Permissions::IsPrivacySettingsAvailable()
{
    DependenciesManager::ValidateDependency<Check>(isPrivacySettingsAvailable);
    return isPrivacySettingsAvailable ? isPrivacySettingsAvailable() : false;
}

bool Permissions::IsPrivacySettingsAccepted() { throw NotImplementedError(); }

} // namespace Vellox
