#pragma once
#include <cstdint>

namespace Vellox::Application::Managers {

// The finger of an autoplayed run: during the race it holds the scripted pointer down until a
// target length is reached or the probe ahead of the player's body sees an obstacle, like a bot,
// with its own draws from the shared generator. Idle unless autoplay is switched on.
class InputManager {
public:
    static void Initialize();

    static void SetAutoplay(bool enabled);
    static bool IsAutoplay() { return autoplay; }

    // Presses and releases the scripted pointer (applied in the next input phase).
    static void Press();
    static void Release();
    static bool IsPressed() { return pressed; }

private:
    static void OnUpdate();
    static bool ProbeObstacle();

    static inline bool initialized = false;
    static inline bool autoplay = false;
    static inline bool pressed = false;
    static inline float targetLength = 0.0f;
    static inline float lastProbeTime = -1.0e9f;
    static inline float probeInterval = 0.1f;
    static inline bool probeResult = false;
    static inline float restUntil = 0.0f;
    static inline float pressTime = 0.0f;
};

} // namespace Vellox::Application::Managers
