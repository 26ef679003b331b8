#pragma once
#include <glm/glm.hpp>

namespace Vellox::Application::Entities {

// How a landed racer's drawn body squashes: wider and lower, then narrower and taller, then at rest.
// It only shapes what is drawn; the racer's own scale (and so its collider) keeps the landing's timing.
// Each step lasts at least `minStepTime`, and the drawn body moves `drawnGain` times as far from rest as
// the racer's own 1.1 / 0.95 / 1, so the squash reads on a phone for a good twenty frames at 60 fps.
class LandingSquash {
public:
    static constexpr float drawnGain = 2.0f;
    static constexpr float wide = 1.0f + drawnGain * 0.1f;
    static constexpr float narrow = 1.0f - drawnGain * 0.05f;
    static constexpr float minStepTime = 0.11f;

    // Starts the three steps, each `stepTime` long (at least `minStepTime`).
    void Start(float stepTime);
    void Stop();
    bool IsActive() const { return active_; }
    // Moves on by `dt` seconds; false once the body is back at rest.
    bool Advance(float dt);
    // The body's width against its rest width: 1, up to `wide`, down to `narrow`, back to 1.
    float Width() const;
    // The drawn body's scale for a width: the height gives back what the width takes.
    static glm::vec3 Shape(float width) { return {width, 1.0f / width, width}; }

private:
    bool active_ = false;
    float step_ = minStepTime;
    float age_ = 0.0f;
};

} // namespace Vellox::Application::Entities
