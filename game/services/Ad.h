#pragma once
#include <string_view>

namespace Vellox {

// The player's switch for banner and interstitials (rewarded videos ignore it), kept under "states.ad".
class Ad {
public:
    enum class State { Enabled = 0, Disabled = 1 };

    static constexpr std::string_view storageKey = "states.ad";

    static void Initialize();

    static void Enable();
    static void Disable();
    // Sets the field only: no save, no event.
    static void SetState(State value);
    static State ChangeState(State value);
    static State ToggleState();
    static void SaveState();

    static State GetState();
    static bool IsEnabled() { return GetState() == State::Enabled; }

private:
    static void OnApplicationLoaded();

    static inline bool initialized = false;
    static inline State state = State::Enabled;
};

} // namespace Vellox
