/*
 * Merges mouse, touch, keyboard, controller and scripted input into one "finger" that a single
 * source holds at a time. HandleSdlEvent tracks what each device holds and queues raw actions;
 * once per frame ProcessFrame runs them through Apply, which decides who owns the finger and emits
 * what the frame's readers get from FrameActions. Navigation keys and controller buttons take a
 * shorter path, as pending sets that ProcessFrame turns into this frame's sets. The queues and
 * device state live in State(), and Install connects it all to a runtime.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// One bit per key that can act as the finger, so several can be held together and the finger lifts
// only when the last one is let go.
constexpr unsigned kSpaceBit = 1u, kReturnBit = 2u, kKeypadEnterBit = 4u;

// What each device holds right now, as its own events tell (before finger ownership).
struct DeviceState {
    bool mouseDown = false;
    bool touchActive = false;
    // Meaningful only while touchActive is true.
    SDL_FingerID touchFinger = 0;
    // A mask of the finger key bits above.
    unsigned keysHeld = 0;
    // Instance ids of the controllers whose A button is down; the finger is pressed while this is
    // not empty.
    std::vector<SDL_JoystickID> padsHoldingA;
    // Open handles owned here: each is closed when its controller is removed or by
    // CloseControllers.
    std::vector<SDL_GameController*> pads;
    // True once Install has started SDL's controller subsystem; decides whether pads are opened
    // and whether the subsystem is shut down again.
    bool controllersStarted = false;
    // Where the left stick points on each axis (-1, 0, 1), as d-pad presses.
    int stickX = 0;
    int stickY = 0;
};

// Space is reserved up front so that ordinary frames queue their actions without allocating.
struct Queues {
    Queues()
    {
        pending.reserve(64);
        frame.reserve(64);
        devices.padsHoldingA.reserve(4);
        devices.pads.reserve(4);
    }
    // Raw actions since the last ProcessFrame, in order of arrival.
    std::vector<PointerAction> pending;
    // The actions that passed the ownership rules in the current frame.
    std::vector<PointerAction> frame;
    DeviceState devices;
    // Where the scripted pointer was last put, and in which space; ScriptedRelease lifts it there.
    glm::vec2 scriptedPosition{0.0f};
    PointerSpace scriptedSpace = PointerSpace::ScreenCentre;
    // Both cursors are created when first shown and stay null until then.
    SDL_Cursor* arrowCursor = nullptr;
    SDL_Cursor* handCursor = nullptr;
};

Queues& State()
{
    static Queues queues;
    return queues;
}

// Returns 0 for keys that never act as the finger, which the callers treat as "ignore".
unsigned FingerKeyBit(SDL_Keycode key)
{
    switch (key) {
    case SDLK_SPACE: return kSpaceBit;
    case SDLK_RETURN: return kReturnBit;
    case SDLK_KP_ENTER: return kKeypadEnterBit;
    default: return 0;
    }
}

// The navigation key of a keycode; Key::Count for the others.
Key NavigationKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    // The Android back button arrives as this keycode and counts as Backspace.
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return Key::Count;
    }
}

// Not an exact inverse of NavigationKey: Enter gives the main Return key, never the keypad one,
// and Backspace never gives the back button.
SDL_Keycode KeycodeOf(Key key)
{
    switch (key) {
    case Key::Enter: return SDLK_RETURN;
    case Key::Space: return SDLK_SPACE;
    case Key::Escape: return SDLK_ESCAPE;
    case Key::Backspace: return SDLK_BACKSPACE;
    case Key::Tab: return SDLK_TAB;
    case Key::Up: return SDLK_UP;
    case Key::Down: return SDLK_DOWN;
    case Key::Left: return SDLK_LEFT;
    case Key::Right: return SDLK_RIGHT;
    case Key::Count: break;
    }
    return SDLK_UNKNOWN;
}

// Held keys repeat as navigation steps; the others press once.
bool Repeats(Key key)
{
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right || key == Key::Tab;
}

// Buttons without a counterpart give Count, which HandleSdlEvent skips.
ControllerButton PadButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
    default: return ControllerButton::Count;
    }
}

Uint8 SdlPadButtonOf(ControllerButton button)
{
    switch (button) {
    case ControllerButton::A: return SDL_CONTROLLER_BUTTON_A;
    case ControllerButton::B: return SDL_CONTROLLER_BUTTON_B;
    case ControllerButton::X: return SDL_CONTROLLER_BUTTON_X;
    case ControllerButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case ControllerButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case ControllerButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case ControllerButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case ControllerButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case ControllerButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case ControllerButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case ControllerButton::Count: break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// The stick's direction on one axis, with a dead band between entering and leaving a side.
int StickSide(int previous, Sint16 value)
{
    // From the centre, 17000 enters side 1; falling to 10000 keeps it, and 7000 leaves it. A stick
    // that only reaches 10000 from the centre stays at 0, so jitter near one threshold cannot
    // produce repeated presses.
    constexpr int press = 16000, release = 8000;
    if (value > press) return 1;
    if (value < -press) return -1;
    if (previous > 0 && value > release) return 1;
    if (previous < 0 && value < -release) return -1;
    return 0;
}

// The id scripted controller buttons carry (no real controller has it).
constexpr SDL_JoystickID kScriptedPad = 0x7FFF0000;

void FreeCursors()
{
    auto& s = State();
    if (s.arrowCursor) SDL_FreeCursor(s.arrowCursor);
    if (s.handCursor) SDL_FreeCursor(s.handCursor);
    // Cleared so that a later SetCursor creates new cursors instead of using freed ones.
    s.arrowCursor = s.handCursor = nullptr;
}

// Window coordinates (origin top-left, window points) to drawable pixels (origin bottom-left).
glm::vec2 MousePixels(Uint32 windowId, int x, int y)
{
    // Without a known window both sizes stay equal and the ratio is 1, so the point is taken as
    // pixels already.
    glm::vec2 drawable = Input::ScreenSize();
    glm::vec2 window = drawable;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        window = {static_cast<float>(ww), static_cast<float>(wh)};
        drawable = {static_cast<float>(dw), static_cast<float>(dh)};
    }
    // On a high-density display, a window of 800x600 points with 1600x1200 pixels gives a ratio of
    // 2, so the point (100, 50) becomes (200, 1100). A zero-sized window falls back to 1 instead
    // of dividing by zero.
    const glm::vec2 ratio{window.x > 0 ? drawable.x / window.x : 1.0f, window.y > 0 ? drawable.y / window.y : 1.0f};
    return {static_cast<float>(x) * ratio.x, drawable.y - static_cast<float>(y) * ratio.y};
}

// Touch coordinates are normalised to the window, origin top-left.
glm::vec2 TouchPixels(float x, float y)
{
    const glm::vec2 drawable = Input::ScreenSize();
    // On a 1000x800 drawable, (0.25, 0.25) becomes (250, 600).
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

void OpenController(int deviceIndex)
{
    auto& d = State().devices;
    // Takes a device index, not an instance id. Joysticks for which SDL has no controller mapping
    // are left alone.
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        d.pads.push_back(pad);
        Log::Info("Game controller connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    }
}

void CloseControllers()
{
    auto& d = State().devices;
    // The handles are closed before the subsystem that they belong to is shut down.
    for (SDL_GameController* pad : d.pads) SDL_GameControllerClose(pad);
    d.pads.clear();
    d.padsHoldingA.clear();
    if (d.controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    d.controllersStarted = false;
}

} // namespace

void Input::Install(Runtime& runtime)
{
    // A second call for the same runtime does nothing, so its listeners are not added twice.
    if (installed_ == &runtime) return;
    Reset();
    installed_ = &runtime;
    runtime.AddEventListener([](const void* event) { HandleSdlEvent(event); });
    runtime.AddSystem(FramePhase::Input, [] { ProcessFrame(); });
    runtime.AddApplicationListener([&runtime](ApplicationEvent event) {
        if (event == ApplicationEvent::FocusLost) ReleaseDevices();
        // The comparison keeps the quit of an earlier runtime from tearing down the input of one
        // installed since.
        if (event == ApplicationEvent::Quit && installed_ == &runtime) {
            CloseControllers();
            FreeCursors();
            installed_ = nullptr;
        }
    });
    // No pads are opened here: SDL announces those already plugged in with
    // SDL_CONTROLLERDEVICEADDED events, which the handler deals with.
    if (!runtime.IsHeadless()) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            State().devices.controllersStarted = true;
        else
            Log::Warn("Game controllers unavailable: {}", SDL_GetError());
    }
}

// Counts opened hardware only; scripted buttons do not make this true.
bool Input::HasController() { return !State().devices.pads.empty(); }

bool Input::Rumble(float strength, float seconds)
{
    const float clamped = std::clamp(strength, 0.0f, 1.0f);
    // SDL takes motor strength as a full 16-bit range, so 0.5 becomes 32767. Both motors get the
    // same value.
    const auto amplitude = static_cast<Uint16>(clamped * 65535.0f);
    const auto milliseconds = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
    bool rumbled = false;
    // The call stands before the "||" so that each pad is asked even after one has succeeded; the
    // result is true if at least one accepted.
    for (SDL_GameController* pad : State().devices.pads)
        rumbled = SDL_GameControllerRumble(pad, amplitude, amplitude, milliseconds) == 0 || rumbled;
    return rumbled;
}

void Input::Reset()
{
    auto& s = State();
    s.pending.clear();
    s.frame.clear();
    // The open pads and the subsystem flag outlive a reset: dropping them would lose the handles
    // without closing them, and no new event would announce pads that are already connected.
    const bool started = s.devices.controllersStarted;
    auto pads = std::move(s.devices.pads);
    s.devices = DeviceState{};
    s.devices.pads = std::move(pads);
    s.devices.controllersStarted = started;
    s.scriptedPosition = glm::vec2(0.0f);
    s.scriptedSpace = PointerSpace::ScreenCentre;
    fingerOwner_ = kNoOwner;
    pressedThisFrame_ = releasedThisFrame_ = false;
    reloadPending_ = reloadPressedThisFrame_ = false;
    pendingKeys_ = keysThisFrame_ = 0;
    pendingPadButtons_ = padButtonsThisFrame_ = 0;
    confirmCaptured_ = false;
    scriptedDown_ = false;
    interfaceScale_ = 1.0f;
    fingerPosition_ = glm::vec2(0.0f);
    fingerSpace_ = PointerSpace::Pixels;
}

void Input::Queue(PointerAction::Kind kind, PointerSource source, glm::vec2 position, PointerSpace space)
{
    // The position is stored in its own space and converted to pixels only when read.
    State().pending.push_back({kind, source, PointerIdOf(source), position, space});
}

// A press cut short by the focus going away ends without a click: queued as Leave while held.
void Input::ReleaseDevices()
{
    using K = PointerAction::Kind;
    auto& d = State().devices;
    if (d.mouseDown) Queue(K::Leave, PointerSource::Mouse, {}, PointerSpace::Pixels);
    if (d.touchActive) Queue(K::Leave, PointerSource::Touch, {}, PointerSpace::Pixels);
    if (d.keysHeld) Queue(K::Leave, PointerSource::Keyboard, {}, PointerSpace::ScreenCentre);
    if (!d.padsHoldingA.empty()) Queue(K::Leave, PointerSource::Controller, {}, PointerSpace::ScreenCentre);
    // With the held state cleared, a late button-up or key-up for the same press finds nothing
    // held and is ignored.
    d.mouseDown = false;
    d.touchActive = false;
    d.keysHeld = 0;
    d.padsHoldingA.clear();
}

// Expects a pointer to an SDL_Event. It changes device state and queues only; finger ownership is
// settled later in Apply. The scripted key, button and mouse calls pass through here too, so they
// obey the same rules as real devices.
void Input::HandleSdlEvent(const void* sdlEvent)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    auto& d = State().devices;
    using K = PointerAction::Kind;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events; the finger events below already cover them,
        // and taking both would double each press.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Queue(K::Move, PointerSource::Mouse, MousePixels(e.motion.windowID, e.motion.x, e.motion.y), PointerSpace::Pixels);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Drops a repeated down, and an up whose press was never recorded or was already let go by
        // ReleaseDevices.
        if (down == d.mouseDown) break;
        d.mouseDown = down;
        Queue(down ? K::Down : K::Up, PointerSource::Mouse, MousePixels(e.button.windowID, e.button.x, e.button.y),
              PointerSpace::Pixels);
        break;
    }
    case SDL_FINGERDOWN:
        // Skips touches that SDL makes up from the mouse. While one finger is down further fingers
        // are ignored.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || d.touchActive) break;
        d.touchActive = true;
        d.touchFinger = e.tfinger.fingerId;
        Queue(K::Down, PointerSource::Touch, TouchPixels(e.tfinger.x, e.tfinger.y), PointerSpace::Pixels);
        break;
    case SDL_FINGERMOTION:
        if (!d.touchActive || e.tfinger.fingerId != d.touchFinger) break;
        Queue(K::Move, PointerSource::Touch, TouchPixels(e.tfinger.x, e.tfinger.y), PointerSpace::Pixels);
        break;
    case SDL_FINGERUP:
        if (!d.touchActive || e.tfinger.fingerId != d.touchFinger) break;
        d.touchActive = false;
        Queue(K::Up, PointerSource::Touch, TouchPixels(e.tfinger.x, e.tfinger.y), PointerSpace::Pixels);
        break;
    case SDL_KEYDOWN: {
        // Stays pending until the next ProcessFrame; holding the key does not ask again.
        if (e.key.keysym.sym == SDLK_F5 && !e.key.repeat) reloadPending_ = true;
        // Navigation comes first and independently of the finger, so Space and Enter register as
        // keys even when they also press it.
        if (const Key key = NavigationKey(e.key.keysym.sym); key != Key::Count && (!e.key.repeat || Repeats(key)))
            PressKey(key);
        const unsigned bit = FingerKeyBit(e.key.keysym.sym);
        if (!bit || e.key.repeat || (d.keysHeld & bit)) break;
        // Enter presses the interface's focused button instead; Space stays the finger.
        if (confirmCaptured_ && e.key.keysym.sym != SDLK_SPACE) break;
        // Only the first held key presses. Space then Return takes keysHeld from 0 to 1 to 3 with
        // a single Down; letting Space go leaves 2, and letting Return go reaches 0 and queues the
        // Up.
        if (d.keysHeld == 0) Queue(K::Down, PointerSource::Keyboard, {}, PointerSpace::ScreenCentre);
        d.keysHeld |= bit;
        break;
    }
    case SDL_KEYUP: {
        const unsigned bit = FingerKeyBit(e.key.keysym.sym);
        // Also covers Enter while the interface had captured it: its bit was never set, so its
        // release does nothing.
        if (!(d.keysHeld & bit)) break;
        d.keysHeld &= ~bit;
        if (d.keysHeld == 0) Queue(K::Up, PointerSource::Keyboard, {}, PointerSpace::ScreenCentre);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Every mapped button counts as a navigation press when it goes down; below this only A
        // matters, as the finger.
        if (const ControllerButton button = PadButtonOf(e.cbutton.button);
            e.type == SDL_CONTROLLERBUTTONDOWN && button != ControllerButton::Count)
            PressPadButton(button);
        if (e.cbutton.button != SDL_CONTROLLER_BUTTON_A) break;
        auto& held = d.padsHoldingA;
        const auto it = std::find(held.begin(), held.end(), e.cbutton.which);
        // A captured confirm is not recorded as held, so its release queues nothing. Capture is
        // not tested on release, which lets a press begun before the capture still end properly.
        if (e.type == SDL_CONTROLLERBUTTONDOWN && it == held.end() && !confirmCaptured_) {
            if (held.empty()) Queue(K::Down, PointerSource::Controller, {}, PointerSpace::ScreenCentre);
            held.push_back(e.cbutton.which);
        } else if (e.type == SDL_CONTROLLERBUTTONUP && it != held.end()) {
            held.erase(it);
            // With A held on two controllers, the finger lifts when the second one lets go.
            if (held.empty()) Queue(K::Up, PointerSource::Controller, {}, PointerSpace::ScreenCentre);
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        int& side = horizontal ? d.stickX : d.stickY;
        const int now = StickSide(side, e.caxis.value);
        // Only entering a side presses. Flicking straight from left to right counts as a new
        // press, while returning to the centre or staying on a side does not.
        if (now != 0 && now != side) {
            // The stick's y grows downwards.
            if (horizontal)
                PressPadButton(now > 0 ? ControllerButton::DpadRight : ControllerButton::DpadLeft);
            else
                PressPadButton(now > 0 ? ControllerButton::DpadDown : ControllerButton::DpadUp);
        }
        side = now;
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event "which" is a device index; for the removal below it is an instance id.
        if (d.controllersStarted) OpenController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const SDL_JoystickID id = e.cdevice.which;
        for (auto it = d.pads.begin(); it != d.pads.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
            SDL_GameControllerClose(*it);
            d.pads.erase(it);
            // Must leave the loop here, since the erase has invalidated the iterator.
            break;
        }
        auto& held = d.padsHoldingA;
        // Looked up apart from the open pads, because the two lists are filled by different
        // events.
        if (const auto h = std::find(held.begin(), held.end(), id); h != held.end()) {
            held.erase(h);
            // A controller unplugged mid-press lets go without a click.
            if (held.empty()) Queue(K::Leave, PointerSource::Controller, {}, PointerSpace::ScreenCentre);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // While the button is held the mouse is captured: its press outlives the window edge.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !d.mouseDown)
            Queue(K::Leave, PointerSource::Mouse, {}, PointerSpace::Pixels);
        // The button-up of a press that was held while the focus went away never comes.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseDevices();
        break;
    default: break;
    }
}

void Input::ScriptedPress(glm::vec2 interfacePosition)
{
    auto& s = State();
    // One scripted press at a time: further ones are ignored until ScriptedRelease.
    // ScriptedPressAtCentre shares the same flag.
    if (scriptedDown_) return;
    scriptedDown_ = true;
    s.scriptedPosition = interfacePosition;
    s.scriptedSpace = PointerSpace::Interface;
    Queue(PointerAction::Kind::Down, PointerSource::Scripted, interfacePosition, PointerSpace::Interface);
}

void Input::ScriptedPressAtCentre()
{
    auto& s = State();
    if (scriptedDown_) return;
    scriptedDown_ = true;
    s.scriptedPosition = glm::vec2(0.0f);
    s.scriptedSpace = PointerSpace::ScreenCentre;
    // No coordinates are needed, as the centre is worked out from the screen size when the
    // position is read.
    Queue(PointerAction::Kind::Down, PointerSource::Scripted, {}, PointerSpace::ScreenCentre);
}

void Input::ScriptedMove(glm::vec2 interfacePosition)
{
    auto& s = State();
    s.scriptedPosition = interfacePosition;
    s.scriptedSpace = PointerSpace::Interface;
    // Queued whether or not a scripted press is active; Apply drops it unless the scripted source
    // holds the finger.
    Queue(PointerAction::Kind::Move, PointerSource::Scripted, interfacePosition, PointerSpace::Interface);
}

void Input::ScriptedRelease()
{
    auto& s = State();
    if (!scriptedDown_) return;
    scriptedDown_ = false;
    // Lifts at the last scripted position, so press, move and release make a drag that ends where
    // the move did.
    Queue(PointerAction::Kind::Up, PointerSource::Scripted, s.scriptedPosition, s.scriptedSpace);
}

void Input::ScriptedKey(Key key, bool down)
{
    // The event starts zeroed, so its repeat flag is 0 and each down call counts as a fresh press
    // rather than a held key.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = KeycodeOf(key);
    HandleSdlEvent(&e);
}

void Input::ScriptedControllerButton(ControllerButton button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // Its own id lets a scripted A be held beside a real one without either release ending the
    // other's press.
    e.cbutton.which = kScriptedPad;
    e.cbutton.button = SdlPadButtonOf(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleSdlEvent(&e);
}

void Input::ScriptedMouseMove(glm::vec2 windowPoint)
{
    // The window id stays 0, so unless a drawable size differs nothing is scaled: the point is
    // rounded and flipped, and (10, 20) on a 600 pixel high screen becomes (10, 580).
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.motion.y = static_cast<Sint32>(std::lround(windowPoint.y));
    HandleSdlEvent(&e);
}

void Input::SetCursor(CursorShape shape)
{
    if (shape == cursor_) return;
    // Recorded before the checks below, so the requested shape is remembered in a headless run
    // too.
    cursor_ = shape;
    if (!installed_ || installed_->IsHeadless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    auto& s = State();
    // A reference to the cached slot, so that the cursor created below is stored for the next
    // time.
    SDL_Cursor*& cursor = shape == CursorShape::Hand ? s.handCursor : s.arrowCursor;
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

void Input::Emit(PointerAction::Kind kind, const PointerAction& raw)
{
    // Copies the raw action with its source and position and changes only the kind, which lets one
    // Up also produce a Leave.
    PointerAction out = raw;
    out.kind = kind;
    State().frame.push_back(out);
}

void Input::Apply(const PointerAction& raw)
{
    using K = PointerAction::Kind;
    const int source = static_cast<int>(raw.source);
    switch (raw.kind) {
    case K::Down:
        // The first source to press owns the finger until its own Up or Leave. If the mouse is
        // down and Space is then pressed, both Space's Down and its later Up are dropped.
        if (fingerOwner_ != kNoOwner) return;
        fingerOwner_ = source;
        fingerPosition_ = raw.position;
        fingerSpace_ = raw.space;
        pressedThisFrame_ = true;
        Emit(K::Down, raw);
        return;
    case K::Move:
        // With nobody pressing, the hovering mouse still sets the finger's position; while another
        // source holds it, the mouse cannot move it.
        if (fingerOwner_ == source || (fingerOwner_ == kNoOwner && raw.source == PointerSource::Mouse)) {
            fingerPosition_ = raw.position;
            fingerSpace_ = raw.space;
        }
        // The mouse hovers even while another source holds the finger; others move only while holding it.
        if (fingerOwner_ == source || raw.source == PointerSource::Mouse) Emit(K::Move, raw);
        return;
    case K::Up:
        if (fingerOwner_ != source) return;
        fingerOwner_ = kNoOwner;
        fingerPosition_ = raw.position;
        fingerSpace_ = raw.space;
        releasedThisFrame_ = true;
        Emit(K::Up, raw);
        // Only the mouse goes on hovering after a release. The other pointers are gone, and Leave
        // follows Up so that the release is handled first.
        if (raw.source != PointerSource::Mouse) Emit(K::Leave, raw);
        return;
    case K::Leave:
        // Counts as a release for the frame, but the finger keeps its last position, because a
        // Leave is queued with an empty one.
        if (fingerOwner_ == source) {
            fingerOwner_ = kNoOwner;
            releasedThisFrame_ = true;
        }
        Emit(K::Leave, raw);
        return;
    }
}

void Input::ProcessFrame()
{
    auto& s = State();
    pressedThisFrame_ = releasedThisFrame_ = false;
    // Each pending value is handed over and then cleared, so a press shows for exactly one frame,
    // even when the key went down and up between two frames.
    reloadPressedThisFrame_ = reloadPending_;
    reloadPending_ = false;
    keysThisFrame_ = pendingKeys_;
    pendingKeys_ = 0;
    padButtonsThisFrame_ = pendingPadButtons_;
    pendingPadButtons_ = 0;
    // The previous frame's actions go before Apply adds new ones.
    s.frame.clear();
    // Replayed in order of arrival; a quick tap inside one frame sets both the pressed and the
    // released flag.
    for (const PointerAction& raw : s.pending) Apply(raw);
    s.pending.clear();
}

// A view into the frame's list: its contents last until the next ProcessFrame or Reset.
std::span<const PointerAction> Input::FrameActions() { return State().frame; }

void Input::SetInterfaceScale(float pixelsPerUnit)
{
    // Zero and negative scales are ignored, and the last good one stays.
    if (pixelsPerUnit > 0.0f) interfaceScale_ = pixelsPerUnit;
}

glm::vec2 Input::ScreenSize()
{
    const Runtime* runtime = Runtime::Current();
    // With no current runtime the size is zero, which callers must expect: a screen-centre
    // position then lands on the origin.
    if (!runtime) return glm::vec2(0.0f);
    int w = 0, h = 0;
    runtime->DrawableSize(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

glm::vec2 Input::ToPixels(glm::vec2 position, PointerSpace space)
{
    switch (space) {
    case PointerSpace::Pixels: return position;
    // At a scale of 2, the interface point (100, 50) is pixel (200, 100).
    case PointerSpace::Interface: return position * interfaceScale_;
    // The given position is not used: on a 1280x720 screen this is always (640, 360).
    case PointerSpace::ScreenCentre: return ScreenSize() * 0.5f;
    }
    return position;
}

// Converted on each call, so a press at the screen centre stays centred when the window is resized
// while it is held.
glm::vec2 Input::FingerPosition() { return ToPixels(fingerPosition_, fingerSpace_); }

} // namespace Engine
