/*
 * Passes an alert to the `show` delegate, which AddDependenciesMethods must fill first with a call
 * through the platform bridge to the class named by className.
 */
#include "game/services/Alert.h"

#include "engine/platform/Bridge.h"
#include "game/core/DependenciesManager.h"
#include "game/core/Exceptions.h"

namespace Vellox {

void Alert::Show(std::string_view title, std::string_view message)
{
    Managers::DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(show);
    // Calling an empty std::function would throw std::bad_function_call, hence the second check.
    if (show) show(std::string(title), std::string(message));
}

void Alert::Native::AddDependenciesMethods()
{
    show = [](const std::string& title, const std::string& message) {
        Engine::Platform::Bridge::Main().Call(className, "Show", {title, message});
    };
}

} // namespace Vellox
