// Vibration: the switch, its native calls, the buzz on switching on, the authored bindings.
#include "AudioStage.h"

#include "engine/platform/Bridge.h"
#include "game/audio/DesktopAudioBridge.h"
#include "game/core/ApplicationEvents.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using AppEvents = Vellox::Application::Events;
using Vellox::Vibration;

// The native side, as the platform's bridge would offer it; records every "vibrate".
class Vibrations : public AudioStage {
protected:
    void SetUp() override
    {
        AudioStage::SetUp();
        using namespace Engine::Platform;
        // The handler writes into this fixture through the captured pointer, so it is only valid
        // while the fixture lives.
        Bridge::Main().Register(Vibration::bridgeClassName, "vibrate", [this](BridgeArgs args) -> BridgeValue {
            // Argument 0 is the style as a 32-bit integer: 0, 1 or 2, where 2 is Heavy.
            calls.push_back(BridgeArg<std::int32_t>(args, 0));
            return {};
        });
        // Registered before any test calls Start(), so the switch can load as Enabled. The tests
        // rely on that default.
        Bridge::Main().Register(Vibration::bridgeClassName, "isAvailable", [](BridgeArgs) -> BridgeValue { return true; });
    }
    // Styles in the order they arrived. Tests compare the whole list, so an extra or repeated call
    // fails as well as a missing one.
    std::vector<int> calls;
};

TEST_F(Vibrations, SwitchingOnBuzzesHeavyOnceAndSwitchingOffDoesNot)
{
    Start();
    // The switch has to begin Enabled, or the change to Disabled would be no change and the empty
    // list would show nothing.
    ASSERT_EQ(Vibration::state, Vibration::State::Enabled);
    Vibration::ChangeState(Vibration::State::Disabled);
    EXPECT_TRUE(calls.empty());
    Vibration::ChangeState(Vibration::State::Enabled);
    EXPECT_EQ(calls, std::vector<int>{2});
    Vibration::ChangeState(Vibration::State::Enabled); // unchanged: nothing
    EXPECT_EQ(calls, std::vector<int>{2});
}

// One game event and the style that must reach the native side when it is raised.
struct BoundMoment {
    std::string name;
    std::function<void()> raise;
    int style;
};
void PrintTo(const BoundMoment& c, std::ostream* os) { *os << c.name; }

class VibrationBindings : public Vibrations, public ::testing::WithParamInterface<BoundMoment> {};

TEST_P(VibrationBindings, VibrateWithTheirStyleOnlyWhileTheSwitchIsOn)
{
    const BoundMoment& m = GetParam();
    Start();
    m.raise();
    EXPECT_EQ(calls, std::vector<int>{m.style});
    // Emptied so that the second half counts only calls made after the switch goes off.
    calls.clear();
    Vibration::ToggleState();
    ASSERT_EQ(Vibration::state, Vibration::State::Disabled);
    m.raise();
    m.raise();
    EXPECT_TRUE(calls.empty()) << "vibration is off: no native call";
}

// The expected numbers mirror the authored bindings, so binding a moment to another style there
// means changing its row here.
INSTANTIATE_TEST_SUITE_P(Audio, VibrationBindings,
                         ::testing::Values(BoundMoment{"Coin", [] { AppEvents::PlayerCoinCollected.Call(); }, 0},
                                           BoundMoment{"Button", [] { Vellox::Events::ButtonDown.Call(); }, 0},
                                           BoundMoment{"Boost", [] { AppEvents::PlayerBoostStarted.Call(); }, 1},
                                           BoundMoment{"Go", [] { AppEvents::GameCountdownGo.Call(); }, 1},
                                           BoundMoment{"Push", [] { AppEvents::PlayerPushedAwayFromObstacle.Call(); }, 2},
                                           BoundMoment{"NewSkin", [] { AppEvents::SkinAccepted.Call(); }, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Vibrations, StoredOffStaysOffAfterARestartAndNothingVibrates)
{
    Start();
    Vibration::ChangeState(Vibration::State::Disabled);
    Restart();
    EXPECT_EQ(Vibration::state, Vibration::State::Disabled);
    AppEvents::PlayerPushedAwayFromObstacle.Call();
    // A direct call does not pass through the event bindings, so this shows that the switch itself
    // blocks the native call, not just the bound events.
    Vibration::Vibrate(Vibration::Style::Heavy);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Vibrations, StateChangeEventsComeInOrder)
{
    Start();
    std::vector<std::string> seen;
    // All three events write their names into one list, which makes the order between different
    // events visible. The pointer is captured by value because the loop variable changes on each
    // pass.
    for (Vellox::Event<>* e :
         {&Vellox::Events::VibrationEnabled, &Vellox::Events::VibrationDisabled, &Vellox::Events::VibrationStateChanged})
        *e += Vellox::Event<>::Subscriber::Callable(e, [&seen, e] { seen.push_back(e->Name()); });
    Vibration::ToggleState();
    Vibration::ChangeState(Vibration::State::Enabled);
    // Each change raises its specific event first and the general one second. Toggling off gives
    // the first pair, switching on the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"VibrationDisabled", "VibrationStateChanged", "VibrationEnabled",
                                              "VibrationStateChanged"}));
}

// The desktop rumble grows with the style, in strength and in length.
TEST(DesktopVibration, RumbleGrowsWithTheStyle)
{
    using Vellox::Audio::DesktopAudioBridge;
    // Compares style 1 with 0, then 2 with 1, and needs a strict increase in both strength and
    // length.
    for (int style = 1; style <= 2; ++style) {
        EXPECT_GT(DesktopAudioBridge::RumbleOf(style).strength, DesktopAudioBridge::RumbleOf(style - 1).strength);
        EXPECT_GT(DesktopAudioBridge::RumbleOf(style).seconds, DesktopAudioBridge::RumbleOf(style - 1).seconds);
    }
    // Checking the strongest style is enough: strength rises from 0 to 2, so if style 2 is at most
    // 1.0, the weaker ones are below it.
    EXPECT_LE(DesktopAudioBridge::RumbleOf(2).strength, 1.0f);
}

} // namespace
