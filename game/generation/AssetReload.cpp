#include "game/generation/AssetReload.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/YamlReader.h"

namespace Vellox::Application::Generation {

void AssetReload::ReadAgain(Engine::DataAsset& asset)
{
    Engine::Resources& store = Engine::Resources::Instance();
    const Engine::YamlNode node = store.ParseYaml(asset.Path(), ".asset");
    Engine::ReadOptions options;
    options.assets = &store;
    options.types = &store.Types();
    Engine::YamlReader reader(options);
    reader.ReadRecord(node, Engine::RecordAccess{&asset, [](void* a, Engine::FieldVisitor& v) {
                                                      static_cast<Engine::DataAsset*>(a)->Fields(v);
                                                  }},
                      {"type"});
    asset.OnLoaded();
}

} // namespace Vellox::Application::Generation
