/*
 * Turns the YAML text of a controller into an AnimatorController whose cross-references are plain
 * integer indices. Parse reads parameters and clips first, then each layer's states and finally
 * its transitions, because later parts refer to earlier ones by name and those names are resolved
 * on the spot. Parameters and states are looked up through AnimatorHash, the same function callers
 * use at run time, while clips are matched by their text. Reader wraps node access so that a
 * missing key, a wrong kind or an unknown name throws with the source and position, and no
 * half-built controller is returned.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/math/Euler.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

std::uint32_t AnimatorHash(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (char c : name) {
        // The cast keeps the hash the same across platforms: where char is signed, a byte such as
        // 0xC3 would otherwise sign-extend and flip the upper 24 bits too. An empty name skips the
        // loop and yields the starting value, not 0.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Linear scan where the first match wins, so of two states with the same name only the earlier can
// be found. Callers must check for -1 before indexing.
int AnimatorController::Layer::FindState(std::uint32_t hash) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::uint32_t hash) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

struct Reader {
    const std::string& source;

    [[noreturn]] void Fail(const YAML::Node& node, const std::string& what) const
    {
        const YAML::Mark m = node.Mark();
        if (m.line >= 0)
            throw std::runtime_error(source + ":" + std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1) + ": " +
                                     what);
        throw std::runtime_error(source + ": " + what);
    }
    YAML::Node Required(const YAML::Node& map, const char* key) const
    {
        YAML::Node v = map[key];
        if (!v) Fail(map, std::string("missing key '") + key + "'");
        return v;
    }
    // The fallback covers only an absent key. A key that is present but cannot be converted fails
    // at the value's own position instead of silently taking the default.
    template <class T> T Get(const YAML::Node& map, const char* key, T fallback) const
    {
        YAML::Node v = map[key];
        if (!v) return fallback;
        try {
            return v.as<T>();
        } catch (const YAML::Exception&) {
            Fail(v, std::string("'") + key + "' has a value of the wrong kind");
        }
    }
    // `first` is the index of the x component, and the sequence must end right after z: with first
    // = 1 exactly 4 entries are accepted.
    glm::vec3 Vec3(const YAML::Node& n, std::size_t first) const
    {
        if (!n.IsSequence() || n.size() != first + 3) Fail(n, "expected [time, x, y, z]");
        try {
            return {n[first].as<float>(), n[first + 1].as<float>(), n[first + 2].as<float>()};
        } catch (const YAML::Exception&) {
            Fail(n, "expected numbers in [time, x, y, z]");
        }
    }
};

AnimatorController::ConditionMode ModeOf(const Reader& r, const YAML::Node& n)
{
    using M = AnimatorController::ConditionMode;
    const std::string s = n.as<std::string>();
    if (s == "equals") return M::Equals;
    if (s == "notEqual") return M::NotEqual;
    if (s == "greater") return M::Greater;
    if (s == "less") return M::Less;
    if (s == "if") return M::If;
    if (s == "ifNot") return M::IfNot;
    r.Fail(n, "unknown condition mode '" + s + "' (equals, notEqual, greater, less, if, ifNot)");
}

} // namespace

AnimatorController AnimatorController::Parse(std::string_view text, const std::string& source)
{
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& e) {
        throw std::runtime_error(source + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
                                 ": " + e.msg);
    }
    const Reader r{source};
    // Empty text loads as a null node rather than a parse error, so it is rejected here.
    if (!root.IsMap()) r.Fail(root, "expected a map with parameters, layers and clips");

    AnimatorController c;
    c.name = r.Get<std::string>(root, "name", source);

    // A missing key iterates as an empty list, which makes parameters optional; clips, curves,
    // transitions and conditions work the same way, whereas layers, states and keys go through
    // Required.
    for (const YAML::Node& p : root["parameters"]) {
        Parameter param;
        param.name = r.Get<std::string>(p, "name", "");
        if (param.name.empty()) r.Fail(p, "a parameter needs a name");
        param.hash = AnimatorHash(param.name);
        const std::string type = r.Get<std::string>(p, "type", "int");
        if (type == "int")
            param.type = ParameterType::Int;
        else if (type == "float")
            param.type = ParameterType::Float;
        else if (type == "bool")
            param.type = ParameterType::Bool;
        else
            r.Fail(p["type"], "unknown parameter type '" + type + "' (int, float, bool)");
        // Defaults are stored as float whatever the parameter type, so a bool default is written
        // as 0 or 1; the word `true` fails as the wrong kind.
        param.defaultValue = r.Get<float>(p, "default", 0.0f);
        c.parameters.push_back(std::move(param));
    }

    for (const YAML::Node& clipNode : root["clips"]) {
        AnimationClip clip;
        clip.name = r.Get<std::string>(clipNode, "name", "");
        // Keeps the length above zero: a clip given as 0 or negative becomes 0.0001 seconds long.
        clip.length = std::max(1e-4f, r.Get<float>(clipNode, "length", 1.0f));
        clip.loop = r.Get<bool>(clipNode, "loop", true);
        for (const YAML::Node& curveNode : clipNode["curves"]) {
            AnimationClip::Curve curve;
            curve.path = r.Get<std::string>(curveNode, "path", "");
            const std::string prop = r.Get<std::string>(curveNode, "property", "position");
            if (prop == "position")
                curve.property = AnimationClip::Property::Position;
            else if (prop == "rotation")
                curve.property = AnimationClip::Property::Rotation;
            else if (prop == "scale")
                curve.property = AnimationClip::Property::Scale;
            else
                r.Fail(curveNode["property"], "unknown property '" + prop + "' (position, rotation, scale)");
            for (const YAML::Node& k : r.Required(curveNode, "keys")) {
                // Braced initialisers run left to right, so k[0] is read before Vec3 makes its own
                // check; the shape has to be tested ahead of both.
                if (!k.IsSequence() || k.size() != 4) r.Fail(k, "expected [time, x, y, z]");
                AnimationClip::Key key{k[0].as<float>(), r.Vec3(k, 1), glm::quat(1, 0, 0, 0)};
                // Converted once at load. Position and scale keys keep the identity quaternion.
                if (curve.property == AnimationClip::Property::Rotation) key.rotation = EulerToQuaternion(key.value);
                curve.keys.push_back(key);
            }
            // Keys may be listed in any order in the file; the stable sort leaves keys with equal
            // times in their written order.
            std::stable_sort(curve.keys.begin(), curve.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            if (curve.keys.empty()) r.Fail(curveNode, "a curve needs at least one key");
            clip.curves.push_back(std::move(curve));
        }
        c.clips.push_back(std::move(clip));
    }
    // Needs the clip list to be complete, which is why clips are read before layers. If two clips
    // share a name, the first is used.
    auto clipIndex = [&](const YAML::Node& n) {
        const std::string name = n.as<std::string>();
        for (std::size_t i = 0; i < c.clips.size(); ++i)
            if (c.clips[i].name == name) return static_cast<int>(i);
        r.Fail(n, "no clip is named '" + name + "'");
    };
    // Returns an index rather than a pointer, so the reference stays valid when the controller is
    // copied or moved.
    auto paramIndex = [&](const YAML::Node& n) {
        const std::string name = n.as<std::string>();
        const int i = c.FindParameter(AnimatorHash(name));
        if (i < 0) r.Fail(n, "no parameter is named '" + name + "'");
        return i;
    };

    for (const YAML::Node& layerNode : r.Required(root, "layers")) {
        Layer layer;
        layer.name = r.Get<std::string>(layerNode, "name", "Layer");
        layer.weight = r.Get<float>(layerNode, "weight", 1.0f);
        for (const YAML::Node& s : r.Required(layerNode, "states")) {
            State state;
            state.name = r.Get<std::string>(s, "name", "");
            if (state.name.empty()) r.Fail(s, "a state needs a name");
            state.hash = AnimatorHash(state.name);
            // Without a clip key the index stays -1, the state that holds the pose.
            if (s["clip"]) state.clip = clipIndex(s["clip"]);
            state.speed = r.Get<float>(s, "speed", 1.0f);
            if (s["speedParameter"]) state.speedParameter = paramIndex(s["speedParameter"]);
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty()) r.Fail(layerNode, "a layer needs at least one state");
        // Defined only after the states loop, so a transition may name states in whatever order
        // they were listed. The search covers this layer alone, so transitions cannot cross
        // layers.
        auto stateIndex = [&](const YAML::Node& n) {
            const int i = layer.FindState(AnimatorHash(n.as<std::string>()));
            if (i < 0) r.Fail(n, "no state is named '" + n.as<std::string>() + "' in layer '" + layer.name + "'");
            return i;
        };
        if (layerNode["entry"]) layer.entry = stateIndex(layerNode["entry"]);
        for (const YAML::Node& t : layerNode["transitions"]) {
            Transition tr;
            const YAML::Node from = r.Required(t, "from");
            // The word "any" is tested before the lookup, so it takes precedence over a state of
            // that name as a source; `to` has no such special case.
            tr.from = from.as<std::string>() == "any" ? -1 : stateIndex(from);
            tr.to = stateIndex(r.Required(t, "to"));
            tr.duration = r.Get<float>(t, "duration", 0.1f);
            for (const YAML::Node& cn : t["conditions"]) {
                Condition cond;
                cond.parameter = paramIndex(r.Required(cn, "parameter"));
                // A condition that gives only its parameter means "equals 0", since the mode
                // defaults to Equals and the value to 0.
                cond.mode = cn["mode"] ? ModeOf(r, cn["mode"]) : ConditionMode::Equals;
                cond.threshold = r.Get<float>(cn, "value", 0.0f);
                tr.conditions.push_back(cond);
            }
            layer.transitions.push_back(std::move(tr));
        }
        // Moving the layer is harmless to its transitions because they hold positions in `states`,
        // not addresses.
        c.layers.push_back(std::move(layer));
    }
    return c;
}

} // namespace Engine
