#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace Vellox::Audio {
class Reference;
namespace Entities {
class Node;
}
} // namespace Vellox::Audio

namespace Vellox {

// The music switch: whether music plays, with a pause for interruptions that is never stored.
class Music {
public:
    enum class State : std::int32_t { Enabled = 0, Disabled = 1, Paused = 2 };

    static constexpr std::string_view storageKey = "states.music";
    static inline State state = State::Enabled;
    // Replaced by the platform's check where the native bridge offers one.
    static inline std::function<bool()> isAvailable;

    static constexpr std::string_view bridgeClassName = "com.vellox.music.Music";

    static void Initialize();
    // The load-time step: the bridge's "isAvailable" answers when the class is registered.
    static void BindNativeBridge();
    static void OnApplicationLoaded();
    static bool IsAvailable();

    static void Enable();
    static void Disable();
    static void Pause();
    static void Resume();
    static void Stop();

    // None unless the switch is Enabled; otherwise a music node from its pool, playing.
    static Audio::Entities::Node* Play(const Audio::Reference& reference, float pitch, float volume, bool loop);
    static Audio::Entities::Node* Play(const Audio::Reference& reference, float pitch);
    static Audio::Entities::Node* Play(const Audio::Reference& reference, bool loop);

    static void SetState(State value) { state = value; }
    static void SaveState();
    static State ChangeState(State value);
    static State ToggleState();

private:
    static inline bool bridgeBound = false;
    static inline bool initialized = false;
};

} // namespace Vellox
