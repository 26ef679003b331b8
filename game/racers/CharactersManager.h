#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace Vellox::Application::Entities {
class Character;
}

namespace Vellox::Application::Managers {

// The racers in race order (index 0 leads), kept by one adjacent-swap pass per frame while the
// race runs; the leader wears the crown.
class CharactersManager {
public:
    // Heads must be more than this far apart before two neighbours swap.
    static constexpr float overtakeMargin = 0.5f;

    static void Initialize();

    static std::vector<Entities::Character*>& GetCharacters();
    // Head z over the level length; 0 for none. 1 or more: the racer has finished.
    static float GetCharacterProgress(const Entities::Character* character);
    static float GetPlayerProgress();
    // 1-based place; 0 for a racer not in the list.
    static int GetCharacterPosition(const Entities::Character* character);
    static int GetPlayerPosition();
    static Entities::Character* GetFirstCharacter();
    static Entities::Character* GetLastCharacter();
    static glm::vec3 GetCharacterStartPos(int characterIndex);

private:
    static void OnUpdate();
    static void OnCharacterCreated(Entities::Character* character);
    static void OnCharacterDestroyed(Entities::Character* character);
    static void OnGameState();

    static inline bool initialized = false;
    static inline std::vector<Entities::Character*> characters;
};

} // namespace Vellox::Application::Managers
