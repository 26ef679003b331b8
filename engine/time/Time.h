#pragma once
#include <cstdint>

namespace Engine {

/// Frame timing of the running application. The runtime advances it once per frame;
/// everything else only reads it (tests may drive it through Advance).
class Time {
public:
    /// Scaled seconds since the previous frame (clamped to MaximumDeltaTime, times TimeScale).
    static float DeltaTime() { return delta_; }
    /// Seconds since the previous frame, clamped, unaffected by the time scale.
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    /// Scaled seconds since start.
    static double TimeSinceStart() { return time_; }
    /// Real seconds since start.
    static double UnscaledTime() { return unscaledTime_; }
    static float TimeScale() { return timeScale_; }
    /// Negative scales are treated as 0.
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime() { return maximumDelta_; }
    static void SetMaximumDeltaTime(float seconds);
    static std::uint64_t FrameCount() { return frameCount_; }

    /// Starts a new frame that lasted `realSeconds`.
    static void Advance(float realSeconds);
    /// Back to the state at start-up (for tests and a fresh runtime).
    static void Reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDelta_ = 1.0f / 3.0f;
    static inline std::uint64_t frameCount_ = 0;
};

} // namespace Engine
