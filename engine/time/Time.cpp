/*
 * Keeps the frame clock: Advance limits the measured frame length, derives the scaled delta from
 * it and adds both to their running totals.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Time::SetMaximumDeltaTime(float seconds) { maximumDelta_ = std::max(1e-4f, seconds); }

void Time::Advance(float realSeconds)
{
    // With the default maximum, a 2 s stall counts as 1/3 s and a negative length as 0.
    unscaledDelta_ = std::clamp(realSeconds, 0.0f, maximumDelta_);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
}

void Time::Reset()
{
    delta_ = unscaledDelta_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    maximumDelta_ = 1.0f / 3.0f;
    frameCount_ = 0;
}

} // namespace Engine
