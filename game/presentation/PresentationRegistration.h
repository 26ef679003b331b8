#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox {

// Registers the scene entities and presentations of the presentation framework under their full
// names ("Vellox.Entities.Button", "Vellox.Application.Screens.Preloader"). Registering twice does
// nothing.
void RegisterPresentationTypes(Engine::TypeRegistry& registry);

} // namespace Vellox
