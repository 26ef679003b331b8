#pragma once
#include "game/presentation/ApplicationPanel.h"

#include <glm/vec4.hpp>
#include <string_view>

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Panels {

// 3, 2, 1, GO over a flashing circle; "GO" starts the race.
class CountdownPanel : public Panel {
public:
    static constexpr float startDelay = 1.0f;
    static constexpr float circleStartY = 350.0f;
    static constexpr float flashFade = 0.85f;
    static constexpr float lastHold = 0.5f;
    static constexpr float lastRise = 50.0f;

    Vellox::Entities::Text* countdownText = nullptr;
    Vellox::Entities::Node* circle = nullptr;
    glm::vec4 defaultColor{1.0f};
    glm::vec4 finishColor{0.3f, 0.85f, 0.35f, 1.0f};

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;

    // The step between two values: a fifth of the countdown time.
    static float StepTime();

private:
    void AnimateShow(std::string_view value, int index);
};

} // namespace Vellox::Application::Panels
