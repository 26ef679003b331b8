#pragma once
#include "game/presentation/ApplicationPanel.h"

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Panels {

// The level number on a badge that always fits it.
class LevelPanel : public Panel {
public:
    static constexpr float backgroundPadding = 50.0f;

    Vellox::Entities::Node* backgroundImage = nullptr;
    Vellox::Entities::Text* levelText = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnReset();

private:
    bool listening_ = false;
};

} // namespace Vellox::Application::Panels
