/*
 * Turns the time since a landing into a body width over three equal eased steps; Advance moves the
 * age on and Width only reads it.
 */
#include "game/racers/LandingSquash.h"

#include "engine/tween/Easing.h"

#include <algorithm>

namespace Vellox::Application::Entities {

void LandingSquash::Start(float stepTime)
{
    // The floor also keeps step_ above zero for the division in Width.
    step_ = std::max(stepTime, minStepTime);
    age_ = 0.0f;
    active_ = true;
}

void LandingSquash::Stop()
{
    active_ = false;
    age_ = 0.0f;
}

bool LandingSquash::Advance(float dt)
{
    if (!active_) return false;
    age_ += std::max(dt, 0.0f);
    if (age_ >= 3.0f * step_) Stop();
    return active_;
}

float LandingSquash::Width() const
{
    if (!active_) return 1.0f;
    // Counts in steps: age_ 0.165 with step_ 0.11 gives 1.5, midway between 1.2 and 0.9.
    const float t = age_ / step_;
    using Engine::Ease;
    using Engine::Easing;
    if (t < 1.0f) return 1.0f + (wide - 1.0f) * Easing::Evaluate(Ease::InOutQuad, t);
    if (t < 2.0f) return wide + (narrow - wide) * Easing::Evaluate(Ease::InOutSine, t - 1.0f);
    return narrow + (1.0f - narrow) * Easing::Evaluate(Ease::InOutQuad, t - 2.0f);
}

} // namespace Vellox::Application::Entities
