/*
 * Turns visited fields into YAML text by driving a yaml-cpp emitter. A record visits itself with
 * the writer, the Visit methods emit the key through KeyOf and then the value through the building
 * blocks, and nested records and lists come back into the same Visit methods. The emitter keeps
 * the nesting between calls, so a map or list that is opened must also be closed, in order. Values
 * that cannot be written throw std::logic_error before their own key is emitted.
 */
#include "engine/serialize/YamlWriter.h"

#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetResolver.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/ValueText.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace Engine {

// Keeps the emitter's type out of the header, so code that includes YamlWriter.h does not need
// yaml-cpp.
struct YamlWriter::Impl {
    YAML::Emitter out;
};

YamlWriter::YamlWriter(WriteOptions options) : options_(options), impl_(std::make_unique<Impl>())
{
    impl_->out.SetIndent(2);
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
YamlWriter::~YamlWriter() = default;

const TypeRegistry& YamlWriter::Types() const { return options_.types ? *options_.types : TypeRegistry::Instance(); }

void YamlWriter::BeginMap() { impl_->out << YAML::BeginMap; }
void YamlWriter::EndMap() { impl_->out << YAML::EndMap; }
void YamlWriter::BeginList(bool flow)
{
    // Flow holds for the group opened next, not for later ones, so it has to be sent again before
    // each list or map that should stay on one line.
    if (flow) impl_->out << YAML::Flow;
    impl_->out << YAML::BeginSeq;
}
void YamlWriter::EndList() { impl_->out << YAML::EndSeq; }
void YamlWriter::Key(std::string_view key) { impl_->out << YAML::Key << std::string(key) << YAML::Value; }
void YamlWriter::Text(std::string_view text)
{
    // A plain scalar loses control characters (a trailing CR reads as a line end) and edge spaces:
    // such text is written quoted, with escapes, so it reads back as it was.
    const bool plainKeepsIt =
        text.empty() || (text.front() != ' ' && text.back() != ' ' && std::none_of(text.begin(), text.end(), [](char c) {
                             // Through the cast, bytes of 0x80 and above stay large where char is
                             // signed. Without it UTF-8 text would count as control characters and
                             // be quoted.
                             return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                         }));
    // Plain here leaves the choice to the emitter, which still quotes text that would break the
    // syntax, such as "a: b".
    if (plainKeepsIt)
        impl_->out << std::string(text);
    else
        impl_->out << YAML::DoubleQuoted << std::string(text);
}
// The number goes out as ready-made text, so FormatFloat decides the digits and not the emitter's
// precision setting.
void YamlWriter::Number(float value) { impl_->out << ValueText::FormatFloat(value); }
void YamlWriter::Integer(std::int64_t value) { impl_->out << std::to_string(value); }
void YamlWriter::Boolean(bool value) { impl_->out << (value ? "true" : "false"); }
void YamlWriter::Null() { impl_->out << YAML::Null; }

std::string YamlWriter::Result() const
{
    // The emitter does not throw on a structural mistake, such as closing a map that was never
    // opened. It remembers the error, which surfaces here.
    if (!impl_->out.good()) throw std::logic_error("YAML writer: " + impl_->out.GetLastError());
    std::string text = impl_->out.c_str();
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

void YamlWriter::WriteRecord(const RecordAccess& record)
{
    BeginMap();
    // If a field throws, EndMap is not reached and the map stays open, so discard the writer after
    // an exception.
    record.Visit(*this);
    EndMap();
}

// Opens no map itself: the caller must be between BeginMap and EndMap, and can put keys of its own
// beside the record's.
void YamlWriter::WriteFieldsInline(const RecordAccess& record) { record.Visit(*this); }

void YamlWriter::KeyOf(const FieldKey& key)
{
    // A list element has an index instead of a name, and inside a sequence the value stands alone.
    if (!key.IsElement()) Key(key.name);
}

namespace {
// Names a field in error messages: "entry 2" for a list element, "'length'" for a named field.
std::string Describe(const FieldKey& key)
{
    return key.IsElement() ? "entry " + std::to_string(key.index) : "'" + std::string(key.name) + "'";
}
} // namespace

void YamlWriter::VisitBool(const FieldKey& key, bool& value, FieldFlags)
{
    KeyOf(key);
    Boolean(value);
}

void YamlWriter::VisitInt(const FieldKey& key, std::int32_t& value, FieldFlags)
{
    KeyOf(key);
    Integer(value);
}

void YamlWriter::VisitFloat(const FieldKey& key, float& value, FieldFlags)
{
    KeyOf(key);
    Number(value);
}

void YamlWriter::VisitString(const FieldKey& key, std::string& value, FieldFlags)
{
    KeyOf(key);
    // Written quoted when it would otherwise read back as null (the emitter quotes "~" itself).
    if (value.empty())
        impl_->out << YAML::DoubleQuoted << value;
    else
        Text(value);
}

void YamlWriter::VisitEnum(const FieldKey& key, const EnumAccess& value, FieldFlags)
{
    const std::int64_t number = value.get(value.value);
    const EnumEntry* entry = value.table->FindValue(number);
    if (!entry)
        throw std::logic_error("value " + std::to_string(number) + " of " + Describe(key) +
                               " has no name; expected one of " + value.table->NameList());
    KeyOf(key);
    Text(entry->name);
}

void YamlWriter::VisitVector(const FieldKey& key, float* values, int count, FieldFlags)
{
    KeyOf(key);
    BeginList(true);
    for (int i = 0; i < count; ++i) Number(values[i]);
    EndList();
}

void YamlWriter::VisitQuaternion(const FieldKey& key, glm::quat& value, FieldFlags)
{
    // The angles are rounded in double, because 359.9999 * 1e4 already needs seven digits, about
    // the limit of a float.
    const glm::vec3 euler = QuaternionToEuler(value);
    KeyOf(key);
    BeginList(true);
    // Ten-thousandths of a degree: authored angles come back as written (10, not 9.999999).
    for (int i = 0; i < 3; ++i) {
        const double rounded = std::round(static_cast<double>(euler[i]) * 1e4) / 1e4;
        // Rounding can reach a full turn: 359.99997 becomes 360.0 and is written as 0.
        Number(rounded >= 360.0 ? 0.0f : static_cast<float>(rounded));
    }
    EndList();
}

void YamlWriter::VisitColor32(const FieldKey& key, glm::u8vec4& value, FieldFlags)
{
    KeyOf(key);
    BeginList(true);
    // Integer widens the byte, so 255 is written as digits and not as a character. Alpha is
    // written even when it is 255.
    for (int i = 0; i < 4; ++i) Integer(value[i]);
    EndList();
}

void YamlWriter::VisitCurve(const FieldKey& key, const CurveAccess& value, FieldFlags)
{
    KeyOf(key);
    const std::size_t count = value.ops->count(value.curve);
    BeginList(false);
    for (std::size_t i = 0; i < count; ++i) {
        const CurveKey k = value.ops->get(value.curve, i);
        // The outer list is in block style and each curve key is a one-line map within it.
        impl_->out << YAML::Flow;
        BeginMap();
        Key("time");
        Number(k.time);
        Key("value");
        Number(k.value);
        Key("inTangent");
        Number(k.inTangent);
        Key("outTangent");
        Number(k.outTangent);
        EndMap();
    }
    EndList();
}

void YamlWriter::VisitRecord(const FieldKey& key, const RecordAccess& value, FieldFlags)
{
    KeyOf(key);
    WriteRecord(value);
}

void YamlWriter::VisitList(const FieldKey& key, const ListAccess& value, FieldFlags flags)
{
    KeyOf(key);
    const std::size_t count = value.Size();
    // An empty list is written as [] whatever style the list asks for.
    BeginList(value.ops->flow || count == 0);
    for (std::size_t i = 0; i < count; ++i) value.VisitElement(i, *this, flags);
    EndList();
}

std::string YamlWriter::PathOf(const SceneObject& object) const
{
    const SceneObject* root = options_.treeRoot;
    if (!root) throw std::logic_error("a reference to '" + object.Name() + "' can only be written inside a template");
    if (&object == root) return ".";
    std::vector<const SceneObject*> chain;
    const SceneObject* o = &object;
    // Climbs from the object to the root and collects names from the bottom up. For Middle under
    // Body the chain is Middle, Body, and reading it backwards gives "Body/Middle". The root's own
    // name is not part of the path.
    for (; o && o != root; o = o->Parent()) chain.push_back(o);
    // The climb ran out of parents without meeting the root.
    if (!o) throw std::logic_error("'" + object.Name() + "' lies outside the tree being written");
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    // Looks the path up again as a check. Of two siblings both named Arm the lookup returns one,
    // so a reference to the other is refused instead of silently changing its target.
    if (root->FindPath(path) != &object)
        throw std::logic_error("the path '" + path + "' would find another object of the same name");
    return path;
}

void YamlWriter::VisitObjectRef(const FieldKey& key, SceneObject*& value, FieldFlags)
{
    // The path is worked out before the key is written, since PathOf may throw. The root gives
    // ".", which stays distinct from null.
    const std::string path = value ? PathOf(*value) : std::string();
    KeyOf(key);
    if (value)
        Text(path);
    else
        Null();
}

void YamlWriter::VisitComponentRef(const FieldKey& key, const ComponentRefAccess& value, FieldFlags)
{
    const Component* component = value.ops->get(value.slot);
    if (!component) {
        KeyOf(key);
        Null();
        return;
    }
    const SceneObject& object = component->Object();
    const std::string path = PathOf(object);
    // When the held component is the first one the slot accepts, the object's path alone
    // identifies it. Otherwise the type name is written as well.
    const Component* first = nullptr;
    for (const auto& c : object.Components())
        if (value.ops->accepts(c.get())) {
            first = c.get();
            break;
        }
    if (first == component) {
        KeyOf(key);
        Text(path);
        return;
    }
    const std::type_index type(typeid(*component));
    const std::string_view typeName = Types().NameOf(type);
    if (typeName.empty())
        throw std::logic_error("the component of " + Describe(key) + " is a " + Types().DisplayName(type) +
                               ", which has no registered name");
    // A type name can only stand for the first component of exactly that type. If the object has
    // two MeshRenderer components and the slot holds the second, the reference would be ambiguous,
    // so it throws.
    for (const auto& c : object.Components())
        if (std::type_index(typeid(*c)) == type) {
            if (c.get() != component)
                throw std::logic_error("'" + path + "' has several " + std::string(typeName) + " components; " +
                                       Describe(key) + " cannot name the one it holds");
            break;
        }
    KeyOf(key);
    impl_->out << YAML::Flow;
    BeginMap();
    Key("path");
    Text(path);
    Key("type");
    Text(typeName);
    EndMap();
}

void YamlWriter::VisitAssetRef(const FieldKey& key, const AssetRefAccess& value, FieldFlags)
{
    const void* asset = value.ops->get(value.slot);
    if (!asset) {
        KeyOf(key);
        Null();
        return;
    }
    // Without a resolver the name stays empty and ends in the same error as an empty key from the
    // resolver.
    const std::string name = options_.assets ? options_.assets->AssetKey(value.ops->type(), asset) : std::string();
    if (name.empty()) throw std::logic_error("the asset of " + Describe(key) + " has no resource path to write");
    KeyOf(key);
    Text(name);
}

} // namespace Engine
