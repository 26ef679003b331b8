#pragma once
#include <string_view>

namespace Engine {
class DataAsset;
}

namespace Vellox::Application::Generation {

// Authoring aid: reads a loaded data asset's file again into the same object, so everything that
// points at it sees the new values.
class AssetReload {
public:
    // Reads the file into a scratch object first: a file that does not parse or holds a value out of
    // range throws and leaves `asset` as it was.
    static void ReadAgain(Engine::DataAsset& asset);
    // Reads the data asset file at `path` (no extension) into a scratch object and checks it; throws
    // what loading it would throw.
    static void Check(std::string_view path);
};

} // namespace Vellox::Application::Generation
