#pragma once
#include <glm/vec2.hpp>

#include <vector>

namespace Engine {
class Runtime;
class SceneObject;
class RectTransform;
class Image;
} // namespace Engine

namespace Vellox::Entities {
class Button;
}
namespace Vellox::Presentations {
class Presentation;
}
namespace Vellox::Pools {
class PoolEntity;
}
namespace Vellox::Popups {
class Popup;
}
namespace Vellox::Screens {
class Screen;
}

namespace Vellox::Application::Interface {

// The interface without a pointer: arrows, Tab or the d-pad move a visible focus between the
// buttons of the page on top (a full-screen page of a canvas of its own, such as an ad, else the
// open popup, else the current screen); Enter or A presses it, Escape, Backspace or B presses the
// page's back button (an overlay's only button counts as its back button, and is focused only by
// the arrows or Tab). Each page focuses its default button
// once it can be pressed (none on the menu, where Enter stays the finger that starts the race).
// The focus ring shows after a key or controller button and hides when the mouse or a touch is
// used. It also fits the canvases to the window and shows the hand cursor over buttons.
class InterfaceNavigator {
public:
    // Adds the navigator's step to the Input phase, after the interface's pointer step.
    static void Install(Engine::Runtime& runtime);
    // One step; the Input phase runs it.
    static void Frame();

    // The focused button, or nullptr.
    static Vellox::Entities::Button* Focused() { return focused; }
    // Whether the focus ring is drawn.
    static bool IsFocusVisible();
    // The page whose buttons are navigated, or nullptr.
    static Presentations::Presentation* Page() { return page; }
    // The full-screen page over the interface whose buttons are navigated instead, or nullptr.
    static Engine::SceneObject* Overlay() { return overlay; }

private:
    static void SortPresentations(const std::vector<Pools::PoolEntity*>& all);
    static Presentations::Presentation* TopPage();
    static Engine::SceneObject* TopOverlay();
    static void CollectCandidates();
    static bool IsCandidate(const Vellox::Entities::Button* button);
    static bool CanPress(Vellox::Entities::Button& button);
    static Vellox::Entities::Button* WithRole(bool back);
    static Vellox::Entities::Button* Neighbour(const Vellox::Entities::Button& from, glm::vec2 direction);
    static void Press(Vellox::Entities::Button& button, int pointerId);
    static void UpdateRing();
    static void UpdateCursor();
    static void Forget();

    static inline Engine::Runtime* runtime = nullptr;
    static inline Presentations::Presentation* page = nullptr;
    static inline Engine::SceneObject* overlay = nullptr;
    static inline std::vector<Vellox::Entities::Button*> overlayButtons;
    static inline Vellox::Entities::Button* focused = nullptr;
    static inline bool wantsDefault = false;
    static inline bool keyboardMode = false;
    static inline bool captured = false;
    static inline std::vector<Vellox::Entities::Button*> candidates;
    // The presentations as last seen, and their popups and screens in the same (drawing) order.
    static inline std::vector<Pools::PoolEntity*> seen;
    static inline std::vector<Popups::Popup*> popups;
    static inline std::vector<Screens::Screen*> screens;
    static inline Engine::SceneObject* ring = nullptr;
    static inline Engine::RectTransform* ringRect = nullptr;
    static inline Engine::Image* ringImage = nullptr;
};

} // namespace Vellox::Application::Interface
