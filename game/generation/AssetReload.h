#pragma once

namespace Engine {
class DataAsset;
}

namespace Vellox::Application::Generation {

// Authoring aid: reads a loaded data asset's file again into the same object, so everything that
// points at it sees the new values.
class AssetReload {
public:
    static void ReadAgain(Engine::DataAsset& asset);
};

} // namespace Vellox::Application::Generation
