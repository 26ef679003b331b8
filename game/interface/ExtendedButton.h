#pragma once
#include "game/presentation/Button.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace Vellox::Application::Buttons {

// A button that can pop in and shake; the base of the advertising button.
class ExtendedButton : public Vellox::Entities::Button {
public:
    static constexpr std::string_view shakeTweenName = "shakeTweenName";
    static constexpr float showTime = 0.3f;
    static constexpr float shakeStepTime = 0.1f;

    bool isAutoSetScaleToZero = false;
    glm::vec3 defaultPosition{0.0f};

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnBecameActive() override;

    virtual void AnimateShow();
    virtual void AnimateIdle() {}
    // Four moves along x (−15, +30, −20, +5) from the default position: it ends where it started.
    virtual void Shake();
    void ResetDefaultPosition();
};

} // namespace Vellox::Application::Buttons
