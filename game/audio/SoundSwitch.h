#pragma once
#include <cstdint>
#include <string_view>

namespace Vellox::Audio {
class Reference;
namespace Entities {
class Node;
}
} // namespace Vellox::Audio

namespace Vellox {

// The sound switch: whether any 2D or 3D sound plays. Its state is stored and survives restarts.
class Sound {
public:
    enum class State : std::int32_t { Enabled = 0, Disabled = 1 };

    static constexpr std::string_view storageKey = "states.sound";
    static inline State state = State::Enabled;

    static void Initialize();
    static void OnApplicationLoaded();

    static void Enable();
    static void Disable();
    // Gives back every 2D and 3D sound node in use, loops included.
    static void Stop();

    // None while the switch is off; otherwise a node from the 2D or the spatial pool, playing.
    static Audio::Entities::Node* Play(const Audio::Reference& reference, float pitch, float volume, bool loop);
    static Audio::Entities::Node* Play(const Audio::Reference& reference, float pitch);
    // Target pitch (random where the reference says so) and target volume.
    static Audio::Entities::Node* Play(const Audio::Reference& reference, bool loop);

    static void SetState(State value) { state = value; }
    static void SaveState();
    static State ChangeState(State value);
    static State ToggleState();

private:
    static inline bool initialized = false;
};

} // namespace Vellox
