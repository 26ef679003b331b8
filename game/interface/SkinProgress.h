#pragma once
#include "game/presentation/ApplicationPanel.h"

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Panels {

// The progress towards the next skin: a bar and a percentage that counts up after each race.
class SkinProgress : public Panel {
public:
    static constexpr float countDelay = 0.5f;
    static constexpr float countTime = 0.5f;

    Vellox::Entities::Node* progressBar = nullptr;
    Vellox::Entities::Text* progressText = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnBecameActive() override;

    // Clamped to 0..100: the bar's fill and the text.
    void ShowProgress(int percent);
    void OnSkinProgressChanged(int valueToAdd);

private:
    bool listening_ = false;
};

} // namespace Vellox::Application::Panels
