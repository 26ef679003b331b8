/*
 * Maps a time fraction to an eased fraction for each Ease value, and converts eases to and from
 * codes and names. Evaluate clamps the input, settles both end points itself and then dispatches
 * to the small formula helpers. Most shapes come as an In form, an Out form that mirrors it, and
 * an InOut form that joins two half-size copies at 0.5. There is no mutable state, so calls do not
 * affect each other.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int n)
{
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Power(t, n); }
// The In curve turned half a turn: 1 - InPow(1 - t).
float OutPow(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPow(float t, int n)
{
    // The factor 2^(n-1) brings this half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
    // other half starts there, since 1 - 1 * 0.5 = 0.5.
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

// The formula alone would start at 2^-10, about 0.001, rather than 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) * 0.5f;
    return (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

// The max keeps a slightly negative rounding result from turning the root into NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t)
{
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
    const float u = 2.0f - 2.0f * t;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
}

// Amplitude 1 makes the phase shift a quarter period.
float InElastic(float t, float period)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period * 0.25f;
    const float u = t - 1.0f;
    // The swing grows from 2^-10 to full size as u goes from -1 to 0. At u = 0 the sine's argument
    // is a quarter turn back, so it is -1 and the negation lands on 1.
    return -std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / period);
}
float OutElastic(float t, float period)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period * 0.25f;
    // At t = 0 the sine is -1 at full size, which cancels the + 1; the swing then decays around 1.
    return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}
float InOutElastic(float t)
{
    if (t < 0.5f) return InElastic(2.0f * t, Easing::kElasticInOutPeriod) * 0.5f;
    return OutElastic(2.0f * t - 1.0f, Easing::kElasticInOutPeriod) * 0.5f + 0.5f;
}

float InBack(float t)
{
    const float s = Easing::kBackOvershoot;
    // With a positive overshoot the bracket is negative while t < s / (s + 1), so the curve first
    // dips below 0.
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t)
{
    const float s = Easing::kBackOvershoot;
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t)
{
    const float s = Easing::kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        // At t = 0.5 this half has u = 1 and gives 0.5 whatever s is; the other has u = -1 and
        // gives (-1 + 2) * 0.5, also 0.5. Both must use the same s to keep their slopes equal
        // there.
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
}

float OutBounce(float t)
{
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d. Each later arc is the same
    // parabola, recentred and raised so that it starts and ends at 1: the second begins at 0.25 +
    // 0.75. Changing one constant alone opens a gap between arcs.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t)
{
    // InBounce at double speed and half height, written out through OutBounce.
    if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
    return (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

// Swings between 0 and 1, one half swing for each 1 / kFlashHalfSwings of `warped`. The flash
// eases differ only in how they warp time, which spaces the swings unevenly.
float FlashOf(float warped) { return (1.0f - std::cos(static_cast<float>(Easing::kFlashHalfSwings) * kPi * warped)) * 0.5f; }

} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    if (!(t > 0.0f)) t = 0.0f; // also catches NaN
    if (t > 1.0f) t = 1.0f;
    // Exact end points, whatever rounding the formulas below have.
    if (t == 0.0f) return 0.0f;
    // From here t lies strictly between 0 and 1. The InOut helpers can still hand an end point to
    // an inner one, as InOutElastic(0.5) calls OutElastic with 0, so the guards inside the helpers
    // matter.
    if (t == 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return (1.0f - std::cos(kPi * t)) * 0.5f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
    case Ease::Flash: return FlashOf(t);
    case Ease::InFlash: return FlashOf(t * t);
    case Ease::OutFlash: return FlashOf(1.0f - (1.0f - t) * (1.0f - t));
    case Ease::InOutFlash: return FlashOf(InOutPow(t, 2));
    }
    // Reached for a value that matches no case, which then eases linearly.
    return t;
}

std::optional<Ease> Easing::FromCode(int code)
{
    // Uses InOutFlash as the highest code, so an ease added after it is rejected until this bound
    // moves.
    if (code < 0 || code > static_cast<int>(Ease::InOutFlash)) return std::nullopt;
    return static_cast<Ease>(code);
}

std::string_view Easing::Name(Ease ease)
{
    // Indexed by the ease's numeric value, so the order must follow the enum.
    static constexpr std::string_view names[] = {
        "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
        "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
        "Flash",      "InFlash",      "OutFlash",   "InOutFlash",
    };
    const int code = static_cast<int>(ease);
    if (code < 0 || code >= static_cast<int>(std::size(names))) return "?";
    return names[code];
}

bool Easing::IsInOut(Ease ease)
{
    // A new in-out ease must be listed here, or it falls to the default and reports false.
    switch (ease) {
    case Ease::InOutSine:
    case Ease::InOutQuad:
    case Ease::InOutCubic:
    case Ease::InOutQuart:
    case Ease::InOutQuint:
    case Ease::InOutExpo:
    case Ease::InOutCirc:
    case Ease::InOutElastic:
    case Ease::InOutBack:
    case Ease::InOutBounce:
    case Ease::InOutFlash: return true;
    default: return false;
    }
}

} // namespace Engine
