#pragma once

namespace Vellox::Application::Entities {
class Player;
}

namespace Vellox::Application::Managers {

// Creates the player's racer in its lane on every reset; at most one exists.
class PlayerManager {
public:
    static void Initialize();

    static Entities::Player* GetPlayer() { return player; }
    static void CreatePlayer();

private:
    static void OnPostReset();

    static inline bool initialized = false;
    static inline Entities::Player* player = nullptr;
};

} // namespace Vellox::Application::Managers
