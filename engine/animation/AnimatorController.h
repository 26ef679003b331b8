#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Hash of a state or parameter name (stable across runs and platforms).
std::uint32_t AnimatorHash(std::string_view name);

/// Keyframed local transforms of child objects, addressed by path from the animator's object.
struct AnimationClip {
    enum class Property { Position, Rotation, Scale };
    struct Key {
        float time;
        glm::vec3 value;    // position, scale, or Euler degrees for rotation
        glm::quat rotation; // filled for rotation curves
    };
    struct Curve {
        std::string path; // "" is the animator's own object
        Property property = Property::Position;
        std::vector<Key> keys; // sorted by time
    };
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<Curve> curves;
};

/// Parameters, layers, states and transitions of an animated object (a .controller asset).
struct AnimatorController {
    enum class ParameterType { Int, Float, Bool };
    struct Parameter {
        std::string name;
        std::uint32_t hash = 0;
        ParameterType type = ParameterType::Int;
        float defaultValue = 0.0f;
    };
    enum class ConditionMode { Equals, NotEqual, Greater, Less, If, IfNot };
    struct Condition {
        int parameter = -1; // index into parameters
        ConditionMode mode = ConditionMode::Equals;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1; // state index; -1: from any state
        int to = 0;
        float duration = 0.1f; // seconds of fixed time
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        std::uint32_t hash = 0;
        int clip = -1; // index into clips; -1: holds the pose
        float speed = 1.0f;
        int speedParameter = -1; // a float parameter that multiplies the speed
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        int entry = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int FindState(std::uint32_t hash) const;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimationClip> clips;

    int FindParameter(std::uint32_t hash) const;

    /// Reads the YAML text of a .controller; errors name `source`, the line and the key.
    static AnimatorController Parse(std::string_view yaml, const std::string& source);
};

} // namespace Engine
