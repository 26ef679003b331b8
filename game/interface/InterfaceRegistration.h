#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox::Application {

// Registers the game's screens, panels, popups, buttons and the skeleton wrapper under their full
// names, and makes the states manager build the interface state machine that presentations link to.
// Registering twice does nothing more.
void RegisterInterfaceTypes(Engine::TypeRegistry& registry);

} // namespace Vellox::Application
