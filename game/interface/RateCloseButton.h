#pragma once
#include "game/presentation/Button.h"

#include <glm/vec4.hpp>

namespace Vellox::Application::Buttons {

// The rate popup's close button: greyed and shrunk until the popup's waiting time has passed.
class RateCloseButton : public Vellox::Entities::Button {
public:
    static constexpr float inactiveScale = 0.9f;

    Vellox::Entities::Node* background = nullptr;
    glm::vec4 activeColor{1.0f};
    glm::vec4 inactiveColor{0.6f, 0.6f, 0.6f, 1.0f};

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnBecameActive() override;
    void SetButtonActivation(bool active);
};

} // namespace Vellox::Application::Buttons
