/*
 * Passes notification requests to delegates that Native binds to the platform bridge. The public
 * calls validate their delegate before using it, so the binding has to be installed before the
 * first request. Cancelling permissions has no delegate and throws.
 */
#include "game/services/Notifications.h"

#include "engine/platform/Bridge.h"
#include "game/core/DependenciesManager.h"
#include "game/core/Exceptions.h"
#include "game/services/NotImplementedError.h"

namespace Vellox {

using Managers::DependenciesManager;
using Bridge = Engine::Platform::Bridge;
using NativeCheck = Exceptions::NotSupportedNativeDependency;

void Notifications::RequestPermissions()
{
    DependenciesManager::ValidateDependency<NativeCheck>(requestPermissions);
    if (requestPermissions) requestPermissions();
}

void Notifications::CancelPermissions() { throw NotImplementedError(); }

void Notifications::CreateNotification(std::string_view text, std::int64_t time)
{
    DependenciesManager::ValidateDependency<NativeCheck>(createNotification);
    // The text is copied into a string because the delegate takes one, and a string_view need not
    // be null-terminated.
    if (createNotification) createNotification(std::string(text), time);
}

void Notifications::ClearNotifications()
{
    DependenciesManager::ValidateDependency<NativeCheck>(clearNotifications);
    if (clearNotifications) clearNotifications();
}

bool Notifications::IsPermissionsGranted()
{
    DependenciesManager::ValidateDependency<NativeCheck>(isPermissionsGranted);
    // Without a delegate the answer is the cautious one, not granted.
    return isPermissionsGranted ? isPermissionsGranted() : false;
}

void Notifications::Native::AddDependenciesMethods()
{
    requestPermissions = [] { Bridge::Main().Call(className, "requestPermissions"); };
    createNotification = [](const std::string& text, std::int64_t time) {
        Bridge::Main().Call(className, "createNotification", {text, std::to_string(time)});
    };
    clearNotifications = [] { Bridge::Main().Call(className, "clearNotifications"); };
    isPermissionsGranted = [] {
        const auto value = Bridge::Main().Call(className, "isPermissionsGranted");
        // The bridge returns a variant, and get_if gives null when it holds something other than a
        // bool. Such a reply counts as not granted instead of raising an exception.
        const bool* granted = std::get_if<bool>(&value);
        return granted && *granted;
    };
}

} // namespace Vellox
