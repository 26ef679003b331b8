/*
 * Stores keyframes sorted by time and interpolates between them with cubic Hermite segments. The
 * constructors and Linear all go through SetKeys, which validates and sorts, and Evaluate relies
 * on that order for its binary search.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

Curve::Curve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }

Curve::Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

Curve Curve::Linear(std::initializer_list<std::pair<float, float>> points)
{
    std::vector<std::pair<float, float>> p(points);
    // Sorted here as well as in SetKeys, because the slopes below are taken between neighbours in
    // time.
    std::stable_sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    keys.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) keys.push_back({p[i].first, p[i].second, 0.0f, 0.0f});
    // Each segment's tangents equal its slope, which makes the Hermite segment a line.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        // Points (0, 0) and (2, 6) give slope 3. Points sharing a time get 0 instead of a division
        // by zero.
        const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return Curve(std::move(keys));
}

void Curve::SetKeys(std::vector<Keyframe> keys)
{
    // Checked before sorting, since a NaN time would break the comparison, and before keys_
    // changes, so a throw leaves the old keys in place. The index reported is the caller's
    // position. Infinite tangents pass because they mark steps.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& k = keys[i];
        const char* bad = !std::isfinite(k.time)     ? "time is not a finite number"
                          : !std::isfinite(k.value)  ? "value is not a finite number"
                          : std::isnan(k.inTangent)  ? "inTangent is not a number"
                          : std::isnan(k.outTangent) ? "outTangent is not a number"
                                                     : nullptr;
        if (bad) throw std::invalid_argument("curve key " + std::to_string(i) + ": " + bad);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float Curve::Evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [hi - 1, hi].
    const auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns above guarantee a key on both sides of `time`.
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // Must come before the blend, where an infinite tangent would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float u = (time - a.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // Tangents are per unit of time while u runs 0 to 1, hence the factor dt. For keys (0, 0) and
    // (2, 6) with slope 3, time 1 gives 0.75 + 3 - 0.75 = 3.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Engine
