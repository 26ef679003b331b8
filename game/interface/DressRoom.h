#pragma once
#include "game/presentation/ApplicationScreen.h"

#include <vector>

namespace Engine {
class Renderer;
}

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
    void OnStartHiding() override;

    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void OnSelectButtonClicked();

    // The index in the unlocked list one step left or right of `current` among `count` skins.
    static int LeftOf(int current, int count) { return current == 0 ? count - 1 : current - 1; }
    static int RightOf(int current, int count) { return (current + 1) % count; }

private:
    void SelectUnlocked(int (*step)(int, int));

    // The bots stand a lane away from the skin, at the edges of the close view: they are not drawn
    // while the room is up. Only what this room switched off is switched back on.
    void HideBots();
    void ShowBots();
    std::vector<Engine::Renderer*> hiddenBotRenderers_;
};

} // namespace Vellox::Application::Screens
