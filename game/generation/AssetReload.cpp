/*
 * Reads a data asset's YAML again in two stages. Check reads the file into a scratch result that
 * is thrown away and turns failures into ResourceError; ReadAgain calls it first, then parses the
 * file a second time and fills the live object. A bad file therefore throws before the live object
 * is touched.
 */
#include "game/generation/AssetReload.h"

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlReader.h"

#include <string>

namespace Vellox::Application::Generation {

void AssetReload::Check(std::string_view path)
{
    Engine::Resources& store = Engine::Resources::Instance();
    Engine::ReadOptions options;
    options.assets = &store;
    options.types = &store.Types();
    const std::string name = std::string(path) + ".asset";
    try {
        Engine::ReadDataAsset(store.ParseYaml(path, ".asset"), options, std::string(path));
    } catch (const Engine::ResourceError&) {
        // Passed on unchanged; the handlers below wrap errors that are not yet a ResourceError.
        throw;
    } catch (const Engine::YamlError& e) {
        throw Engine::ResourceError(name, e.what());
    } catch (const std::exception& e) {
        throw Engine::ResourceError(name, name + ": " + e.what());
    }
}

void AssetReload::ReadAgain(Engine::DataAsset& asset)
{
    Check(asset.Path());
    Engine::Resources& store = Engine::Resources::Instance();
    const Engine::YamlNode node = store.ParseYaml(asset.Path(), ".asset");
    Engine::ReadOptions options;
    options.assets = &store;
    options.types = &store.Types();
    Engine::YamlReader reader(options);
    reader.ReadRecord(node,
                      Engine::RecordAccess{
                          &asset, [](void* a, Engine::FieldVisitor& v) { static_cast<Engine::DataAsset*>(a)->Fields(v); }},
                      {"type"});
    // Reading the record only fills the fields, so the asset's own checks, such as those in
    // BlockData::OnLoaded, have to be run separately.
    asset.OnLoaded();
}

} // namespace Vellox::Application::Generation
