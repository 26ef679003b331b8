// The settings popup as a player uses it: open it from the menu, flip switches, close it; the
// switches stay as left after a restart, and the menu is still waiting for its tap.
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/Vibration.h"
#include "game/core/StorageManager.h"
#include "game/interface/Menu.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/ToggleButton.h"
#include "tests/support/GameProbeRun.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::Playthrough;
using Vellox::Managers::StorageManager;
namespace Popups = Vellox::Application::Popups;

// How often each switch is tapped in one run. An odd count leaves a switch flipped, an even one
// puts it back; the test works out its expectations from that.
struct SwitchCase {
    const char* name;
    int soundTaps, musicTaps, vibrationTaps;
};
// GoogleTest finds this by argument lookup and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SettingsSwitches : public ::testing::TestWithParam<SwitchCase> {
protected:
    // Members are built in this order and destroyed in reverse, so the log outlives the game, and
    // play's reference to game stays valid for as long as play exists.
    TestSupport::LogRecorder log;
    TestSupport::GameHarness game;
    Playthrough play{game};

    void SetUp() override { ASSERT_TRUE(play.Start()); }
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << TestSupport::LogRecorder::Join(log.Errors()); }

    Popups::SettingsPopup& Popup() { return Playthrough::Find<Popups::SettingsPopup>(); }
    // The assertion on a null toggle returns from this helper alone; the test is marked failed but
    // its body carries on.
    void TapToggle(Vellox::Application::Buttons::ToggleButton* toggle, int times)
    {
        ASSERT_NE(toggle, nullptr);
        for (int i = 0; i < times; ++i) {
            play.Tap(toggle->Object());
            play.Seconds(0.2f);
        }
    }
};

TEST_P(SettingsSwitches, StayAsLeftAfterARestart)
{
    const SwitchCase& c = GetParam();
    ASSERT_TRUE(play.Press(Playthrough::Find<Vellox::Application::Screens::Menu>(), "SettingsButton"));
    // Being created is not enough: the popup's content can still be locked, so the taps below wait
    // for both conditions.
    ASSERT_TRUE(play.WaitFor([&] { return Popup().IsCreated() && !Popup().IsContentLocked(); }, 2.0f));
    EXPECT_EQ(Playthrough::ShownPopup(), "SettingsPopup");
    // A fresh install plays everything: no switch is on. Vibration is off, and its switch on, where
    // the machine cannot vibrate (a desktop without a rumbling controller).
    const bool canVibrate = Vellox::Vibration::IsAvailable();
    EXPECT_FALSE(Popup().soundToggle->IsOn());
    EXPECT_FALSE(Popup().musicToggle->IsOn());
    EXPECT_EQ(Popup().hapticToggle->IsOn(), !canVibrate);
    TapToggle(Popup().soundToggle, c.soundTaps);
    TapToggle(Popup().musicToggle, c.musicTaps);
    TapToggle(Popup().hapticToggle, c.vibrationTaps);
    const bool soundOff = c.soundTaps % 2 == 1, musicOff = c.musicTaps % 2 == 1;
    // Vibration does not start from a fixed state, so the parity is compared with canVibrate.
    // Where the machine can vibrate, one tap gives true == true, off. Where it cannot, no tap
    // gives false == false, still off, and one tap gives true == false, on.
    const bool vibrationOff = (c.vibrationTaps % 2 == 1) == canVibrate;
    EXPECT_EQ(Popup().soundToggle->IsOn(), soundOff);
    EXPECT_EQ(Popup().musicToggle->IsOn(), musicOff);
    EXPECT_EQ(Popup().hapticToggle->IsOn(), vibrationOff);
    // A switch that is on means its feature is disabled, so the same flag is checked against the
    // switch and against the state behind it.
    EXPECT_EQ(Vellox::Sound::state == Vellox::Sound::State::Disabled, soundOff);
    EXPECT_EQ(Vellox::Music::state == Vellox::Music::State::Disabled, musicOff);
    EXPECT_EQ(Vellox::Vibration::state == Vellox::Vibration::State::Disabled, vibrationOff);
    ASSERT_TRUE(play.Press(Popup(), "CloseButton"));
    ASSERT_TRUE(play.WaitFor([] { return Playthrough::ShownPopup().empty(); }, 2.0f));
    EXPECT_EQ(Playthrough::GlobalState(), "Menu") << "a tap inside the popup must not start the race";
    EXPECT_EQ(Playthrough::Screen(), "Menu");

    // Written at the tap: a restart without any other save finds them.
    game.ReopenSaves();
    EXPECT_EQ(StorageManager::GetInt(Vellox::Sound::storageKey, 0), soundOff ? 1 : 0);
    EXPECT_EQ(StorageManager::GetInt(Vellox::Music::storageKey, 0), musicOff ? 1 : 0);
    // An untapped vibration switch need not have stored anything. After a tap the fallback of -1
    // matches neither 0 nor 1, so a missing key fails.
    if (c.vibrationTaps > 0) {
        EXPECT_EQ(StorageManager::GetInt(Vellox::Vibration::storageKey, -1), vibrationOff ? 1 : 0);
    }
    const auto restart = TestSupport::RunGameProbe(ES_GAME_PROBE, game.saves().string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    EXPECT_EQ(restart["popup"], "SettingsPopup");
    EXPECT_EQ(restart["toggle.sound"], soundOff ? "on" : "off");
    EXPECT_EQ(restart["toggle.music"], musicOff ? "on" : "off");
    // Without vibration on the machine it starts off again, whatever was stored.
    const bool vibrationOffAfterRestart = vibrationOff || !canVibrate;
    // With no vibration on the machine, one tap stores 0, yet the restarted game must show the
    // switch on again.
    EXPECT_EQ(restart["toggle.vibration"], vibrationOffAfterRestart ? "on" : "off");
    EXPECT_EQ(restart["sound"], soundOff ? "1" : "0");
    EXPECT_EQ(restart["music"], musicOff ? "1" : "0");
    EXPECT_EQ(restart["vibration"], vibrationOffAfterRestart ? "1" : "0");
}

// The last row taps twice, so switching back must be stored too. The lambda turns each row's name
// into the test's suffix, which has to be unique.
INSTANTIATE_TEST_SUITE_P(Table, SettingsSwitches,
                         ::testing::Values(SwitchCase{"SoundOff", 1, 0, 0}, SwitchCase{"MusicOff", 0, 1, 0},
                                           SwitchCase{"VibrationOff", 0, 0, 1}, SwitchCase{"AllOff", 1, 1, 1},
                                           SwitchCase{"OffAndOnAgain", 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
