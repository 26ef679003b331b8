/*
 * Covers settings from three sources: YAML and JSON text turned into the Settings structure, the
 * game's authored resources loaded through the two settings managers, and JSON parameters that
 * arrive by event and change the application settings in place. The text tests need no files, the
 * authored ones open the folder named by ES_ASSET_DIR, and the last group writes small folders of
 * its own. The authored tests also hold tuning numbers and camera views to ranges. Remote
 * parameters are applied whole or not at all, which is verified by comparing serialised copies.
 */
#include "engine/math/Euler.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/CoreRegistration.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/IEventAsset.h"
#include "game/core/Json.h"
#include "game/core/Settings.h"
#include "game/core/SettingsManager.h"
#include "game/core/Yaml.h"
#include "game/audio/AudioSetup.h"
#include "TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using Vellox::Settings::Settings;
using Vellox::Utilities::Json;
using Vellox::Utilities::Yaml;
using AppSettings = Vellox::Application::Managers::SettingsManager;
using FrameworkSettings = Vellox::Managers::SettingsManager;

TEST(YamlSettings, ExtraKeysAreIgnoredAndMissingOnesKeepZeroValues)
{
    // colour, unknownPlacement and somethingElse match no field and must not stop the reading,
    // whatever their shape: a scalar, a map or a list.
    const Settings s = Yaml::Deserialize<Settings>(R"(
ad:
  banner:
    display: OnMenuState
    colour: red
  unknownPlacement: {display: Display}
data:
  index: com.example.game
audio:
  music:
    isEnableByDefault: true
somethingElse: [1, 2, 3]
services:
  leaderboards: [best]
)");
    EXPECT_EQ(s.ad.banner.display, Settings::Ad::Banner::Display::OnMenuState);
    // interstitial, sound, vibration and achievements are absent from the text, so they show the
    // defaults: None, false or an empty list.
    EXPECT_EQ(s.ad.interstitial.display, Settings::Display::None);
    EXPECT_EQ(s.data.index, "com.example.game");
    EXPECT_TRUE(s.audio.music.isEnableByDefault);
    EXPECT_FALSE(s.audio.sound.isEnableByDefault);
    EXPECT_FALSE(s.vibration.isEnableByDefault);
    ASSERT_EQ(s.services.leaderboards.size(), 1u);
    EXPECT_TRUE(s.services.achievements.empty());
}

TEST(YamlSettings, KeysMatchOnlyInTheirExactLetterCase)
{
    // The first section already fails on its own name; the second has the right section name but a
    // wrong field name, so both levels are checked.
    const Settings s =
        Yaml::Deserialize<Settings>("Vibration:\n  IsEnableByDefault: true\nvibration:\n  isenablebydefault: true\n");
    EXPECT_FALSE(s.vibration.isEnableByDefault);
}

TEST(YamlSettings, EnumerationsAreWrittenByNameAndReadBack)
{
    Settings s;
    s.ad.banner.display = Settings::Ad::Banner::Display::OnFinishState;
    s.ad.incentivized.display = Settings::Display::Display;
    s.services.leaderboards = {"a", "b"};
    const std::string text = Yaml::Serialize(s);
    // Finding the name in the text rules out a number, which would also survive the round trip
    // below.
    EXPECT_NE(text.find("OnFinishState"), std::string::npos) << text;
    const Settings back = Yaml::Deserialize<Settings>(text);
    EXPECT_EQ(back.ad.banner.display, Settings::Ad::Banner::Display::OnFinishState);
    EXPECT_EQ(back.ad.incentivized.display, Settings::Display::Display);
    EXPECT_EQ(back.services.leaderboards, s.services.leaderboards);
}

TEST(YamlSettings, ABadValueNamesTheKeyAndLine)
{
    try {
        // The bad value stands on the third line of this text, hence the ":3:" looked for in the
        // message.
        Yaml::Deserialize<Settings>("ad:\n  banner:\n    display: Sometimes\n");
        FAIL();
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(":3:"), std::string::npos) << message;
        EXPECT_NE(message.find("display"), std::string::npos) << message;
    }
}

TEST(JsonSettings, RoundTripsAndReadsPartialTexts)
{
    Settings s;
    s.data.index = "id";
    s.audio.sound.isEnableByDefault = true;
    s.ad.banner.display = Settings::Ad::Banner::Display::OnGameState;
    const Settings back = Json::Deserialize<Settings>(Json::Serialize(s));
    EXPECT_EQ(back.data.index, "id");
    EXPECT_TRUE(back.audio.sound.isEnableByDefault);
    EXPECT_EQ(back.ad.banner.display, Settings::Ad::Banner::Display::OnGameState);
    EXPECT_THROW(Json::Deserialize<Settings>("{\"data\": "), std::invalid_argument);
}

// The game's own settings resources, as authored.
class AuthoredSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vellox::RegisterCoreTypes(Engine::TypeRegistry::Instance());
        const char* assets = std::getenv("ES_ASSET_DIR");
        // A fatal assertion ends SetUp here and gtest skips the test body, so a run without
        // ES_ASSET_DIR fails at this point instead of opening a null path.
        ASSERT_NE(assets, nullptr);
        Engine::Resources::Open(assets);
        // The sound and music settings name clips and mixer groups.
        Engine::RegisterAudioLoaders(Engine::Resources::Instance());
        Vellox::Audio::LoadMixer(Engine::Resources::Instance());
    }
    void TearDown() override { Engine::Resources::Close(); }
};

TEST_F(AuthoredSettings, LoadTheFrameworkSettingsAndTheThreeObjects)
{
    FrameworkSettings::Initialize();
    EXPECT_TRUE(FrameworkSettings::settings().audio.sound.isEnableByDefault);
    EXPECT_FALSE(FrameworkSettings::settings().data.index.empty());
    // The authored list has one leaderboard, so 0 is the last valid index; 1 and -1 check the
    // bounds on both sides.
    EXPECT_EQ(FrameworkSettings::GetServicesLeaderboardID(0), "leaderboard.best.score");
    EXPECT_THROW(FrameworkSettings::GetServicesLeaderboardID(1), std::out_of_range);
    EXPECT_THROW(FrameworkSettings::GetServicesLeaderboardID(-1), std::out_of_range);

    // Addresses are compared, not contents: the lookup by name and the typed accessor must give
    // the same object, or a change made through one would not be seen through the other. The cast
    // brings both to the base class before comparing.
    EXPECT_EQ(&FrameworkSettings::GetSettings("settings.application"),
              static_cast<Engine::DataAsset*>(&AppSettings::application()));
    EXPECT_EQ(&AppSettings::application(), &AppSettings::application());
    EXPECT_EQ(&FrameworkSettings::GetSettings("settings.sound"), static_cast<Engine::DataAsset*>(&AppSettings::sound()));
    EXPECT_EQ(&FrameworkSettings::GetSettings("settings.music"), static_cast<Engine::DataAsset*>(&AppSettings::music()));
    EXPECT_THROW(FrameworkSettings::GetSettings("settings.missing"), Vellox::KeyNotFoundError);
    EXPECT_FALSE(AppSettings::sound().obstacleHitSound.empty());
}

TEST_F(AuthoredSettings, TuningValuesFitTheRace)
{
    const auto& app = AppSettings::application();
    EXPECT_EQ(app.placeToWinMin, 1);
    EXPECT_FLOAT_EQ(app.countdownTime, 3.0f);
    EXPECT_EQ(app.playerSpawnPosition, 2);
    EXPECT_LE(app.stretchSpeedMax, 20.0f); // beyond that a tap crosses a whole obstacle gap
    EXPECT_GT(app.stretchSpeedMin, 0.0f);
    EXPECT_LT(app.stretchSpeedMin, app.stretchSpeedMax);
    EXPECT_LE(app.botStepLengthMin, app.botStepLengthMax);
    EXPECT_LE(app.botStepDelayMin, app.botStepDelayMax);
    for (const Engine::Curve* curve : {&app.boostCurve, &app.stretchAccelerationCurve, &app.stretchDecelerationCurve}) {
        EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f);
        // Repeated addition of 0.05f need not land on 1 exactly, so the loop samples the range and
        // the check above covers its end. Overshoot of up to 0.0001 is tolerated on either side.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_GE(curve->Evaluate(t), -1e-4f);
            EXPECT_LE(curve->Evaluate(t), 1.0f + 1e-4f);
        }
    }
}

TEST_F(AuthoredSettings, EveryRaceViewLooksDownTheRoadFromBehindTheRacers)
{
    const auto& app = AppSettings::application();
    for (const auto* view : {&app.menuCamera, &app.gameCamera, &app.finishCamera, &app.loseCamera}) {
        // Turning the +z axis by the view's rotation gives the direction it looks in, as a unit
        // vector.
        const glm::vec3 forward = Engine::EulerToQuaternion(view->rotation) * glm::vec3(0, 0, 1);
        EXPECT_LT(view->offset.z, 0.0f); // behind the player's tail
        EXPECT_GT(view->offset.y, 1.0f); // above a racer
        EXPECT_GT(forward.z, 0.7f);      // down the road
        EXPECT_LT(forward.y, 0.0f);      // tilted towards it
        // The player's lane stays in view: the ray to the tail is within the field of view.
        const glm::vec3 toTail = glm::normalize(-view->offset);
        // The offset is measured from the tail, so its negative points back to it. Half the field
        // of view is the limit on either side of the centre: with a fov of 60 the angle has to
        // stay below 30 degrees.
        EXPECT_LT(glm::degrees(std::acos(glm::dot(toTail, forward))), view->fov * 0.5f);
        EXPECT_GE(view->transitionTime, 0.0f);
    }
}

// The skin views face the racer they show: the dress room looks back at the player from in front of
// it, the new skin across the road at the podium's racer, which stands turned towards that side.
TEST_F(AuthoredSettings, TheSkinViewsLookAtTheirRacerFromTheFront)
{
    const auto& app = AppSettings::application();
    const glm::vec3 room = Engine::EulerToQuaternion(app.dressRoomCamera.rotation) * glm::vec3(0, 0, 1);
    EXPECT_GT(app.dressRoomCamera.offset.z, 0.0f);
    // For a unit vector, a z below -0.7 means the view points within about 45 degrees of straight
    // back along the road.
    EXPECT_LT(room.z, -0.7f);
    const glm::vec3 toTail = glm::normalize(-app.dressRoomCamera.offset);
    EXPECT_LT(glm::degrees(std::acos(glm::dot(toTail, room))), app.dressRoomCamera.fov * 0.5f);
    const glm::vec3 skin = Engine::EulerToQuaternion(app.newSkinCamera.rotation) * glm::vec3(0, 0, 1);
    EXPECT_GT(app.newSkinCamera.offset.x, 0.0f);
    EXPECT_LT(skin.x, -0.7f);
    EXPECT_GT(app.newSkinCamera.offset.z, 0.0f) << "towards the podium past the line";
}

TEST_F(AuthoredSettings, RemoteParametersOverwriteOnlyTheNamedFields)
{
    auto& app = AppSettings::application();
    const glm::vec3 offset = app.gameCamera.offset;
    const float speedMin = app.stretchSpeedMin;
    // gameCamera arrives with fov alone and its offset must survive, so nested objects are merged
    // field by field rather than replaced. The unknown key is ignored.
    Vellox::Events::RemoteParametersReceived.Call(R"({"stretchSpeedMax": 10.5, "gameCamera": {"fov": 70}, "unknown": 1})");
    EXPECT_FLOAT_EQ(app.stretchSpeedMax, 10.5f);
    EXPECT_FLOAT_EQ(app.gameCamera.fov, 70.0f);
    EXPECT_EQ(app.gameCamera.offset, offset);
    EXPECT_FLOAT_EQ(app.stretchSpeedMin, speedMin);
}

// The server is checked like a file: a value the race cannot use, or text that is not JSON, changes
// nothing, not even the fields named before the fault.
TEST_F(AuthoredSettings, RemoteParametersWithAFaultChangeNothing)
{
    auto& app = AppSettings::application();
    const float speedMax = app.stretchSpeedMax;
    const float fov = app.gameCamera.fov;
    const float retraction = app.retractionSpeed;
    // Writes the whole object to JSON by handing the writer its address and a function that visits
    // its fields. Comparing two such texts covers fields that the single checks below do not name.
    const auto everything = [&] {
        return Vellox::Utilities::Json::Write(Engine::RecordAccess{
            &app, [](void* self, Engine::FieldVisitor& v) { static_cast<decltype(&app)>(self)->Fields(v); }});
    };
    const std::string before = everything();
    // Each text begins with 99 for stretchSpeedMax and then goes wrong: a negative speed, a field
    // of view of 500, a minimum of 120 above that maximum, and JSON cut off in the middle. If
    // fields were written as they were read, the 99 would remain.
    for (const char* parameters :
         {R"({"stretchSpeedMax": 99, "retractionSpeed": -5})", R"({"stretchSpeedMax": 99, "gameCamera": {"fov": 500}})",
          R"({"stretchSpeedMax": 99, "stretchSpeedMin": 120})", R"({"stretchSpeedMax": 99, "gameCamera": {"fov": )"}) {
        SCOPED_TRACE(parameters);
        Vellox::Events::RemoteParametersReceived.Call(parameters);
        EXPECT_FLOAT_EQ(app.stretchSpeedMax, speedMax);
        EXPECT_FLOAT_EQ(app.gameCamera.fov, fov);
        EXPECT_FLOAT_EQ(app.retractionSpeed, retraction);
        EXPECT_EQ(everything(), before) << "every field, curves and cameras too, is as it was";
    }
    // A good set still applies after the refused ones.
    Vellox::Events::RemoteParametersReceived.Call(R"({"stretchSpeedMax": 10.5})");
    EXPECT_FLOAT_EQ(app.stretchSpeedMax, 10.5f);
}

// Serves the cases that need an unusual Settings folder: the core types are registered here, while
// the tests write the files and call Open themselves.
class SettingsFolder : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        Vellox::RegisterCoreTypes(Engine::TypeRegistry::Instance());
    }
};

TEST_F(SettingsFolder, TwoObjectsOfOneClassStopTheInitialiser)
{
    // The framework settings are present, so the failure comes from the two Music objects. Their
    // names differ, but objects are keyed by class as well as by name.
    Write("Settings/settings.yaml", "data:\n  index: x\n");
    Write("Settings/a.asset", "type: Vellox.Application.Settings.Music\n");
    Write("Settings/b.asset", "type: Vellox.Application.Settings.Music\n");
    Open();
    EXPECT_THROW(FrameworkSettings::Initialize(), Vellox::DuplicateKeyError);
}

// Deriving from IEventAsset lifts the rule of one object per class: such objects are registered
// under their names and not under their class, so a lookup by class fails even with two of them
// loaded.
struct EventAsset : Engine::DataAsset, Vellox::Settings::IEventAsset {};

TEST_F(SettingsFolder, EventAssetsAreFoundByNameOnly)
{
    Engine::TypeRegistry::Instance().Register<EventAsset>("Test.EventAsset");
    Write("Settings/settings.yaml", "vibration:\n  isEnableByDefault: true\n");
    Write("Settings/one.asset", "type: Test.EventAsset\n");
    // The name comes from the file alone, so the asset in sub is asked for as "two", without its
    // folder.
    Write("Settings/sub/two.asset", "type: Test.EventAsset\n");
    Open();
    FrameworkSettings::Initialize();
    EXPECT_NE(dynamic_cast<EventAsset*>(&FrameworkSettings::GetSettings("one")), nullptr);
    EXPECT_NE(dynamic_cast<EventAsset*>(&FrameworkSettings::GetSettings("two")), nullptr);
    EXPECT_THROW(FrameworkSettings::GetSettings<EventAsset>(), Vellox::KeyNotFoundError);
    EXPECT_TRUE(FrameworkSettings::settings().vibration.isEnableByDefault);
}

TEST_F(SettingsFolder, MissingFrameworkSettingsStopTheInitialiserNamingTheResource)
{
    // A settings object is there but settings.yaml is not, so the error must come from the missing
    // framework settings and name their path.
    Write("Settings/settings.music.asset", "type: Vellox.Application.Settings.Music\n");
    Open();
    try {
        FrameworkSettings::Initialize();
        FAIL();
    } catch (const Engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Settings/settings"), std::string::npos) << e.what();
    }
}

} // namespace
