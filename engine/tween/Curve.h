#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

namespace Engine {

/// One key of a Curve. Field names are the keys of the serialised form:
/// a YAML list of {time, value, inTangent, outTangent}.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope (value per unit of time) arriving at this key.
    float inTangent = 0.0f;
    /// Slope leaving this key. An infinite tangent on either side of a segment holds the
    /// segment's first value until the next key (a step).
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

/// A keyframed curve: cubic Hermite segments between keys ordered by time, shaped by the
/// keys' tangents. Used as easing it maps normalised time 0..1 to the eased fraction.
/// Before the first key it answers the first value, after the last key the last value;
/// an empty curve answers 0.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; they are sorted by time (stably). Throws std::invalid_argument
    /// naming the key index when a time or value is not finite or a tangent is NaN.
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::vector<Keyframe> keys);

    /// A polyline through (time, value) points: every segment is a straight line.
    static Curve Linear(std::initializer_list<std::pair<float, float>> points);

    /// Replaces the keys (same rules and errors as the constructor).
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }

    /// The curve's value at `time`.
    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

} // namespace Engine
