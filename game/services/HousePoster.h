#pragma once
#include <cmath>
#include <numbers>

namespace Vellox::Desktop {

// The house pages' poster breathes: a uniform scale a little above and below 1, one beat per 1.6 s.
inline float HousePosterBob(float seconds)
{
    constexpr float period = 1.6f, depth = 0.025f;
    return 1.0f + depth * std::sin(seconds * 2.0f * std::numbers::pi_v<float> / period);
}

} // namespace Vellox::Desktop
