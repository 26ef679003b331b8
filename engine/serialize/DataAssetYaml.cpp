/*
 * Converts data assets to and from YAML maps: the type registry links the `type` key to a class,
 * and the class's own Fields declaration handles the other keys in both directions.
 */
#include "engine/serialize/DataAssetYaml.h"

#include "engine/serialize/TypeRegistry.h"

#include <stdexcept>
#include <typeindex>

namespace Engine {

namespace {
RecordAccess AssetRecord(DataAsset& asset)
{
    return RecordAccess{&asset, [](void* p, FieldVisitor& v) { static_cast<DataAsset*>(p)->Fields(v); }};
}
} // namespace

std::unique_ptr<DataAsset> ReadDataAsset(const YamlNode& node, const ReadOptions& options, std::string path)
{
    if (!node.IsMap()) node.Fail("expected a map with a 'type' key naming the asset's class");
    const YamlNode& typeNode = node.Get("type");
    if (!typeNode.IsScalar()) typeNode.Fail("expected a type name for 'type'", "type");
    const TypeRegistry& types = options.types ? *options.types : TypeRegistry::Instance();
    std::unique_ptr<DataAsset> asset;
    try {
        asset = types.CreateDataAsset(typeNode.Scalar());
    } catch (const std::invalid_argument& e) {
        // Reported through the node so that the error carries the position of the `type` value.
        typeNode.Fail(e.what(), "type");
    }
    // The path is set before the fields are read, so Name and Path already hold when Fields and
    // OnLoaded run.
    asset->SetPath(std::move(path));
    YamlReader reader(options);
    reader.ReadRecord(node, AssetRecord(*asset), {"type"});
    asset->OnLoaded();
    return asset;
}

std::string WriteDataAsset(DataAsset& asset, const WriteOptions& options)
{
    const TypeRegistry& types = options.types ? *options.types : TypeRegistry::Instance();
    // typeid on a polymorphic reference gives the dynamic type, so this looks up the derived
    // class, not DataAsset.
    const std::type_index type(typeid(asset));
    const std::string_view name = types.NameOf(type);
    if (name.empty()) throw std::logic_error("data asset class " + types.DisplayName(type) + " has no registered name");
    YamlWriter writer(options);
    writer.BeginMap();
    writer.Key("type");
    writer.Text(name);
    writer.WriteFieldsInline(AssetRecord(asset));
    writer.EndMap();
    return writer.Result();
}

} // namespace Engine
