#pragma once
#include "engine/tween/Curve.h"
#include "game/core/CameraState.h"
#include "game/core/settings/FrameworkApplicationSettings.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Vellox {
class DataChecks;
}

namespace Vellox::Application::Settings {

// The game's tuning values ("settings.application"); read at each use, never cached.
class Application : public Vellox::Settings::Application::Application {
public:
    // Every tuning value within what the race can use: no negative speed, distance or time, no NaN, each
    // min at most its max. A key left out keeps its zero, as short test files rely on.
    void OnLoaded() override;
    // The same checks on values the remote parameters set; those are refused as a whole.
    void CheckRemoteValues() const override;
    std::int32_t currentLevel = 0;
    std::int32_t levelMinDistance = 0;
    std::int32_t levelMaxDistance = 0;
    std::int32_t levelDistanceStep = 0;
    std::int32_t levelDistanceStepFactor = 0;
    float generationDistance = 0.0f;
    float cleaningDistance = 0.0f;
    std::int32_t aggressivePromotionAfterLevel = 0;
    std::int32_t placeToWinMin = 0;
    float countdownTime = 0.0f;
    float stretchSpeedMax = 0.0f;
    float stretchSpeedMin = 0.0f;
    float stretchAccelerationTime = 0.0f;
    float stretchMaxSpeedTime = 0.0f;
    float stretchDecelerationTime = 0.0f;
    float retractionSpeed = 0.0f;
    float returnSpeed = 0.0f;
    float retractionInertiaDistance = 0.0f;
    float fallBackDistance = 0.0f;
    float fallBackTime = 0.0f;
    float boostDistance = 0.0f;
    float boostTime = 0.0f;
    Engine::Curve boostCurve;
    Engine::Curve stretchAccelerationCurve;
    Engine::Curve stretchDecelerationCurve;
    std::int32_t experiencePerPositionForUnlockSkin = 0;
    bool playerHandleHoldInCountdown = false;
    std::int32_t playerSpawnPosition = 0;
    float minStretchDistanceToAdvance = 0.0f;
    float botStepDelayMin = 0.0f;
    float botStepDelayMax = 0.0f;
    float botStepLengthMin = 0.0f;
    float botStepLengthMax = 0.0f;
    float botRaycastFrequencyMin = 0.0f;
    float botRaycastFrequencyMax = 0.0f;
    CameraState menuCamera;
    CameraState gameCamera;
    CameraState finishCamera;
    CameraState loseCamera;
    CameraState dressRoomCamera;
    CameraState newSkinCamera;
    glm::vec3 cameraPositionDamping{0.0f};
    glm::vec3 cameraRotationDamping{0.0f};
    std::int32_t levelToShowRate = 0;
    float boostArrowsFullAnimTime = 0.0f;
    float boostArrowsArrowAnimTime = 0.0f;
    glm::vec4 boostArrowsDefaultColor{0.0f};
    glm::vec4 boostArrowsActiveColor{0.0f};
    float delayBetweenEachCoin = 0.0f;
    float delayBetweenWaves = 0.0f;
    float coinAnimationTime = 0.0f;
    float coinJumpHeight = 0.0f;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void Check(DataChecks& checks) const;
};

} // namespace Vellox::Application::Settings
