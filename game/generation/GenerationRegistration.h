#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox::Application {

// Registers level and block data, colour schemes, the road's element classes and the cyclers under
// their full names ("Vellox.Application.Generation.Guillotine"), and names the scene light's class.
void RegisterGenerationTypes(Engine::TypeRegistry& registry);

} // namespace Vellox::Application
