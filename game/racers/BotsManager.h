/*
 * Keeps the list of bots on the road and rebuilds it on reset, as static state shared by the whole
 * program.
 */
#pragma once
#include <vector>

namespace Vellox::Application::Entities {
class Bot;
}
namespace Vellox::Application::Items {
class CharacterSkin;
}

namespace Vellox::Application::Managers {

// Creates one bot per free lane (0 to 3) on every reset.
class BotsManager {
public:
    static constexpr int botLanes = 4;

    static void Initialize();

    static int playerSpawnPosition();
    static const std::vector<Entities::Bot*>& GetBots() { return bots; }
    static void CreateBots();
    static void DestroyBots();
    static const Items::CharacterSkin* GetBotSkin();

private:
    static void OnPostReset();

    static inline bool initialized = false;
    // Non-owning pointers to pool elements; DestroyBots clears the list so that no destroyed bot
    // stays in it.
    static inline std::vector<Entities::Bot*> bots;
};

} // namespace Vellox::Application::Managers
