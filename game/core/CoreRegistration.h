#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox {

// Registers the serialisable classes of the framework core (configuration objects).
void RegisterCoreTypes(Engine::TypeRegistry& registry);

} // namespace Vellox
