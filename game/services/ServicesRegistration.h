#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox {

// The services' classes for templates and data assets, and the desktop's platform bindings: run before
// the framework is launched, as the first load stage.
void RegisterServicesTypes(Engine::TypeRegistry& registry);

// Only the bindings (a run that registers the types elsewhere).
void InstallDesktopBindings();

} // namespace Vellox
