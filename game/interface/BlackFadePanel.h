#pragma once
#include "game/presentation/ApplicationPanel.h"

namespace Vellox::Application::Panels {

// Covers the screen in black while the game resets into the next level.
class BlackFadePanel : public Panel {
public:
    static constexpr float fadeTime = 0.4f;
    static constexpr float fadeInTime = 0.2f;
    static constexpr float holdTime = 0.1f;
    static constexpr float fadeOutTime = 0.2f;

    Vellox::Entities::Node* foreground = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnStartShowing() override;

    void OnBlackFadeResetRequest();
    void FadeOut();

private:
    void CatchTouches(bool catchTouches);
    bool listening_ = false;
};

} // namespace Vellox::Application::Panels
