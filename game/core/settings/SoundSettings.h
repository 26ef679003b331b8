/*
 * Groups the audio references for game moments with the pitch and interval numbers kept beside
 * them. Fields hands each member to a visitor under its own key, so a member left out of that list
 * would be invisible to visitors.
 */
#pragma once
#include "engine/serialize/DataAsset.h"
#include "game/core/Reference.h"

#include <vector>

namespace Vellox::Application::Settings {

// Which sounds play for which game moment ("settings.sound").
class Sound : public Engine::DataAsset {
public:
    float playerStretchingStartPitch = 0.0f;
    float playerStretchingIncreasePitch = 0.0f;
    float playerStretchingInterval = 0.0f;
    Audio::Reference playerStretching;
    float playerMakeSoundInterval = 0.0f;
    // Empty by default, so code that picks an entry has to allow for a list without one.
    std::vector<Audio::Reference> obstacleHitSound;
    Audio::Reference botCoinCollected;
    Audio::Reference botBoostStarted;
    Audio::Reference environmentTexture;

    // Visitors see the quoted keys, not the C++ names: renaming a member is harmless, changing a
    // key is not.
    void Fields(Engine::FieldVisitor& v) override
    {
        v.Field("playerStretchingStartPitch", playerStretchingStartPitch);
        v.Field("playerStretchingIncreasePitch", playerStretchingIncreasePitch);
        v.Field("playerStretchingInterval", playerStretchingInterval);
        v.Field("playerStretching", playerStretching);
        v.Field("playerMakeSoundInterval", playerMakeSoundInterval);
        v.Field("obstacleHitSound", obstacleHitSound);
        v.Field("botCoinCollected", botCoinCollected);
        v.Field("botBoostStarted", botBoostStarted);
        v.Field("environmentTexture", environmentTexture);
    }
};

} // namespace Vellox::Application::Settings
