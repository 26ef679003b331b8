#pragma once

namespace Vellox::Managers {

// Announces the audio switches at start and pauses the music around interruptions.
class AudioManager {
public:
    static void Initialize();

    static void OnApplicationStarted();
    static void OnApplicationPaused(bool audio);
    static void OnApplicationResumed();

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Managers
