#pragma once

namespace Engine::Platform {
class Bridge;
}

namespace Vellox::Audio {

// Desktop stand-ins of the music and vibration platform classes, bound where no platform binding
// registered them: music is always available; vibration rumbles a connected game controller, and
// is available only while one is connected.
class DesktopAudioBridge {
public:
    struct Rumble {
        float strength;
        float seconds;
    };
    // Strength and length of each vibration style on a controller (Light, Medium, Heavy).
    static Rumble RumbleOf(int style);

    static void Register(Engine::Platform::Bridge& bridge);
};

} // namespace Vellox::Audio
