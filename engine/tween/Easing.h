#pragma once
#include <optional>
#include <string_view>

namespace Engine {

/// Easing curves by the integer codes the game stores in its data (0-35).
/// 36 and 37 are reserved and are not valid codes.
enum class Ease : int {
    Unset = 0, ///< the tween facility's default ease (linear unless changed)
    Linear = 1,
    InSine,
    OutSine,
    InOutSine, // 2-4
    InQuad,
    OutQuad,
    InOutQuad, // 5-7
    InCubic,
    OutCubic,
    InOutCubic, // 8-10
    InQuart,
    OutQuart,
    InOutQuart, // 11-13
    InQuint,
    OutQuint,
    InOutQuint, // 14-16
    InExpo,
    OutExpo,
    InOutExpo, // 17-19
    InCirc,
    OutCirc,
    InOutCirc, // 20-22
    InElastic,
    OutElastic,
    InOutElastic, // 23-25
    InBack,
    OutBack,
    InOutBack, // 26-28
    InBounce,
    OutBounce,
    InOutBounce, // 29-31
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

/// Easing as pure functions of normalised time t in [0, 1], returning the eased fraction
/// (0 at t = 0, 1 at t = 1; elastic and back overshoot in between).
///
/// The curves are the standard ones: polynomial in/out/in-out of degree 2-5; sine; expo
/// (2^(10t-10)); circ; back with overshoot 1.70158 (x 1.525 for in-out); elastic with
/// amplitude 1 and period 0.3 of the duration (0.45 for in-out); bounce with four arcs
/// (7.5625 t^2 split at 1/2.75, 2/2.75, 2.5/2.75).
///
/// Flash curves swing between start (0) and end (1) `kFlashHalfSwings` times and end on 1:
///   Flash(t)      = (1 - cos(5 pi t)) / 2
///   InFlash(t)    = Flash(t^2)                      (swings speed up)
///   OutFlash(t)   = Flash(1 - (1 - t)^2)            (swings slow down)
///   InOutFlash(t) = Flash(InOutQuad(t))             (slow, fast, slow; point-symmetric)
class Easing {
public:
    /// Number of half swings of the flash curves (odd, so they end on the end value).
    static constexpr int kFlashHalfSwings = 5;
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kElasticInOutPeriod = 0.45f;

    /// The eased fraction at t (t is clamped to [0, 1]). `Unset` evaluates as linear.
    static float Evaluate(Ease ease, float t);
    /// The ease of a stored code, or nothing for codes outside 0-35.
    static std::optional<Ease> FromCode(int code);
    /// Name as written in code ("InOutQuad"), "?" for an invalid value.
    static std::string_view Name(Ease ease);
    /// True for the in-out family (the curves symmetric about (0.5, 0.5)).
    static bool IsInOut(Ease ease);
};

} // namespace Engine
