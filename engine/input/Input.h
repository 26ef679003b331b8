#pragma once
#include "engine/input/Keys.h"
#include "engine/input/PointerAction.h"

#include <glm/glm.hpp>

#include <span>

namespace Engine {

class Runtime;

/// The player's finger, gathered from every device of the window, plus a scripted pointer.
///
/// Sources: the left mouse button, the first touch finger, the Space and Enter keys, button A of
/// a game controller, and the scripted pointer. Keys and the controller press at the screen
/// centre. The finger belongs to the source that pressed it first: presses of other sources are
/// ignored until that source releases it. Losing the window focus releases a device's finger.
/// Beside the finger it reports the keys and controller buttons of the interface's navigation
/// and sets the mouse cursor's shape.
///
/// Device events are queued as they arrive and applied in the Input phase (`ProcessFrame`), which
/// also produces the frame's pointer actions for the interface's event system.
class Input {
public:
    /// Registers the event listener and the Input-phase step with the runtime (once per runtime).
    static void Install(Runtime& runtime);
    static bool IsInstalled(const Runtime& runtime) { return installed_ == &runtime; }

    /// Queues one raw window event (a pointer to an SDL_Event).
    static void HandleSdlEvent(const void* sdlEvent);
    /// Applies the queued events: the Input-phase step (tests without a runtime call it directly).
    static void ProcessFrame();
    /// Forgets every pointer, queued event and frame flag.
    static void Reset();

    /// True while any source holds the finger.
    static bool IsFingerDown() { return fingerOwner_ != kNoOwner; }
    /// The finger went down during the last processed frame.
    static bool FingerPressedThisFrame() { return pressedThisFrame_; }
    /// The finger went up during the last processed frame (a tap within one frame sets both).
    static bool FingerReleasedThisFrame() { return releasedThisFrame_; }
    /// Where the finger is (or the mouse was last), in drawable pixels, origin bottom-left.
    static glm::vec2 FingerPosition();
    /// The pointer actions of the last processed frame, in order.
    static std::span<const PointerAction> FrameActions();

    /// The scripted pointer (tests, autoplay): queued like a device, applied in the next Input phase.
    static void ScriptedPress(glm::vec2 interfacePosition);
    static void ScriptedPressAtCentre();
    static void ScriptedMove(glm::vec2 interfacePosition);
    static void ScriptedRelease();
    /// True while the scripted pointer is pressed (counting presses not yet applied).
    static bool ScriptedDown() { return scriptedDown_; }

    /// True in the frame after the authoring reload key (F5) went down in the window, or after ScriptedReload().
    static bool ReloadPressedThisFrame() { return reloadPressedThisFrame_; }
    static void ScriptedReload() { reloadPending_ = true; }

    /// Whether a game controller is connected (only windowed runs open controllers).
    static bool HasController();
    /// Rumbles every connected controller at `strength` (0 to 1) for `seconds`; false when none did.
    static bool Rumble(float strength, float seconds);

    /// The key went down during the last processed frame (the arrows and Tab also on key repeat).
    static bool KeyPressedThisFrame(Key key) { return (keysThisFrame_ & KeyBit(key)) != 0; }
    /// A button of any controller went down during the last processed frame.
    static bool ControllerButtonPressedThisFrame(ControllerButton button)
    {
        return (padButtonsThisFrame_ & PadBit(button)) != 0;
    }
    /// While set, new presses of Enter and of controller A are key presses only (for the
    /// interface's focused button), not the finger; a press that already holds the finger still
    /// releases it. Space always stays the finger.
    static void SetConfirmCaptured(bool captured) { confirmCaptured_ = captured; }
    static bool ConfirmCaptured() { return confirmCaptured_; }
    /// Scripted keys and controller buttons (tests): they take the same path as the window's.
    static void ScriptedKey(Key key, bool down);
    static void ScriptedControllerButton(ControllerButton button, bool down);
    /// A scripted mouse movement to a window point (origin top-left), as the window reports one.
    static void ScriptedMouseMove(glm::vec2 windowPoint);

    /// Sets the system mouse cursor (remembered without a window, so tests can read it).
    static void SetCursor(CursorShape shape);
    static CursorShape Cursor() { return cursor_; }

    /// Drawable pixels per interface unit, set by the interface each frame (1 until then).
    static void SetInterfaceScale(float pixelsPerUnit);
    static float InterfaceScale() { return interfaceScale_; }
    /// The drawable size in pixels (the running runtime's; zero without one).
    static glm::vec2 ScreenSize();

private:
    static constexpr int kNoOwner = -1;
    static void Queue(PointerAction::Kind kind, PointerSource source, glm::vec2 position, PointerSpace space);
    static void ReleaseDevices();
    static void Apply(const PointerAction& raw);
    static void Emit(PointerAction::Kind kind, const PointerAction& raw);
    static glm::vec2 ToPixels(glm::vec2 position, PointerSpace space);
    static constexpr unsigned KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
    static constexpr unsigned PadBit(ControllerButton button) { return 1u << static_cast<unsigned>(button); }
    static void PressKey(Key key) { pendingKeys_ |= KeyBit(key); }
    static void PressPadButton(ControllerButton button) { pendingPadButtons_ |= PadBit(button); }

    static inline const Runtime* installed_ = nullptr;
    static inline int fingerOwner_ = kNoOwner; // a PointerSource while held
    static inline bool pressedThisFrame_ = false;
    static inline bool releasedThisFrame_ = false;
    static inline bool scriptedDown_ = false;
    static inline bool reloadPending_ = false;
    static inline bool reloadPressedThisFrame_ = false;
    static inline float interfaceScale_ = 1.0f;
    static inline unsigned pendingKeys_ = 0;
    static inline unsigned keysThisFrame_ = 0;
    static inline unsigned pendingPadButtons_ = 0;
    static inline unsigned padButtonsThisFrame_ = 0;
    static inline bool confirmCaptured_ = false;
    static inline CursorShape cursor_ = CursorShape::Arrow;
    static inline glm::vec2 fingerPosition_{0.0f};
    static inline PointerSpace fingerSpace_ = PointerSpace::Pixels;
};

} // namespace Engine
