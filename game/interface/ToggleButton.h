#pragma once
#include "game/presentation/Button.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Vellox::Application::Buttons {

// A two-state switch: a click flips it, slides the knob and recolours the background, then runs
// the `toggle` callbacks.
class ToggleButton : public Vellox::Entities::Button {
public:
    static constexpr float toggleOffOfset = 64.0f;
    static constexpr float knobMoveTime = 0.1f;

    // Runs after each flip.
    Vellox::Entities::ButtonEvent toggle;
    Engine::Image* backgroundImage = nullptr;
    Vellox::Entities::Node* toggleImage = nullptr;
    glm::vec4 onColor{0.3f, 0.8f, 0.4f, 1.0f};
    glm::vec4 offColor{0.7f, 0.7f, 0.75f, 1.0f};
    bool isOn = false;
    Engine::RectTransform* toggleImageTransform = nullptr;
    glm::vec3 toggleImageStartPos{0.0f};

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnBecameActive() override;
    void OnClick() override;

    // Without animation.
    void Init(bool on);
    // With animation.
    void SetOn(bool on);
    bool IsOn() const { return isOn; }
    glm::vec3 KnobEndPosition() const;

private:
    void ApplyColor();
    void Animate();
};

} // namespace Vellox::Application::Buttons
