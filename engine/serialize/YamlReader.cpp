/*
 * Fills typed fields from a parsed YAML tree. ReadRecord opens a scope for the top map and hands
 * the reader to the record, which calls back a Visit method for its fields; those look their key
 * up in the innermost scope, convert the node and write the target. Records, lists and curve keys
 * push further scopes, so the stack serves both for lookup and for spelling the key path in
 * messages. An absent optional key leaves its field as it was. A fault throws at the node's
 * position, and fields read before it keep their new values.
 */
#include "engine/serialize/YamlReader.h"

#include "engine/math/Euler.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetResolver.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/ValueText.h"
#include "engine/serialize/YamlError.h"

#include <cmath>
#include <stdexcept>
#include <typeindex>

namespace Engine {

namespace {
// Quotes scalar text so that an empty or odd value stays visible in the message, as in "found ''".
std::string Found(const YamlNode& node)
{
    switch (node.GetKind()) {
    case YamlNode::Kind::Null: return "nothing";
    case YamlNode::Kind::Scalar: return "'" + node.Scalar() + "'";
    case YamlNode::Kind::Sequence: return "a list";
    case YamlNode::Kind::Map: return "a map";
    }
    return "?";
}

// The loop also strips repeated prefixes: "././Arm/Hand" gives "Arm/Hand". Both "." and "./" end
// up empty, which FindObject takes as the root. The result is a view into the caller's text and
// must not outlive it.
std::string_view TrimPath(std::string_view path)
{
    while (path.substr(0, 2) == "./") path.remove_prefix(2);
    if (path == ".") return {};
    return path;
}
} // namespace

SceneObject* TreeObjectResolver::FindObject(std::string_view path)
{
    path = TrimPath(path);
    if (path.empty()) return root_;
    return root_->FindPath(path);
}

YamlReader::YamlReader(ReadOptions options) : options_(std::move(options)) { scopes_.reserve(8); }

const TypeRegistry& YamlReader::Types() const { return options_.types ? *options_.types : TypeRegistry::Instance(); }

// Joins the keys of the open scopes, outermost first, and then `key`. An element adds its index in
// brackets and a name is set off by a dot: scopes "items" and element 2 with key "speed" give
// "items[2].speed". Empty names add nothing, so the top-level scope leaves no trace in the path.
std::string YamlReader::KeyPath(const FieldKey& key) const
{
    std::string path;
    auto append = [&](const FieldKey& k) {
        if (k.IsElement()) {
            path += '[' + std::to_string(k.index) + ']';
        } else if (!k.name.empty()) {
            if (!path.empty()) path += '.';
            path += k.name;
        }
    };
    for (const Scope& s : scopes_) append(s.key);
    append(key);
    return path;
}

void YamlReader::Fail(const YamlNode& node, const FieldKey& key, const std::string& what) const
{
    node.Fail(what, KeyPath(key));
}

// Does not return, since the node's Fail throws. The Visit methods rely on this: after the call
// they use the node as if the check had passed.
void YamlReader::Expected(const YamlNode& node, const FieldKey& key, const char* what) const
{
    Fail(node, key, std::string("expected ") + what + " for '" + KeyPath(key) + "', found " + Found(node));
}

// Finds the node for `key` in the innermost scope. Null means an absent optional key, and callers
// then leave their field alone; a key that is present with a null value still yields a node, so it
// also satisfies Required.
const YamlNode* YamlReader::Lookup(const FieldKey& key, FieldFlags flags)
{
    Scope& scope = scopes_.back();
    // Elements are taken by position and return before `used` is touched, which is why list scopes
    // can carry an empty `used`. The index must be within the sequence.
    if (key.IsElement()) return &(*scope.node)[static_cast<std::size_t>(key.index)];
    const YamlNode& node = *scope.node;
    for (std::size_t i = 0; i < node.Size() && node.IsMap(); ++i) {
        if (node.KeyAt(i) == key.name) {
            // Marks the key as known to the record, so that ReportUnknownKeys passes over it
            // later.
            scope.used[i] = true;
            return &node[i];
        }
    }
    // There is no value node to blame for a missing key, so the error points at the map that lacks
    // it.
    if (HasFlag(flags, FieldFlags::Required)) Fail(node, key, "missing required key '" + KeyPath(key) + "'");
    return nullptr;
}

float YamlReader::NumberAt(const YamlNode& node, const FieldKey& key) const
{
    float value = 0.0f;
    if (!node.IsScalar() || !ValueText::ParseFloat(node.Scalar(), value)) Expected(node, key, "a number");
    return value;
}

// Must run after the record has visited its fields, when `used` is complete, and while its scope
// is still on the stack, because the message takes the enclosing path from there. In Error mode
// the first unknown key throws; otherwise the loop goes on and reports the rest too.
void YamlReader::ReportUnknownKeys(const Scope& scope, std::initializer_list<std::string_view> reserved)
{
    if (options_.unknownKeys == UnknownKeys::Ignore || !scope.node->IsMap()) return;
    const YamlNode& node = *scope.node;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        if (scope.used[i]) continue;
        bool known = false;
        for (std::string_view r : reserved) known = known || node.KeyAt(i) == r;
        if (known) continue;
        const std::string where = YamlError::Where(node.File(), node.KeyLine(i), node.KeyColumn(i));
        std::string what = "unknown key '" + node.KeyAt(i) + "'";
        // An empty key makes KeyPath return just the path of the enclosing scopes; at the top
        // level that is empty and the "in" part is dropped.
        const std::string inside = KeyPath(FieldKey(std::string_view{}));
        if (!inside.empty()) what += " in '" + inside + "'";
        // Throws directly instead of through Fail, because the position wanted is that of the key,
        // not of its value or map.
        if (options_.unknownKeys == UnknownKeys::Error)
            throw YamlError(node.File(), node.KeyLine(i), node.KeyColumn(i), node.KeyAt(i), what);
        Log::Warn("{}: {} (ignored)", where, what);
        if (options_.warnings) options_.warnings->push_back(where + ": " + what + " (ignored)");
    }
}

// A null node counts as a map without entries: optional fields keep their values, while a required
// one still fails. `reserved` names keys that the caller handles itself and that must not be
// reported as unknown.
void YamlReader::ReadRecord(const YamlNode& node, const RecordAccess& record,
                            std::initializer_list<std::string_view> reserved)
{
    if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map of fields, found " + Found(node));
    const std::size_t depth = scopes_.size();
    scopes_.push_back(Scope{&node, FieldKey(std::string_view{}), std::vector<bool>(node.Size(), false)});
    try {
        record.Visit(*this);
        ReportUnknownKeys(scopes_.back(), reserved);
    } catch (...) {
        // Restores the stack before passing the error on, so a caller that catches it can use the
        // reader again without stale scopes in lookups and key paths.
        PopTo(depth);
        throw;
    }
    PopTo(depth);
}

void YamlReader::VisitBool(const FieldKey& key, bool& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (!n->IsScalar() || !ValueText::ParseBool(n->Scalar(), value)) Expected(*n, key, "true or false");
}

void YamlReader::VisitInt(const FieldKey& key, std::int32_t& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    bool outOfRange = false;
    if (n->IsScalar() && ValueText::ParseInt32(n->Scalar(), value, outOfRange)) return;
    if (outOfRange) Fail(*n, key, "integer " + n->Scalar() + " for '" + KeyPath(key) + "' is out of the 32-bit range");
    Expected(*n, key, "an integer");
}

void YamlReader::VisitFloat(const FieldKey& key, float& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    value = NumberAt(*n, key);
}

// Null clears the text, whereas an absent key keeps it. Any scalar is accepted as written, so 12
// is read as the text "12".
void YamlReader::VisitString(const FieldKey& key, std::string& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (n->IsNull()) {
        value.clear();
        return;
    }
    if (!n->IsScalar()) Expected(*n, key, "a text");
    value = n->Scalar();
}

// Tries the text as an entry name first and then as a number, which must equal the value of an
// entry in the table. A number without an entry fails like an unknown name, so the field never
// receives a value outside the table.
void YamlReader::VisitEnum(const FieldKey& key, const EnumAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (n->IsScalar()) {
        if (const EnumEntry* e = value.table->FindName(n->Scalar())) {
            value.set(value.value, e->value);
            return;
        }
        std::int32_t number = 0;
        bool outOfRange = false;
        if (ValueText::ParseInt32(n->Scalar(), number, outOfRange))
            if (const EnumEntry* e = value.table->FindValue(number)) {
                value.set(value.value, e->value);
                return;
            }
    }
    Fail(*n, key, "unknown value " + Found(*n) + " for '" + KeyPath(key) + "'; expected one of " + value.table->NameList());
}

// Reads `count` numbers, 2 to 4, as the buffer has four slots. Numbers are collected there first,
// so a bad third entry leaves `values` untouched instead of half written.
void YamlReader::VisitVector(const FieldKey& key, float* values, int count, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (HasFlag(flags, FieldFlags::Color) && count == 4) {
        std::uint8_t rgba[4];
        if (n->IsScalar() && ValueText::ParseHexColor(n->Scalar(), rgba)) {
            // Hex bytes are scaled to 0..1, so 128 becomes about 0.502. Numbers in the list form
            // are stored as written, without scaling.
            for (int i = 0; i < 4; ++i) values[i] = static_cast<float>(rgba[i]) / 255.0f;
            return;
        }
        if (!n->IsSequence() || (n->Size() != 3 && n->Size() != 4))
            Expected(*n, key, "a colour [r, g, b, a] or \"#RRGGBBAA\"");
        // Alpha starts at 1, so a list of three numbers gives an opaque colour.
        float read[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < n->Size(); ++i) read[i] = NumberAt((*n)[i], key);
        for (int i = 0; i < 4; ++i) values[i] = read[i];
        return;
    }
    if (!n->IsSequence() || n->Size() != static_cast<std::size_t>(count)) {
        static const char* const kExpected[] = {"", "", "a list of 2 numbers", "a list of 3 numbers", "a list of 4 numbers"};
        Expected(*n, key, kExpected[count >= 2 && count <= 4 ? count : 0]);
    }
    float read[4] = {};
    for (int i = 0; i < count; ++i) read[i] = NumberAt((*n)[static_cast<std::size_t>(i)], key);
    for (int i = 0; i < count; ++i) values[i] = read[i];
}

// The length of the list picks the meaning: three numbers are Euler angles, four are a quaternion.
void YamlReader::VisitQuaternion(const FieldKey& key, glm::quat& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (!n->IsSequence() || (n->Size() != 3 && n->Size() != 4)) Expected(*n, key, "Euler angles in degrees [x, y, z]");
    float read[4] = {};
    for (std::size_t i = 0; i < n->Size(); ++i) read[i] = NumberAt((*n)[i], key);
    if (n->Size() == 3) {
        value = EulerToQuaternion(glm::vec3(read[0], read[1], read[2]));
        return;
    }
    // The text lists x, y, z, w, but the glm constructor takes w first, hence read[3] in front.
    const glm::quat q(read[3], read[0], read[1], read[2]);
    const float length = glm::length(q);
    // Written as a negated comparison so that NaN, for which any ordering test is false, is
    // refused along with lengths near zero. What passes is normalised: [0, 0, 0, 2] has length 2
    // and becomes [0, 0, 0, 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) Fail(*n, key, "quaternion for '" + KeyPath(key) + "' has no length");
    value = q / length;
}

void YamlReader::VisitColor32(const FieldKey& key, glm::u8vec4& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    // Alpha starts at 255, so a list of three channels gives an opaque colour. Channels here are
    // whole numbers 0..255, unlike the float colours of VisitVector.
    std::uint8_t rgba[4] = {0, 0, 0, 255};
    if (n->IsScalar() && ValueText::ParseHexColor(n->Scalar(), rgba)) {
        value = glm::u8vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    if (!n->IsSequence() || (n->Size() != 3 && n->Size() != 4))
        Expected(*n, key, "a colour [r, g, b, a] of 0..255 or \"#RRGGBBAA\"");
    for (std::size_t i = 0; i < n->Size(); ++i) {
        std::int32_t channel = 0;
        bool outOfRange = false;
        const YamlNode& c = (*n)[i];
        if (!c.IsScalar() || !ValueText::ParseInt32(c.Scalar(), channel, outOfRange) || channel < 0 || channel > 255)
            Expected(c, key, "a colour channel 0..255");
        rgba[i] = static_cast<std::uint8_t>(channel);
    }
    value = glm::u8vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Gathers the keys in a local vector and hands them over in one call, so a malformed key leaves
// the curve as it was. Null passes zero keys. A key may be a list or a map, and both forms can be
// mixed in one curve.
void YamlReader::VisitCurve(const FieldKey& key, const CurveAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    std::vector<CurveKey> keys;
    if (!n->IsNull()) {
        if (!n->IsSequence()) Expected(*n, key, "a list of keys {time, value, inTangent, outTangent}");
        keys.resize(n->Size());
        for (std::size_t i = 0; i < n->Size(); ++i) {
            const YamlNode& k = (*n)[i];
            CurveKey& out = keys[i];
            if (k.IsSequence() && k.Size() >= 2 && k.Size() <= 4) {
                // The list form is positional, and entries left out keep the CurveKey defaults:
                // [0, 1] sets time and value but neither tangent.
                float* fields[4] = {&out.time, &out.value, &out.inTangent, &out.outTangent};
                for (std::size_t j = 0; j < k.Size(); ++j) *fields[j] = NumberAt(k[j], key);
                continue;
            }
            if (!k.IsMap()) Expected(k, key, "a key {time, value, inTangent, outTangent}");
            // Two scopes are pushed, one for the curve and one for the key, so that a fault reads
            // like "fade[1].time". The first serves just the path; the second is where VisitFloat
            // looks up its names.
            scopes_.push_back(Scope{n, key, {}});
            // Taken after the first push, so `depth - 1` is the height before both, and PopTo
            // removes the pair.
            const std::size_t depth = scopes_.size();
            scopes_.push_back(Scope{&k, FieldKey::Element(i), std::vector<bool>(k.Size(), false)});
            try {
                VisitFloat("time", out.time, FieldFlags::Required);
                VisitFloat("value", out.value, FieldFlags::Required);
                VisitFloat("inTangent", out.inTangent, FieldFlags::None);
                VisitFloat("outTangent", out.outTangent, FieldFlags::None);
                ReportUnknownKeys(scopes_.back(), {});
            } catch (...) {
                PopTo(depth - 1);
                throw;
            }
            PopTo(depth - 1);
        }
    }
    try {
        value.ops->set(value.curve, keys.data(), keys.size());
    } catch (const std::invalid_argument& e) {
        // The curve's own complaint about its keys carries no file position, so it is rethrown at
        // the list node. Other exception types pass through unchanged.
        Fail(*n, key, "curve '" + KeyPath(key) + "': " + e.what());
    }
}

// Null is treated like an absent key: the nested record keeps its values, and its own required
// fields are not checked.
void YamlReader::VisitRecord(const FieldKey& key, const RecordAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n || n->IsNull()) return;
    if (!n->IsMap()) Expected(*n, key, "a map of fields");
    const std::size_t depth = scopes_.size();
    scopes_.push_back(Scope{n, key, std::vector<bool>(n->Size(), false)});
    try {
        value.Visit(*this);
        ReportUnknownKeys(scopes_.back(), {});
    } catch (...) {
        PopTo(depth);
        throw;
    }
    PopTo(depth);
}

// Null empties a resizable list but leaves a fixed one alone. A fixed list must match in length
// exactly. A resizable one takes its new length before the elements are read, so an error in an
// element leaves it already resized.
void YamlReader::VisitList(const FieldKey& key, const ListAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (n->IsNull()) {
        if (!value.IsFixed()) value.Resize(0);
        return;
    }
    if (!n->IsSequence()) Expected(*n, key, "a list");
    if (value.IsFixed() && n->Size() != value.Size())
        Fail(*n, key,
             "expected " + std::to_string(value.Size()) + " entries for '" + KeyPath(key) + "', found " +
                 std::to_string(n->Size()));
    if (!value.IsFixed()) value.Resize(n->Size());
    const std::size_t depth = scopes_.size();
    scopes_.push_back(Scope{n, key, {}});
    try {
        // Required concerns the list's key and is dropped for the elements; the other flags, such
        // as Color, are passed on to them.
        for (std::size_t i = 0; i < n->Size(); ++i) value.VisitElement(i, *this, Without(flags, FieldFlags::Required));
    } catch (...) {
        PopTo(depth);
        throw;
    }
    PopTo(depth);
}

// Returns a valid object or throws, so callers use the result without a null test. It fails when
// no object resolver was given in the options.
SceneObject* YamlReader::ResolveObject(const YamlNode& node, const FieldKey& key, std::string_view path) const
{
    if (!options_.objects) Fail(node, key, "'" + KeyPath(key) + "' refers to an object, which only a template can hold");
    SceneObject* object = options_.objects->FindObject(path);
    if (!object) Fail(node, key, "no object '" + std::string(path) + "' in the template for '" + KeyPath(key) + "'");
    return object;
}

void YamlReader::VisitObjectRef(const FieldKey& key, SceneObject*& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    // Null clears the reference before any resolver is needed. An empty text is not null: it goes
    // on as a path, which TreeObjectResolver resolves to the root.
    if (n->IsNull()) {
        value = nullptr;
        return;
    }
    if (!n->IsScalar()) Expected(*n, key, "a path to an object");
    value = ResolveObject(*n, key, n->Scalar());
}

// Takes two forms. A plain path picks the first component on the object that the slot accepts;
// {path, type} names the component type, for objects where several would fit.
void YamlReader::VisitComponentRef(const FieldKey& key, const ComponentRefAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    if (n->IsNull()) {
        value.ops->set(value.slot, nullptr);
        return;
    }
    const std::string wanted = Types().DisplayName(std::type_index(value.ops->type()));
    if (n->IsScalar()) {
        SceneObject* object = ResolveObject(*n, key, n->Scalar());
        for (const auto& c : object->Components())
            if (value.ops->accepts(c.get())) {
                value.ops->set(value.slot, c.get());
                return;
            }
        Fail(*n, key, "object '" + n->Scalar() + "' has no " + wanted + " for '" + KeyPath(key) + "'");
    }
    if (!n->IsMap() || !n->Has("path") || !n->Has("type")) Expected(*n, key, "a path to an object, or {path, type}");
    const YamlNode& pathNode = n->Get("path");
    const YamlNode& typeNode = n->Get("type");
    // A null path is allowed in the map form; its scalar text is empty, so it is looked up as the
    // empty path.
    if (!pathNode.IsScalar() && !pathNode.IsNull()) Expected(pathNode, key, "a path to an object");
    const TypeInfo* info = typeNode.IsScalar() ? Types().Find(typeNode.Scalar()) : nullptr;
    if (!info) Fail(typeNode, key, "unknown type " + Found(typeNode) + " for '" + KeyPath(key) + "'");
    SceneObject* object = ResolveObject(pathNode, key, pathNode.Scalar());
    for (const auto& c : object->Components())
        if (std::type_index(typeid(*c)) == info->type) {
            // The named type may exist on the object and still not fit the slot; `set` then
            // returns false and the error names both types.
            if (!value.ops->set(value.slot, c.get()))
                Fail(*n, key, info->name + " is not a " + wanted + " for '" + KeyPath(key) + "'");
            return;
        }
    Fail(*n, key, "object '" + pathNode.Scalar() + "' has no " + info->name + " for '" + KeyPath(key) + "'");
}

void YamlReader::VisitAssetRef(const FieldKey& key, const AssetRefAccess& value, FieldFlags flags)
{
    const YamlNode* n = Lookup(key, flags);
    if (!n) return;
    // Null and empty text both clear the reference. This comes before the check for a resource
    // store, so text read without one may still hold empty references.
    if (n->IsNull() || (n->IsScalar() && n->Scalar().empty())) {
        value.ops->set(value.slot, nullptr);
        return;
    }
    if (!n->IsScalar()) Expected(*n, key, "a resource path or name");
    const std::string wanted = Types().DisplayName(std::type_index(value.ops->type()));
    if (!options_.assets) Fail(*n, key, "'" + KeyPath(key) + "' refers to an asset, but no resource store reads this text");
    void* asset = nullptr;
    try {
        // Exceptions from loading are rethrown at this node, so the message tells which reference
        // asked for the asset as well as why it failed. A null result is reported separately below
        // as not found.
        asset = options_.assets->ResolveAsset(*value.ops, n->Scalar());
    } catch (const std::exception& e) {
        Fail(*n, key, "cannot load " + wanted + " '" + n->Scalar() + "' for '" + KeyPath(key) + "': " + e.what());
    }
    if (!asset) Fail(*n, key, "no " + wanted + " '" + n->Scalar() + "' for '" + KeyPath(key) + "'");
    value.ops->set(value.slot, asset);
}

} // namespace Engine
