// The tuning values are checked when they are read: a value the race cannot use stops the load with the
// file, the key and the line, instead of a race that runs backwards or a camera that sees nothing.
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/settings/ApplicationSettings.h"
#include "game/core/CoreRegistration.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using TestSupport::TempFolder;
using Tuning = Vellox::Application::Settings::Application;

std::string ShippedTuning()
{
    const char* assets = std::getenv("ES_ASSET_DIR");
    if (!assets) return {};
    return TempFolder::Read(std::filesystem::path(assets) / "Settings/settings.application.asset");
}

int LineOf(const std::string& text, std::size_t at)
{
    int line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

struct TuningRow {
    const char* name;
    const char* from; // a line of the shipped file
    const char* to;   // what it becomes
    const char* key;  // the key the message names
};
void PrintTo(const TuningRow& r, std::ostream* os) { *os << r.name; }

class TuningChecks : public ::testing::TestWithParam<TuningRow> {
protected:
    void SetUp() override { Vellox::RegisterCoreTypes(Engine::TypeRegistry::Instance()); }
    void TearDown() override { Engine::Resources::Close(); }

    // Loads the shipped tuning with `from` replaced by `to`; the message of the refusal, or "" if it loaded.
    std::string Load(const std::string& text)
    {
        TempFolder::Write(assets_ / "Settings/settings.application.asset", text);
        Engine::Resources& store = Engine::Resources::Open(assets_.Path());
        try {
            store.Load<Tuning>("Settings/settings.application");
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    TempFolder assets_;
};

TEST_F(TuningChecks, TheShippedTuningLoads)
{
    const std::string text = ShippedTuning();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Load(text), "");
}

TEST_P(TuningChecks, AValueTheRaceCannotUseIsRefusedWithFileKeyAndLine)
{
    const TuningRow& row = GetParam();
    std::string text = ShippedTuning();
    const std::size_t at = text.find(row.from);
    ASSERT_NE(at, std::string::npos) << row.from;
    text.replace(at, std::string(row.from).size(), row.to);
    const std::string message = Load(text);
    ASSERT_NE(message, "") << "loaded";
    const std::string where = "Settings/settings.application.asset:" + std::to_string(LineOf(text, at)) + ":";
    EXPECT_NE(message.find(where), std::string::npos) << message;
    EXPECT_NE(message.find(row.key), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Values, TuningChecks,
    ::testing::Values(TuningRow{"RetractionSpeedNegative", "retractionSpeed: 24", "retractionSpeed: -24", "retractionSpeed"},
                      TuningRow{"ReturnSpeedNegative", "returnSpeed: 10", "returnSpeed: -3", "returnSpeed"},
                      TuningRow{"StretchSpeedMaxBelowMin", "stretchSpeedMax: 14", "stretchSpeedMax: 4", "stretchSpeedMax"},
                      TuningRow{"LevelMaxBelowMin", "levelMaxDistance: 400", "levelMaxDistance: 100", "levelMaxDistance"},
                      TuningRow{"BotDelayMaxBelowMin", "botStepDelayMax: 0.12", "botStepDelayMax: 0.01", "botStepDelayMax"},
                      TuningRow{"PlaceToWinBeyondTheRacers", "placeToWinMin: 1", "placeToWinMin: 99", "placeToWinMin"},
                      TuningRow{"CountdownNotANumber", "countdownTime: 3", "countdownTime: .nan", "countdownTime"},
                      TuningRow{"CameraFovFlat", "fov: 62", "fov: 0", "menuCamera.fov"},
                      TuningRow{"ExperienceOverAHundred", "experiencePerPositionForUnlockSkin: 10",
                                "experiencePerPositionForUnlockSkin: 250", "experiencePerPositionForUnlockSkin"}));

} // namespace
