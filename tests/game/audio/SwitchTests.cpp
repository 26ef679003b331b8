// The sound, music and vibration switches: defaults, stored states across a restart, events.
#include "AudioStage.h"

#include "engine/platform/Bridge.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using Vellox::Managers::StorageManager;

// A vibration bridge that is there and says so, so the vibration switch is free to load its state.
void RegisterAvailableVibration()
{
    using namespace Engine::Platform;
    // The handler returns an empty value because these tests look at the switch's state and stored
    // key, not at native calls.
    Bridge::Main().Register("com.vellox.vibration.Vibration", "vibrate", [](BridgeArgs) -> BridgeValue { return {}; });
    // Has to be registered before Start(): when vibration reports itself unavailable, the switch
    // loads as Disabled, and the check for the default state would see 1 instead of 0.
    Bridge::Main().Register("com.vellox.vibration.Vibration", "isAvailable", [](BridgeArgs) -> BridgeValue { return true; });
}

// Sound, Music and Vibration are separate types with static members, so each row wraps them in
// closures and one test body can drive all three. The state comes back as the enum's number: 0 is
// Enabled, 1 is Disabled.
struct SwitchCase {
    std::string name;
    std::string key;
    std::function<int()> state;
    std::function<void()> turnOff;
    std::function<void()> turnOn;
    Vellox::Event<>* offEvent;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class Switches : public AudioStage, public ::testing::WithParamInterface<SwitchCase> {};

// The fallback -7 is neither 0 nor 1, so getting it back shows that the key is missing. A default
// that had been written out would read as 0 and fail.
TEST_P(Switches, StartEnabledByDefaultWithoutStoringAnything)
{
    RegisterAvailableVibration();
    Start();
    EXPECT_EQ(GetParam().state(), 0);
    EXPECT_EQ(StorageManager::GetInt(GetParam().key, -7), -7);
}

TEST_P(Switches, StateSurvivesARestart)
{
    const SwitchCase& c = GetParam();
    RegisterAvailableVibration();
    Start();
    int offRaised = 0;
    *c.offEvent += Vellox::Event<>::Subscriber::Callable(&offRaised, [&offRaised] { ++offRaised; });
    // The event is raised inside this call: the count is read on the next line with no frame in
    // between.
    c.turnOff();
    EXPECT_EQ(offRaised, 1);
    EXPECT_EQ(c.state(), 1);
    EXPECT_EQ(StorageManager::GetInt(c.key, -7), 1);

    Restart();
    EXPECT_EQ(c.state(), 1) << "off after a restart";
    // For Music and Vibration this is a toggle, so it switches on only because the restart brought
    // back Disabled. If the state had been lost, it would switch off instead and the checks below
    // would fail too.
    c.turnOn();
    Restart();
    EXPECT_EQ(c.state(), 0) << "on again after the next restart";
    // Switching on stores an explicit 0 rather than removing the key, which would read as -7 here.
    EXPECT_EQ(StorageManager::GetInt(c.key, -7), 0);
}

// Sound uses ChangeState both ways, Music uses ToggleState both ways and Vibration uses one of
// each, so both entry points have to store the state and raise the event.
INSTANTIATE_TEST_SUITE_P(
    Audio, Switches,
    ::testing::Values(SwitchCase{"Sound", "states.sound", [] { return static_cast<int>(Vellox::Sound::state); },
                                 [] { Vellox::Sound::ChangeState(Vellox::Sound::State::Disabled); },
                                 [] { Vellox::Sound::ChangeState(Vellox::Sound::State::Enabled); },
                                 &Vellox::Events::SoundDisabled},
                      SwitchCase{"Music", "states.music", [] { return static_cast<int>(Vellox::Music::state); },
                                 [] { Vellox::Music::ToggleState(); }, [] { Vellox::Music::ToggleState(); },
                                 &Vellox::Events::MusicDisabled},
                      SwitchCase{"Vibration", "states.vibration", [] { return static_cast<int>(Vellox::Vibration::state); },
                                 [] { Vellox::Vibration::ChangeState(Vellox::Vibration::State::Disabled); },
                                 [] { Vellox::Vibration::ToggleState(); }, &Vellox::Events::VibrationDisabled}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioStage, MusicOffByDefaultStoresNothingUntilToggled)
{
    // The settings are written before Start() so that the switches load with music off by default
    // and sound on.
    Write("Settings/settings.yaml",
          "audio:\n  sound:\n    isEnableByDefault: true\n  music:\n    isEnableByDefault: false\n");
    Start();
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Disabled);
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), -7);
    EXPECT_EQ(MusicInUse(), 0);

    int enabled = 0;
    Vellox::Events::MusicEnabled += Vellox::Event<>::Subscriber::Callable(&enabled, [&enabled] { ++enabled; });
    // ToggleState returns the state it has just moved to. From the Disabled default that is
    // Enabled, stored as 0, although 0 is also what an enabled default would mean.
    EXPECT_EQ(Vellox::Music::ToggleState(), Vellox::Music::State::Enabled);
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), 0);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(MusicInUse(), 1); // the music manager starts the track
}

TEST_F(AudioStage, UnavailableMusicLoadsDisabledAndKeepsTheStoredChoice)
{
    Engine::Platform::Bridge::Main().Register(
        "com.vellox.music.Music", "isAvailable",
        [](Engine::Platform::BridgeArgs) -> Engine::Platform::BridgeValue { return false; });
    Start();
    EXPECT_EQ(Vellox::Music::state, Vellox::Music::State::Disabled);
    // Being forced off by a missing service is not a choice, so nothing is written and the key
    // still reads as missing.
    EXPECT_EQ(StorageManager::GetInt("states.music", -7), -7);
    EXPECT_EQ(MusicInUse(), 0);
}

// Music switched off plays nothing; the other switches stay as they are.
TEST_F(AudioStage, MusicOffPlaysNoMusic)
{
    Start();
    // Music has to be playing first, otherwise the zero after switching off would prove nothing.
    ASSERT_EQ(MusicInUse(), 1);
    Vellox::Music::ChangeState(Vellox::Music::State::Disabled);
    EXPECT_EQ(MusicInUse(), 0);
    // Play gives back null while music is off, so code that uses the returned object has to allow
    // for that.
    EXPECT_EQ(Vellox::Music::Play(Tone(1.0f), true), nullptr);
    EXPECT_EQ(MusicInUse(), 0);
    EXPECT_EQ(Vellox::Sound::state, Vellox::Sound::State::Enabled);
}

// With no platform binding the desktop stand-ins answer: music available, vibration only with a controller.
TEST_F(AudioStage, DesktopMusicIsAvailableAndVibrationNeedsAController)
{
    Start();
    EXPECT_TRUE(Vellox::Music::IsAvailable());
    EXPECT_FALSE(Vellox::Vibration::IsAvailable()); // headless: no controller is opened
    EXPECT_EQ(Vellox::Vibration::state, Vellox::Vibration::State::Disabled);
    // Vibration is Disabled here because it is unavailable, and as with unavailable music that
    // state is not stored.
    EXPECT_EQ(StorageManager::GetInt("states.vibration", -7), -7);
}

} // namespace
