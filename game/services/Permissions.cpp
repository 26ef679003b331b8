/*
 * Forwards privacy requests to delegates supplied from elsewhere, validating each before use; the
 * two operations without a delegate throw.
 */
#include "game/services/Permissions.h"

#include "game/core/DependenciesManager.h"
#include "game/core/Exceptions.h"
#include "game/services/NotImplementedError.h"

namespace Vellox {

using Managers::DependenciesManager;
using PublisherCheck = Exceptions::NotSupportedPublisherDependency;

void Permissions::ShowPrivacySettings()
{
    DependenciesManager::ValidateDependency<PublisherCheck>(showPrivacySettings);
    if (showPrivacySettings) showPrivacySettings();
}

void Permissions::HidePrivacySettings() { throw NotImplementedError(); }

bool Permissions::IsPrivacySettingsAvailable()
{
    DependenciesManager::ValidateDependency<PublisherCheck>(isPrivacySettingsAvailable);
    // If validation returns with no delegate bound, the settings are reported as unavailable, so a
    // caller gets an answer rather than a bad_function_call.
    return isPrivacySettingsAvailable ? isPrivacySettingsAvailable() : false;
}

bool Permissions::IsPrivacySettingsAccepted() { throw NotImplementedError(); }

} // namespace Vellox
