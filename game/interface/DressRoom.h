#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Entities {
class Button;
}

namespace Vellox::Application::Screens {

// Choosing among the unlocked skins: left and right cycle through them, select goes back.
class DressRoom : public Screen {
public:
    Vellox::Entities::Button* switchLeftButton = nullptr;
    Vellox::Entities::Button* switchRightButton = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;

    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void OnSelectButtonClicked();

    // The index in the unlocked list one step left or right of `current` among `count` skins.
    static int LeftOf(int current, int count) { return current == 0 ? count - 1 : current - 1; }
    static int RightOf(int current, int count) { return (current + 1) % count; }

private:
    void SelectUnlocked(int (*step)(int, int));
};

} // namespace Vellox::Application::Screens
