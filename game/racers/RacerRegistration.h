#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox::Application {

// Registers the racers, their particles and decorations under their full names
// ("Vellox.Application.Entities.Player"). Registering twice does nothing.
void RegisterRacerTypes(Engine::TypeRegistry& registry);

} // namespace Vellox::Application
