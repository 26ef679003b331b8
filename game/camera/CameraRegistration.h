#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox::Application {

// The camera rig's component classes, under their full names.
void RegisterCameraTypes(Engine::TypeRegistry& registry);

} // namespace Vellox::Application
