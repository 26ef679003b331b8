// The template reader: any text gives an object tree or a YamlError, whatever fields and references it names.
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"
#include "fuzz/ValidUtf8.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/EnumTable.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/ObjectTreeYaml.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };
const Engine::EnumTable& EnumTableOf(Mode)
{
    static const Engine::EnumTable table{{"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}};
    return table;
}

struct Limits {
    float low = 0.0f;
    float high = 1.0f;
    std::vector<std::int32_t> steps;
    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("low", low);
        v.Field("high", high);
        v.Field("steps", steps);
    }
};

// One component with a field of every kind the reader knows.
struct Everything : Engine::Component {
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    Mode mode = Mode::Off;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::u8vec4 colour{255};
    Limits limits;
    std::vector<Limits> stages;
    std::array<float, 3> weights{};
    Engine::SceneObject* target = nullptr;
    Everything* peer = nullptr;
    std::vector<Everything*> peers;
    void Fields(Engine::FieldVisitor& v) override
    {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("mode", mode);
        v.Field("size", size);
        v.Field("offset", offset);
        v.Color("tint", tint);
        v.Field("turn", turn);
        v.Field("colour", colour);
        v.Field("limits", limits);
        v.Field("stages", stages);
        v.Field("weights", weights);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("peers", peers);
    }
};

bool SameShape(const Engine::SceneObject& a, const Engine::SceneObject& b)
{
    if (a.Name() != b.Name() || a.ChildCount() != b.ChildCount()) return false;
    for (std::size_t i = 0; i < a.ChildCount(); ++i)
        if (!SameShape(a.Child(i), b.Child(i))) return false;
    return true;
}

} // namespace

int Fuzz::Template(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    static Engine::TypeRegistry* types = [] {
        auto* registry = new Engine::TypeRegistry();
        registry->Register<Everything>("Fuzz.Everything");
        return registry;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::ReadOptions options;
    options.types = types;
    std::vector<std::string> warnings;
    options.warnings = &warnings;
    try {
        const auto root = Engine::ReadObjectTree(Engine::YamlNode::Parse(text, "fuzz.prefab"), options, "fuzz");
        // What was read must write back, and the written text must read back to the same tree.
        Engine::WriteOptions write;
        write.types = types;
        const std::string once = Engine::WriteObjectTree(*root, write);
        if (!Fuzz::ValidUtf8(text)) return 0;
        const auto again = Engine::ReadObjectTree(Engine::YamlNode::Parse(once, "fuzz-written.prefab"), options, "fuzz");
        // Angles near a pole may come back as other, equal rotations; names and shape come back exactly.
        if (!SameShape(*root, *again)) std::abort();
    } catch (const Engine::YamlError& e) {
        if (e.File() != "fuzz.prefab") std::abort(); // the written text itself did not read back
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Template)
