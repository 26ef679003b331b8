#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Vellox::Application {

// The data asset classes of items and skins, under their full names.
void RegisterProgressionTypes(Engine::TypeRegistry& registry);

} // namespace Vellox::Application
