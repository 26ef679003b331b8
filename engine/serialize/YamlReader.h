#pragma once
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/YamlNode.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetResolver;
class TypeRegistry;

/// What to do with keys that match no field.
enum class UnknownKeys {
    /// Settings texts: extra keys are skipped silently.
    Ignore,
    /// Templates and data assets: a warning naming the file, line and key (logged and collected).
    Warn,
    /// Strict tools and tests: a YamlError.
    Error,
};

/// Finds objects for references written as paths inside a template ("Body/Middle"; "" or "."
/// is the root itself).
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    /// The object at `path`, or nullptr.
    virtual SceneObject* FindObject(std::string_view path) = 0;
};

/// Resolves paths below one root object.
class TreeObjectResolver final : public ObjectResolver {
public:
    explicit TreeObjectResolver(SceneObject& root) : root_(&root) {}
    SceneObject* FindObject(std::string_view path) override;

private:
    SceneObject* root_;
};

struct ReadOptions {
    UnknownKeys unknownKeys = UnknownKeys::Warn;
    /// Warnings are logged and, when set, appended here.
    std::vector<std::string>* warnings = nullptr;
    /// Needed for asset references (the resource store); without it they are an error.
    AssetResolver* assets = nullptr;
    /// Needed for object and component references; without it they are an error.
    ObjectResolver* objects = nullptr;
    /// Names in component references of the form {path: Body, type: MeshRenderer}, and type
    /// names in messages; the process-wide registry when null.
    const TypeRegistry* types = nullptr;
};

/// Reads fields from a YamlNode tree.
///
/// Rules: keys match field names exactly; a missing key keeps the field's value unless the
/// field is Required; null keeps a record's values and empties texts, lists and references;
/// enumerations are read by name (a declared number is accepted too); quaternions are Euler
/// degrees [x, y, z] (or raw [x, y, z, w]); colours are [r, g, b(, a)] or "#RRGGBB(AA)";
/// curves are lists of {time, value, inTangent, outTangent} (or [time, value, in, out]).
/// Errors are YamlError with the file, line, column and key path ("settings.length").
class YamlReader final : public FieldVisitor {
public:
    explicit YamlReader(ReadOptions options = {});

    Mode GetMode() const override { return Mode::Read; }

    /// Reads `record` from the map `node` (a null node reads nothing). Keys listed in
    /// `reserved` are known to the caller and not reported as unknown.
    void ReadRecord(const YamlNode& node, const RecordAccess& record, std::initializer_list<std::string_view> reserved = {});
    template <FieldRecord T>
    void Read(const YamlNode& node, T& record, std::initializer_list<std::string_view> reserved = {})
    {
        ReadRecord(node, MakeRecordAccess(record), reserved);
    }

    const ReadOptions& Options() const { return options_; }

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

private:
    struct Scope {
        const YamlNode* node;
        FieldKey key;
        std::vector<bool> used;
    };

    const YamlNode* Lookup(const FieldKey& key, FieldFlags flags);
    std::string KeyPath(const FieldKey& key) const;
    [[noreturn]] void Fail(const YamlNode& node, const FieldKey& key, const std::string& what) const;
    [[noreturn]] void Expected(const YamlNode& node, const FieldKey& key, const char* what) const;
    float NumberAt(const YamlNode& node, const FieldKey& key) const;
    void ReportUnknownKeys(const Scope& scope, std::initializer_list<std::string_view> reserved);
    SceneObject* ResolveObject(const YamlNode& node, const FieldKey& key, std::string_view path) const;
    const TypeRegistry& Types() const;
    void PopTo(std::size_t depth) { scopes_.erase(scopes_.begin() + static_cast<std::ptrdiff_t>(depth), scopes_.end()); }

    ReadOptions options_;
    std::vector<Scope> scopes_;
};

/// Reads `record` from `node` with `options`.
template <FieldRecord T> void ReadFields(const YamlNode& node, T& record, const ReadOptions& options = {})
{
    YamlReader reader(options);
    reader.Read(node, record);
}

} // namespace Engine
