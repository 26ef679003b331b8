// Event assets: authored bindings of bus events to sound lists and vibration styles.
#include "AudioStage.h"

#include "engine/platform/Bridge.h"
#include "game/audio/SoundEventAsset.h"
#include "game/audio/VibrationEventAsset.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/Errors.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using AppEvents = Vellox::Application::Events;

// Puts sound event assets in the temporary store, starts the audio subsystem and raises bus
// events, then looks at the pools to see which clips were taken. Bindings are made during Start(),
// so a test writes its asset before that call, and a bad binding makes Start() itself throw. The
// tests step no frames, so sounds stay in their pools and the counts add up exactly. This text
// gives one node a validated and an unvalidated event with three clips, and a second node a
// validated event with an empty list.
constexpr const char* kThreeSounds = R"(type: Vellox.Settings.SoundEventAsset
nodes:
  - events:
      - {name: RateButtonClicked, validated: true}
      - {name: ButtonShaked, validated: false}
    references:
      - {clip: Audio/Win, volume: 0.5}
      - {clip: Audio/Lose, volume: 0.5}
      - {clip: Audio/Toggle, volume: 0.5}
  - events:
      - {name: NextButtonClicked, validated: true}
    references: []
)";

// Clips are told apart by address, not by name. The pool must hold audio nodes, because the result
// of the cast is used without a check.
std::map<const Engine::AudioClip*, int> CountClips(const Vellox::Pools::Pool& pool)
{
    std::map<const Engine::AudioClip*, int> counts;
    for (auto* element : pool.GetActiveElements())
        ++counts[dynamic_cast<Vellox::Audio::Entities::Node*>(element)->source->clip];
    return counts;
}

TEST_F(AudioStage, EachEventPlaysOneSoundOfItsList)
{
    Write("Audio/Events/test.sounds.asset", kThreeSounds);
    Start();
    // After call i exactly i nodes are in use: a binding that played the whole list would already
    // show 3 at the first call.
    for (int i = 1; i <= 60; ++i) {
        AppEvents::RateButtonClicked.Call();
        ASSERT_EQ(PoolOf<Vellox::Audio::Entities::Sound>().GetCount(), i) << "one sound per event";
    }
    const auto counts = CountClips(PoolOf<Vellox::Audio::Entities::Sound>());
    auto& store = Engine::Resources::Instance();
    ASSERT_EQ(counts.size(), 3u) << "every sound of the list is drawn sometimes";
    for (const char* path : {"Audio/Win", "Audio/Lose", "Audio/Toggle"}) {
        const auto found = counts.find(store.Load<Engine::AudioClip>(path));
        ASSERT_NE(found, counts.end()) << path;
        // Sixty draws over three clips average 20 each, so more than 5 is a loose bound that still
        // catches a lopsided choice. The stage seeds Engine::Random with a constant in SetUp().
        EXPECT_GT(found->second, 5) << path;
    }
}

TEST_F(AudioStage, UnvalidatedRecordsAndEmptyListsPlayNothing)
{
    Write("Audio/Events/test.sounds.asset", kThreeSounds);
    Start();
    // This event shares its node with a validated one and has clips to play, so only its own flag
    // can keep it silent. The next event is validated, and there the empty list is the reason.
    AppEvents::ButtonShaked.Call();
    AppEvents::NextButtonClicked.Call();
    EXPECT_EQ(SoundsInUse(), 0);
}

TEST_F(AudioStage, AValidatedUnknownEventFailsTheBindingNamingTheAsset)
{
    // The reference list is empty, so the failure has to come from looking up the event name and
    // not from loading a clip.
    Write("Audio/Events/broken.asset", "type: Vellox.Settings.SoundEventAsset\nnodes:\n"
                                       "  - events:\n      - {name: NoSuchEvent, validated: true}\n"
                                       "    references: []\n");
    try {
        Start();
        FAIL() << "an unknown event was bound";
    } catch (const Vellox::KeyNotFoundError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("NoSuchEvent"), std::string::npos) << message;
        EXPECT_NE(message.find("Audio/Events/broken"), std::string::npos) << message;
    }
}

// The game's own assets bind what the race and the interface need.
TEST_F(AudioStage, AuthoredAssetsSoundThePlayersMomentsAndTheInterface)
{
    Start();
    Vellox::Sound::Stop();
    struct Moment {
        Vellox::Event<>* event;
        const char* clip;
    };
    const Moment moments[] = {
        {&AppEvents::PlayerCoinCollected, "Audio/CoinPlayer"},
        {&AppEvents::PlayerBoostStarted, "Audio/Boost"},
        {&AppEvents::PlayerPushedAwayFromObstacle, "Audio/Push"},
        {&AppEvents::GameCountdown3, "Audio/Countdown3"},
        {&AppEvents::GameCountdownGo, "Audio/CountdownGo"},
        {&Vellox::Events::ButtonDown, "Audio/ButtonClick"},
        {&AppEvents::SkinAccepted, "Audio/NewSkin"},
    };
    auto& store = Engine::Resources::Instance();
    // Earlier sounds are still in use, so each moment is measured against the count just before
    // it. Looking only in the Sound pool also requires the clip to play as a flat sound. count()
    // on a map is 0 or 1, so it proves that the clip is there, not how many nodes play it.
    for (const Moment& m : moments) {
        const int before = SoundsInUse();
        m.event->Call();
        EXPECT_EQ(SoundsInUse(), before + 1) << m.event->Name();
        const auto* clip = store.Load<Engine::AudioClip>(m.clip);
        EXPECT_EQ(CountClips(PoolOf<Vellox::Audio::Entities::Sound>()).count(clip), 1u) << m.event->Name();
    }
    const int before = SoundsInUse();
    // The table holds only events without arguments; this one carries two, so it is checked apart
    // from them.
    Vellox::Events::LevelSucceed.Call(3, 1); // arguments are ignored by the binding
    EXPECT_EQ(SoundsInUse(), before + 1);
}

} // namespace
