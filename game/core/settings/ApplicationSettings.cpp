/*
 * Ties the game's settings to their serialized keys and checks that their numbers lie in accepted
 * ranges. Fields hands the base class's members and then this class's to whichever visitor walks
 * the record. Check holds one set of limits for two callers: OnLoaded, after the base class's own
 * step, and CheckRemoteValues, which reports under the label of remote parameters. A new setting
 * needs an entry in Fields to be visited and, if it has limits, another in Check.
 */
#include "game/core/settings/ApplicationSettings.h"

#include "game/core/DataChecks.h"

#include <cstdint>

namespace Vellox::Application::Settings {

// The quoted strings are the keys, independent of the member names: a member can be renamed
// freely, but changing its string cuts it off from data already written under the old key.
void Application::Fields(Engine::FieldVisitor& v)
{
    Vellox::Settings::Application::Application::Fields(v);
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
    // The three curves are visited here but have no entry in Check, which covers numbers, vectors,
    // colors and cameras.
    v.Field("boostCurve", boostCurve);
    v.Field("stretchAccelerationCurve", stretchAccelerationCurve);
    v.Field("stretchDecelerationCurve", stretchDecelerationCurve);
    v.Field("experiencePerPositionForUnlockSkin", experiencePerPositionForUnlockSkin);
    v.Field("playerHandleHoldInCountdown", playerHandleHoldInCountdown);
    v.Field("playerSpawnPosition", playerSpawnPosition);
    v.Field("minStretchDistanceToAdvance", minStretchDistanceToAdvance);
    v.Field("botStepDelayMin", botStepDelayMin);
    v.Field("botStepDelayMax", botStepDelayMax);
    v.Field("botStepLengthMin", botStepLengthMin);
    v.Field("botStepLengthMax", botStepLengthMax);
    v.Field("botRaycastFrequencyMin", botRaycastFrequencyMin);
    v.Field("botRaycastFrequencyMax", botRaycastFrequencyMax);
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
    // Colors go through their own visitor call; Check treats each as four floats starting at x.
    v.Color("boostArrowsDefaultColor", boostArrowsDefaultColor);
    v.Color("boostArrowsActiveColor", boostArrowsActiveColor);
    v.Field("delayBetweenEachCoin", delayBetweenEachCoin);
    v.Field("delayBetweenWaves", delayBetweenWaves);
    v.Field("coinAnimationTime", coinAnimationTime);
    v.Field("coinJumpHeight", coinJumpHeight);
}

namespace {
// Also caps speeds, damping and camera offsets, so a change here moves those limits as well as the
// distances.
constexpr float kFar = 100000.0f; // units: longer than any road
// Shared by the durations and by the bot raycast pair.
constexpr float kLong = 3600.0f;  // seconds
constexpr std::int64_t kLevels = 1000000;

// Applies the same limits to each camera, under the camera's own name. The result of Enter has to
// stay in a named variable: a temporary would be destroyed at the end of its statement, before the
// four checks run.
void CheckCamera(DataChecks& checks, const char* name, const CameraState& camera)
{
    auto scope = checks.Enter(name);
    // Passes the address of x and a count of 3, which relies on x, y and z being floats that lie
    // next to each other in that order.
    checks.Vector("offset", &camera.offset.x, 3, -kFar, kFar);
    checks.Vector("rotation", &camera.rotation.x, 3, -3600.0f, 3600.0f);
    // Keeps the angle strictly between 0 and 180 degrees, the two ends at which a perspective
    // projection breaks down.
    checks.Float("fov", camera.fov, 1.0f, 179.0f);
    checks.Float("transitionTime", camera.transitionTime, 0.0f, kLong);
}
} // namespace

// The base class finishes its own step first, and the checks then look at the members as they
// stand after it.
void Application::OnLoaded()
{
    Vellox::Settings::Application::Application::OnLoaded();
    DataChecks checks(*this);
    Check(checks);
}

// Being const, it judges the members as they are and changes none of them, so the remote values
// must already be in place when it is called. It does not repeat the base class's loading step.
void Application::CheckRemoteValues() const
{
    DataChecks checks{"remote parameters", ""};
    Check(checks);
}

// Where settings come as a pair, the smaller one is checked against fixed limits and then serves
// as the lower limit of the larger one. Equal values pass, which makes the range a single value.
void Application::Check(DataChecks& checks) const
{
    checks.Int("currentLevel", currentLevel, 0, kLevels);
    // The integer checks take whole-number limits, so kFar is converted; 100000 is exact as a
    // float and loses nothing.
    checks.Int("levelMinDistance", levelMinDistance, 0, static_cast<std::int64_t>(kFar));
    // With levelMinDistance at 200, the accepted range is 200 to 100000, so 150 is out of range
    // although it would suit the minimum.
    checks.Int("levelMaxDistance", levelMaxDistance, levelMinDistance, static_cast<std::int64_t>(kFar));
    checks.Int("levelDistanceStep", levelDistanceStep, 0, static_cast<std::int64_t>(kFar));
    checks.Int("levelDistanceStepFactor", levelDistanceStepFactor, 0, 1000);
    checks.Float("generationDistance", generationDistance, 0.0f, kFar);
    checks.Float("cleaningDistance", cleaningDistance, 0.0f, kFar);
    checks.Int("aggressivePromotionAfterLevel", aggressivePromotionAfterLevel, 0, kLevels);
    checks.Int("placeToWinMin", placeToWinMin, 0, 16);
    checks.Float("countdownTime", countdownTime, 0.0f, kLong);
    checks.Float("stretchSpeedMin", stretchSpeedMin, 0.0f, kFar);
    // Fields visits this maximum before its minimum, which does no harm: the limits are compared
    // here, once both members hold their values.
    checks.Float("stretchSpeedMax", stretchSpeedMax, stretchSpeedMin, kFar);
    // Zero is accepted for this and the other durations, so code that divides by one of them has
    // to handle zero itself.
    checks.Float("stretchAccelerationTime", stretchAccelerationTime, 0.0f, kLong);
    checks.Float("stretchMaxSpeedTime", stretchMaxSpeedTime, 0.0f, kLong);
    checks.Float("stretchDecelerationTime", stretchDecelerationTime, 0.0f, kLong);
    checks.Float("retractionSpeed", retractionSpeed, 0.0f, kFar);
    checks.Float("returnSpeed", returnSpeed, 0.0f, kFar);
    checks.Float("retractionInertiaDistance", retractionInertiaDistance, 0.0f, kFar);
    checks.Float("fallBackDistance", fallBackDistance, 0.0f, kFar);
    checks.Float("fallBackTime", fallBackTime, 0.0f, kLong);
    checks.Float("boostDistance", boostDistance, 0.0f, kFar);
    checks.Float("boostTime", boostTime, 0.0f, kLong);
    checks.Int("experiencePerPositionForUnlockSkin", experiencePerPositionForUnlockSkin, 0, 100);
    // Sixteen values, 0 to 15, while placeToWinMin may reach 16; the two limits are not
    // interchangeable.
    checks.Int("playerSpawnPosition", playerSpawnPosition, 0, 15);
    checks.Float("minStretchDistanceToAdvance", minStretchDistanceToAdvance, 0.0f, kFar);
    checks.Float("botStepDelayMin", botStepDelayMin, 0.0f, kLong);
    checks.Float("botStepDelayMax", botStepDelayMax, botStepDelayMin, kLong);
    checks.Float("botStepLengthMin", botStepLengthMin, 0.0f, kFar);
    checks.Float("botStepLengthMax", botStepLengthMax, botStepLengthMin, kFar);
    // Held to the limit in seconds, like the step delays, not to a limit of its own.
    checks.Float("botRaycastFrequencyMin", botRaycastFrequencyMin, 0.0f, kLong);
    checks.Float("botRaycastFrequencyMax", botRaycastFrequencyMax, botRaycastFrequencyMin, kLong);
    CheckCamera(checks, "menuCamera", menuCamera);
    CheckCamera(checks, "gameCamera", gameCamera);
    CheckCamera(checks, "finishCamera", finishCamera);
    CheckCamera(checks, "loseCamera", loseCamera);
    CheckCamera(checks, "dressRoomCamera", dressRoomCamera);
    CheckCamera(checks, "newSkinCamera", newSkinCamera);
    // One range covers all three axes, and zero is accepted on each.
    checks.Vector("cameraPositionDamping", &cameraPositionDamping.x, 3, 0.0f, kFar);
    checks.Vector("cameraRotationDamping", &cameraRotationDamping.x, 3, 0.0f, kFar);
    checks.Int("levelToShowRate", levelToShowRate, 0, kLevels);
    checks.Float("boostArrowsFullAnimTime", boostArrowsFullAnimTime, 0.0f, kLong);
    checks.Float("boostArrowsArrowAnimTime", boostArrowsArrowAnimTime, 0.0f, kLong);
    // All four components must lie between 0 and 1, so a color brighter than 1 is out of range.
    checks.Vector("boostArrowsDefaultColor", &boostArrowsDefaultColor.x, 4, 0.0f, 1.0f);
    checks.Vector("boostArrowsActiveColor", &boostArrowsActiveColor.x, 4, 0.0f, 1.0f);
    checks.Float("delayBetweenEachCoin", delayBetweenEachCoin, 0.0f, kLong);
    checks.Float("delayBetweenWaves", delayBetweenWaves, 0.0f, kLong);
    checks.Float("coinAnimationTime", coinAnimationTime, 0.0f, kLong);
    checks.Float("coinJumpHeight", coinJumpHeight, 0.0f, kFar);
}

} // namespace Vellox::Application::Settings
