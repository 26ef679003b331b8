#pragma once
#include "engine/tween/SmallFunction.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <type_traits>

namespace Engine {

/// The value types a tween animates: float, glm::vec2, glm::vec3, glm::vec4 (also RGBA
/// colours) and glm::quat (rotations, interpolated on the shortest arc).
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

/// Values that add component-wise (everything but quaternions): relative and blended tweens.
template <class T>
concept TweenVector = TweenValue<T> && !std::is_same_v<T, glm::quat>;

namespace TweenDetail {

enum class ValueKind : std::uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };

/// How a value tween gets its start and end.
enum class ValueMode : std::uint8_t {
    To,       ///< from the value when the tween starts to a fixed end
    FromTo,   ///< fixed start and end
    By,       ///< from the value when it starts to that value plus an offset
    BlendBy,  ///< adds its own change of an offset each frame (overlapping ones add up)
    RotateTo, ///< quaternion from the value when it starts to Euler angles, shortest arc
    RotateBy, ///< quaternion turned by Euler angles, adding its own change each frame
};

/// Four floats in and out; the kind says how many are used (quaternions as x, y, z, w).
using RawGetter = SmallFunction<void(float*)>;
using RawSetter = SmallFunction<void(const float*)>;

template <TweenValue T> constexpr ValueKind KindOf()
{
    if constexpr (std::is_same_v<T, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return ValueKind::Vec2;
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return ValueKind::Vec3;
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return ValueKind::Vec4;
    else
        return ValueKind::Quat;
}

template <TweenValue T> void Pack(const T& v, float* out)
{
    if constexpr (std::is_same_v<T, float>) {
        out[0] = v;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
    } else {
        for (int i = 0; i < T::length(); ++i) out[i] = v[i];
    }
}

template <TweenValue T> T Unpack(const float* in)
{
    if constexpr (std::is_same_v<T, float>) {
        return in[0];
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::quat(in[3], in[0], in[1], in[2]);
    } else {
        T v(0.0f);
        for (int i = 0; i < T::length(); ++i) v[i] = in[i];
        return v;
    }
}

template <TweenValue T, class G> RawGetter WrapGetter(G&& getter)
{
    return [g = std::forward<G>(getter)](float* out) mutable { Pack<T>(static_cast<T>(g()), out); };
}

template <TweenValue T, class S> RawSetter WrapSetter(S&& setter)
{
    return [s = std::forward<S>(setter)](const float* in) mutable { s(Unpack<T>(in)); };
}

template <class G> using GetterValue = std::remove_cvref_t<std::invoke_result_t<std::decay_t<G>&>>;

} // namespace TweenDetail
} // namespace Engine
