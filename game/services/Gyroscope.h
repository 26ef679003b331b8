#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace Vellox {

// The device's gyroscope behind the player's switch, kept under "states.gyroscope".
class Gyroscope {
public:
    enum class State { Enabled = 0, Disabled = 1 };
    static constexpr std::string_view storageKey = "states.gyroscope";

    static inline std::function<bool()> isAvailable;
    static inline std::function<glm::vec3()> getRotationRate;

    static void Initialize();

    // The device's gyroscope enabled flag; false without a binding.
    static bool IsAvailable();
    static State ChangeState(State value);
    static State ToggleState();
    static void SaveState();
    static State GetState();
    // The device's rotation rate while enabled, the zero vector while disabled.
    static glm::vec3 GetRotationRate();

    // A game controller's gyroscope.
    class Native {
    public:
        static void AddDependenciesMethods();
    };

private:
    static void OnApplicationLoaded();
    static void Apply(State value);

    static inline bool initialized = false;
    static inline State state = State::Enabled;
};

} // namespace Vellox
