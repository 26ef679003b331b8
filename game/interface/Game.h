#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Application::Screens {

// The race page: a bar fills with the player's progress along the level.
class Game : public Screen {
public:
    Vellox::Entities::Node* progressImage = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnUpdate();

private:
    bool listening_ = false;
};

} // namespace Vellox::Application::Screens
