#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetResolver;
class TypeRegistry;

struct WriteOptions {
    /// Names assets by their resource path (the store); without it asset references are an error.
    const AssetResolver* assets = nullptr;
    /// Object and component references are written as paths below this root; without it
    /// they are an error.
    const SceneObject* treeRoot = nullptr;
    /// Component type names for references that need them; the process-wide registry when null.
    const TypeRegistry* types = nullptr;
};

/// Writes fields as YAML text in the form YamlReader reads (for tools and round trips):
/// keys in declaration order, plain values and lists of them on one line; quaternions as
/// Euler degrees rounded to 1e-4 degree.
/// A value that cannot be written (an enumeration value without a name, a reference outside
/// the tree, an asset without a path) throws std::logic_error naming the field.
class YamlWriter final : public FieldVisitor {
public:
    explicit YamlWriter(WriteOptions options = {});
    ~YamlWriter() override;

    Mode GetMode() const override { return Mode::Write; }

    /// Writes `record` as a map.
    void WriteRecord(const RecordAccess& record);
    template <FieldRecord T> void Write(T& record) { WriteRecord(MakeRecordAccess(record)); }
    /// Writes the fields of `record` into the map being written.
    void WriteFieldsInline(const RecordAccess& record);

    // Building blocks for tools that write their own structure around fields.
    void BeginMap();
    void EndMap();
    void BeginList(bool flow);
    void EndList();
    void Key(std::string_view key);
    void Text(std::string_view text);
    void Number(float value);
    void Integer(std::int64_t value);
    void Boolean(bool value);
    void Null();

    /// The text written so far (a complete document once every map and list is closed).
    std::string Result() const;

    void VisitBool(const FieldKey& key, bool& value, FieldFlags flags) override;
    void VisitInt(const FieldKey& key, std::int32_t& value, FieldFlags flags) override;
    void VisitFloat(const FieldKey& key, float& value, FieldFlags flags) override;
    void VisitString(const FieldKey& key, std::string& value, FieldFlags flags) override;
    void VisitEnum(const FieldKey& key, const EnumAccess& value, FieldFlags flags) override;
    void VisitVector(const FieldKey& key, float* values, int count, FieldFlags flags) override;
    void VisitQuaternion(const FieldKey& key, glm::quat& value, FieldFlags flags) override;
    void VisitColor32(const FieldKey& key, glm::u8vec4& value, FieldFlags flags) override;
    void VisitCurve(const FieldKey& key, const CurveAccess& value, FieldFlags flags) override;
    void VisitRecord(const FieldKey& key, const RecordAccess& value, FieldFlags flags) override;
    void VisitList(const FieldKey& key, const ListAccess& value, FieldFlags flags) override;
    void VisitObjectRef(const FieldKey& key, SceneObject*& value, FieldFlags flags) override;
    void VisitComponentRef(const FieldKey& key, const ComponentRefAccess& value, FieldFlags flags) override;
    void VisitAssetRef(const FieldKey& key, const AssetRefAccess& value, FieldFlags flags) override;

    /// The path of `object` below the tree root ("." for the root); throws std::logic_error
    /// when it lies outside or its path would find another object (a sibling of the same name).
    std::string PathOf(const SceneObject& object) const;

private:
    struct Impl;

    void KeyOf(const FieldKey& key);
    const TypeRegistry& Types() const;

    WriteOptions options_;
    std::unique_ptr<Impl> impl_;
};

/// The YAML text of `record`.
template <FieldRecord T> std::string WriteFields(T& record, const WriteOptions& options = {})
{
    YamlWriter writer(options);
    writer.Write(record);
    return writer.Result();
}

} // namespace Engine
