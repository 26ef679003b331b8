#pragma once

namespace Engine {
class Runtime;
}

namespace Vellox::Managers {

// Configures the tweening facility once and pauses every tween while the application is paused.
class TweensManager {
public:
    static constexpr int tweensCapacity = 500;
    static constexpr int sequencesCapacity = 100;

    static void Initialize();
    // Drives the tweening facility in the runtime's tween phase; call it once per runtime.
    static void Install(Engine::Runtime& runtime);

private:
    static void OnApplicationPaused(bool);
    static void OnApplicationResumed();

    static inline bool initialized = false;
};

} // namespace Vellox::Managers
