/*
 * Converts records to JSON text and back by way of their field declarations. Writing sends a
 * JsonWriter through the record; it builds a tree in memory, keeping a stack of the containers
 * that are open, and the finished tree is then printed. Reading checks the text with the JSON
 * library, prints the tree again in compact form and leaves the filling of the fields to the Yaml
 * reader. A change to how a field type is written here must therefore stay readable for that
 * reader.
 */
#include "game/core/Json.h"

#include "engine/math/Euler.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/AssetResolver.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace Vellox::Utilities {

namespace {

// Builds a JSON tree from field declarations.
class JsonWriter final : public Engine::FieldVisitor {
public:
    // Keeps a pointer to the caller's root, which must outlive the writer and already be an
    // object, so that even a record without fields prints as {}.
    explicit JsonWriter(nlohmann::json& root) { stack_.push_back(&root); }

    Mode GetMode() const override { return Mode::Write; }

    void VisitBool(const Engine::FieldKey& key, bool& value, Engine::FieldFlags) override { Slot(key) = value; }
    void VisitInt(const Engine::FieldKey& key, std::int32_t& value, Engine::FieldFlags) override { Slot(key) = value; }
    // JSON numbers are stored as double, so 0.1f prints as 0.10000000149011612. NaN and infinity
    // print as null, since JSON has no form for them.
    void VisitFloat(const Engine::FieldKey& key, float& value, Engine::FieldFlags) override { Slot(key) = value; }
    void VisitString(const Engine::FieldKey& key, std::string& value, Engine::FieldFlags) override { Slot(key) = value; }
    void VisitEnum(const Engine::FieldKey& key, const Engine::EnumAccess& value, Engine::FieldFlags) override
    {
        const std::int64_t number = value.get(value.value);
        // Known values are written by name; a number the table does not list is written as it is,
        // so it is not lost.
        const Engine::EnumEntry* entry = value.table->FindValue(number);
        if (entry)
            Slot(key) = entry->name;
        else
            Slot(key) = number;
    }
    void VisitVector(const Engine::FieldKey& key, float* values, int count, Engine::FieldFlags) override
    {
        nlohmann::json& slot = Slot(key);
        slot = nlohmann::json::array();
        for (int i = 0; i < count; ++i) slot.push_back(values[i]);
    }
    // Stored as three Euler angles, not as the four components of the quaternion.
    void VisitQuaternion(const Engine::FieldKey& key, glm::quat& value, Engine::FieldFlags) override
    {
        const glm::vec3 e = Engine::QuaternionToEuler(value);
        Slot(key) = {e.x, e.y, e.z};
    }
    void VisitColor32(const Engine::FieldKey& key, glm::u8vec4& value, Engine::FieldFlags) override
    {
        // The list becomes an array of four numbers, such as [255, 0, 0, 255].
        Slot(key) = {value.r, value.g, value.b, value.a};
    }
    void VisitCurve(const Engine::FieldKey& key, const Engine::CurveAccess& value, Engine::FieldFlags) override
    {
        nlohmann::json& slot = Slot(key);
        slot = nlohmann::json::array();
        for (std::size_t i = 0; i < value.ops->count(value.curve); ++i) {
            const Engine::CurveKey k = value.ops->get(value.curve, i);
            // Each inner pair starts with a string, so the library turns the four pairs into one
            // object per key rather than into nested arrays.
            slot.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
        }
    }
    void VisitRecord(const Engine::FieldKey& key, const Engine::RecordAccess& value, Engine::FieldFlags) override
    {
        nlohmann::json& slot = Slot(key);
        // A new slot holds null, so without this line a record with no fields would be written as
        // null instead of {}.
        slot = nlohmann::json::object();
        // While the record is on the stack, the fields it visits land in its own object. Push and
        // pop must stay paired, or later fields of the parent would end up in the child.
        stack_.push_back(&slot);
        value.Visit(*this);
        stack_.pop_back();
    }
    void VisitList(const Engine::FieldKey& key, const Engine::ListAccess& value, Engine::FieldFlags flags) override
    {
        nlohmann::json& slot = Slot(key);
        slot = nlohmann::json::array();
        stack_.push_back(&slot);
        // Element keys make Slot append, so the array follows list order. The array grows only
        // after the previous element is finished and popped, so no pointer on the stack is left
        // dangling when it reallocates.
        for (std::size_t i = 0; i < value.Size(); ++i) value.VisitElement(i, *this, flags);
        stack_.pop_back();
    }
    void VisitObjectRef(const Engine::FieldKey& key, Engine::SceneObject*& value, Engine::FieldFlags) override
    {
        // References are written as the object's name, or null when unset.
        Slot(key) = value ? nlohmann::json(value->Name()) : nlohmann::json(nullptr);
    }
    void VisitComponentRef(const Engine::FieldKey& key, const Engine::ComponentRefAccess& value, Engine::FieldFlags) override
    {
        // Writes the name of the owning object; which component was meant is not recorded.
        Engine::Component* component = value.ops->get(value.slot);
        Slot(key) = component ? nlohmann::json(component->Object().Name()) : nlohmann::json(nullptr);
    }
    void VisitAssetRef(const Engine::FieldKey& key, const Engine::AssetRefAccess& value, Engine::FieldFlags) override
    {
        const void* asset = value.ops->get(value.slot);
        // IsOpen is tested before Instance() is used; with resources closed, even a set reference
        // is written as null.
        if (!asset || !Engine::Resources::IsOpen()) {
            Slot(key) = nullptr;
            return;
        }
        Slot(key) = Engine::Resources::Instance().AssetKey(value.ops->type(), asset);
    }

private:
    // Finds the place for a value in the innermost open container. For a list element each call
    // appends a new entry, so a visit method must call this exactly once per value; for a named
    // field it creates or reuses the member.
    nlohmann::json& Slot(const Engine::FieldKey& key)
    {
        nlohmann::json& container = *stack_.back();
        if (key.IsElement()) {
            container.push_back(nullptr);
            return container.back();
        }
        return container[std::string(key.name)];
    }

    // The last entry is the container being filled and the first is the root. The pointers do not
    // own the nodes.
    std::vector<nlohmann::json*> stack_;
};

} // namespace

// Both checks come before the record is touched, so malformed text or a top-level value that is
// not an object, such as [1], leaves it unchanged.
void Json::Overwrite(std::string_view text, const Engine::RecordAccess& record)
{
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::invalid_argument(std::string("JSON text: ") + e.what());
    }
    if (!parsed.is_object())
        throw std::invalid_argument("JSON text: expected an object, found " + std::string(parsed.type_name()));
    // JSON in its compact form is YAML flow text, so the same reader applies the same rules.
    Yaml::Read(Yaml::Parse(parsed.dump(), "json"), record);
}

// The library keeps object members sorted by name, so the output does not follow declaration
// order. The text is indented by two spaces, and a string that is not valid UTF-8 makes dump
// throw.
std::string Json::Write(const Engine::RecordAccess& record)
{
    nlohmann::json root = nlohmann::json::object();
    JsonWriter writer(root);
    record.Visit(writer);
    return root.dump(2);
}

std::string Json::ReadFile(std::string_view path) { return Engine::Resources::Instance().ReadText(path, ".json"); }

} // namespace Vellox::Utilities
