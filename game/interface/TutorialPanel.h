#pragma once
#include "engine/tween/Sequence.h"
#include "game/presentation/ApplicationPanel.h"

#include <string_view>

namespace Engine {
class CanvasGroup;
}
namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Panels {

// The hint under the racer: "TAP TO START" in the menu; "HOLD TO STRETCH" during the race,
// blinking until the player holds and back 2 s after the finger is lifted.
class TutorialPanel : public Panel {
public:
    static constexpr float menuDescriptionSize = 520.0f;
    static constexpr float gameDescriptionSize = 650.0f;
    static constexpr std::string_view menuDescriptionText = "TAP TO START";
    static constexpr std::string_view gameDescriptionText = "HOLD TO STRETCH";
    static constexpr std::string_view animateSeqKeyName = "animateDescription";
    static constexpr float blinkTime = 0.6f;
    static constexpr float blinkPause = 0.5f;
    static constexpr float returnDelay = 2.0f;

    Vellox::Entities::Node* descriptionParent = nullptr;
    Vellox::Entities::Text* desctiptionText = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Sequence pointerUpTimer;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnStartShowing() override;

    void OnMenuEnter();
    void OnGameEnter();
    void OnPointerDown();
    void OnPointerUp();
    void AnimateDescription();

private:
    static bool InGame();
    bool listening_ = false;
};

} // namespace Vellox::Application::Panels
