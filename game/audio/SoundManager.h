#pragma once
#include <string_view>

namespace Vellox::Audio::Entities {
class Node;
}
namespace Vellox::Application::Entities {
class Character;
}

namespace Vellox::Application::Managers {

// The game's fixed sounds: the level's ambient loop, the rising ticks while the player stretches,
// and the 3D sounds of obstacle hits, bot coins and bot boosts.
class SoundManager {
public:
    static constexpr std::string_view stretchingSoundTweenName = "stretchingSoundTween";

    // Pitch of the next stretching tick.
    static inline float playerStretchingPitch = 1.0f;
    // The running ambient loop, or none.
    static inline Audio::Entities::Node* environmentTexture = nullptr;

    static void Initialize();

    static void OnReset();
    static void OnPlayerStretchingStarted();
    static void OnPlayerStretchingStep();
    static void OnPlayerStretchingFinished();
    static void OnCharacterInteractedWithObstacle(Entities::Character* character);
    static void OnBotCoinCollected(Entities::Character* bot);
    static void OnBotBoostStarted(Entities::Character* bot);

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
