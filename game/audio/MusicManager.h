#pragma once

namespace Vellox::Audio::Entities {
class Node;
}

namespace Vellox::Application::Managers {

// Keeps the background track playing while the music switch is on.
class MusicManager {
public:
    // The running music, or none.
    static inline Audio::Entities::Node* musicNode = nullptr;

    static void Initialize();
    static void ChangeMusic();
    static void OnMusicEnabled();
    static void OnMusicDisabled() {}

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
