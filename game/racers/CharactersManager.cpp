/*
 * Keeps one static list of racers in race order and answers questions of place and progress from
 * it. Creation and destruction events add and remove racers, and entering the Game state sends the
 * player to the back. While that state lasts, each frame makes one pass over the list and swaps
 * neighbours by head z. The place getters read the order as the last pass left it, whereas
 * progress is worked out from the head position at the moment of the call.
 */
#include "game/racers/CharactersManager.h"

#include "game/core/ApplicationEvents.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <algorithm>
#include <utility>

namespace Vellox::Application::Managers {

namespace {
float HeadZ(Entities::Character* character) { return character->head->GetTransform().Position().z; }
} // namespace

void CharactersManager::Initialize()
{
    // A second run would empty a list already in use and subscribe each handler twice, so that a
    // new racer would be listed twice.
    if (initialized) return;
    initialized = true;
    characters.clear();
    characters.reserve(8);
    Events::Update += Vellox::Event<>::Subscriber::Free(&CharactersManager::OnUpdate);
    Events::CharacterCreated +=
        Vellox::Event<Entities::Character*>::Subscriber::Free(&CharactersManager::OnCharacterCreated);
    Events::CharacterDestroyed +=
        Vellox::Event<Entities::Character*>::Subscriber::Free(&CharactersManager::OnCharacterDestroyed);
    StatesManager::globalStateMachine().GetState<Controllers::GameStateMachine::Game>()->enter +=
        Vellox::Action::Subscriber::Free(&CharactersManager::OnGameState);
}

std::vector<Entities::Character*>& CharactersManager::GetCharacters()
{
    Initialize();
    return characters;
}

float CharactersManager::GetCharacterProgress(const Entities::Character* character)
{
    if (!character || !character->head) return 0.0f;
    const float length = LevelsManager::GetLevelLength();
    // Keeps the division below away from a zero length; such a level reads as no progress.
    if (length <= 0.0f) return 0.0f;
    return character->head->GetTransform().Position().z / length;
}

float CharactersManager::GetPlayerProgress() { return GetCharacterProgress(PlayerManager::GetPlayer()); }

int CharactersManager::GetCharacterPosition(const Entities::Character* character)
{
    Initialize();
    const auto found = std::find(characters.begin(), characters.end(), character);
    return found == characters.end() ? 0 : static_cast<int>(found - characters.begin()) + 1;
}

int CharactersManager::GetPlayerPosition() { return GetCharacterPosition(PlayerManager::GetPlayer()); }

Entities::Character* CharactersManager::GetFirstCharacter()
{
    Initialize();
    return characters.empty() ? nullptr : characters.front();
}

Entities::Character* CharactersManager::GetLastCharacter()
{
    Initialize();
    return characters.empty() ? nullptr : characters.back();
}

glm::vec3 CharactersManager::GetCharacterStartPos(int characterIndex)
{
    // Lanes lie 1.1 apart along x: index 0 starts at -2.2, index 2 at 0 and index 4 at 2.2.
    return glm::vec3(static_cast<float>(characterIndex) * 1.1f - 2.2f, 0.0f, 0.0f);
}

void CharactersManager::OnCharacterCreated(Entities::Character* character)
{
    // Racers that decline the manager stay out of the places and the crown; removal applies the
    // same test.
    if (character && character->IsNeedAddToManager()) characters.push_back(character);
}

void CharactersManager::OnCharacterDestroyed(Entities::Character* character)
{
    if (!character || !character->IsNeedAddToManager()) return;
    const auto found = std::find(characters.begin(), characters.end(), character);
    if (found != characters.end()) characters.erase(found);
}

void CharactersManager::OnGameState()
{
    Entities::Character* player = PlayerManager::GetPlayer();
    if (!player) return;
    const auto found = std::find(characters.begin(), characters.end(), player);
    if (found == characters.end()) return;
    // Erase and append keep the others in order: player, A, B becomes A, B, player. The player
    // then has to overtake each of them to climb.
    characters.erase(found);
    characters.push_back(player);
}

void CharactersManager::OnUpdate()
{
    if (!StatesManager::globalStateMachine().IsState<Controllers::GameStateMachine::Game>()) return;
    // Also protects the unsigned subtraction below, which would wrap around on an empty list.
    if (characters.size() < 2) return;
    // Runs from the back to the front; with four racers i is 2, 1, 0. A racer can therefore climb
    // several places in one frame, but drops at most one.
    for (std::size_t i = characters.size() - 1; i-- > 0;) {
        const float a = HeadZ(characters[i + 1]);
        const float b = HeadZ(characters[i]);
        // The margin stops close neighbours from trading places every frame: heads at 10.4 and
        // 10.0 stay as they are, 10.6 and 10.0 swap.
        if (a - b > overtakeMargin) {
            std::swap(characters[i], characters[i + 1]);
            // Only a swap at the front changes the leader; the old one now sits at index 1.
            if (i == 0) {
                characters[1]->HideCrown();
                characters[0]->ShowCrown();
                return;
            }
        }
    }
}

} // namespace Vellox::Application::Managers
