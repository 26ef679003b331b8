/*
 * Binds the game's tuning values to their keys. Fields hands the visitor a key and a reference to
 * the member for each setting, so the visitor decides what is done with the value and this one
 * list serves any visitor. The base class's fields come first, then the game's own.
 */
#include "game/core/ApplicationSettings.h"

namespace Vellox::Application::Settings {

void Application::Fields(Engine::FieldVisitor& v)
{
    // The qualified name calls the base version directly; an unqualified Fields(v) would call this
    // override again without end. Leaving the call out would drop the inherited fields from the
    // visit.
    Vellox::Settings::Application::Application::Fields(v);
    // The key is a plain string, independent of the member: renaming the member alone changes
    // nothing in the data, while changing the key cuts the setting off from values stored under
    // the old one.
    v.Field("currentLevel", currentLevel);
    v.Field("levelMinDistance", levelMinDistance);
    v.Field("levelMaxDistance", levelMaxDistance);
    v.Field("levelDistanceStep", levelDistanceStep);
    v.Field("levelDistanceStepFactor", levelDistanceStepFactor);
    v.Field("generationDistance", generationDistance);
    v.Field("cleaningDistance", cleaningDistance);
    v.Field("aggressivePromotionAfterLevel", aggressivePromotionAfterLevel);
    v.Field("placeToWinMin", placeToWinMin);
    v.Field("countdownTime", countdownTime);
    v.Field("stretchSpeedMax", stretchSpeedMax);
    v.Field("stretchSpeedMin", stretchSpeedMin);
    v.Field("stretchAccelerationTime", stretchAccelerationTime);
    v.Field("stretchMaxSpeedTime", stretchMaxSpeedTime);
    v.Field("stretchDecelerationTime", stretchDecelerationTime);
    v.Field("retractionSpeed", retractionSpeed);
    v.Field("returnSpeed", returnSpeed);
    v.Field("retractionInertiaDistance", retractionInertiaDistance);
    v.Field("fallBackDistance", fallBackDistance);
    v.Field("fallBackTime", fallBackTime);
    v.Field("boostDistance", boostDistance);
    v.Field("boostTime", boostTime);
    v.Field("boostCurve", boostCurve);
    v.Field("stretchAccelerationCurve", stretchAccelerationCurve);
    v.Field("stretchDecelerationCurve", stretchDecelerationCurve);
    v.Field("experiencePerPositionForUnlockSkin", experiencePerPositionForUnlockSkin);
    v.Field("playerHandleHoldInCountdown", playerHandleHoldInCountdown);
    v.Field("playerSpawnPosition", playerSpawnPosition);
    v.Field("minStretchDistanceToAdvance", minStretchDistanceToAdvance);
    // The ends of each range are visited as independent values; nothing here orders or clamps
    // them, so the data must keep min no greater than max.
    v.Field("botStepDelayMin", botStepDelayMin);
    v.Field("botStepDelayMax", botStepDelayMax);
    v.Field("botStepLengthMin", botStepLengthMin);
    v.Field("botStepLengthMax", botStepLengthMax);
    v.Field("botRaycastFrequencyMin", botRaycastFrequencyMin);
    v.Field("botRaycastFrequencyMax", botRaycastFrequencyMax);
    // A CameraState has a Fields method of its own, with the keys offset, rotation, fov and
    // transitionTime.
    v.Field("menuCamera", menuCamera);
    v.Field("gameCamera", gameCamera);
    v.Field("finishCamera", finishCamera);
    v.Field("loseCamera", loseCamera);
    v.Field("dressRoomCamera", dressRoomCamera);
    v.Field("newSkinCamera", newSkinCamera);
    v.Field("cameraPositionDamping", cameraPositionDamping);
    v.Field("cameraRotationDamping", cameraRotationDamping);
    v.Field("levelToShowRate", levelToShowRate);
    v.Field("boostArrowsFullAnimTime", boostArrowsFullAnimTime);
    v.Field("boostArrowsArrowAnimTime", boostArrowsArrowAnimTime);
    // Colours go through Color instead of Field, although they are ordinary glm::vec4 members; a
    // new colour setting should do the same.
    v.Color("boostArrowsDefaultColor", boostArrowsDefaultColor);
    v.Color("boostArrowsActiveColor", boostArrowsActiveColor);
    v.Field("delayBetweenEachCoin", delayBetweenEachCoin);
    v.Field("delayBetweenWaves", delayBetweenWaves);
    v.Field("coinAnimationTime", coinAnimationTime);
    v.Field("coinJumpHeight", coinJumpHeight);
}

} // namespace Vellox::Application::Settings
