#pragma once
#include "engine/serialize/EnumTable.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Vellox {

// The vibration switch and the native handlers that do the vibrating. Without a platform bridge
// nothing vibrates and the switch loads as Disabled.
class Vibration {
public:
    enum class State : std::int32_t { Enabled = 0, Disabled = 1 };
    // The strength of a vibration.
    enum class Style : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

    static constexpr std::string_view storageKey = "states.vibration";
    static constexpr std::string_view bridgeClassName = "com.vellox.vibration.Vibration";

    static inline State state = State::Enabled;
    static inline std::vector<std::function<void(Style)>> vibrate;
    static inline std::function<bool()> isAvailable;

    static void Initialize();
    // The load-time step: binds the bridge's "vibrate" and "isAvailable" when the class is registered.
    static void BindNativeBridge();
    static void OnApplicationLoaded();
    static bool IsAvailable();

    static void Vibrate(Style style);
    static State ChangeState(State value);
    static State ToggleState();
    static void SaveState();

private:
    static inline bool bridgeBound = false;
    static void Raise(State value);
    static inline bool initialized = false;
};

inline const Engine::EnumTable& EnumTableOf(Vibration::Style)
{
    static const Engine::EnumTable table{
        {"Light", Vibration::Style::Light}, {"Medium", Vibration::Style::Medium}, {"Heavy", Vibration::Style::Heavy}};
    return table;
}

} // namespace Vellox
