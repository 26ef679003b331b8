/*
 * Drives the start-up routine of the Director frame by frame in a headless runtime and checks what
 * it reports and announces. A test installs a list of initialisers through the Launcher,
 * subscribes to bus events, calls Initialize where start-up itself is wanted, and then steps the
 * runtime, since the work is spread over frames. Results are read from three places: the journal
 * of event names, the Director's static flags and failure text, and the runtime's exit code and
 * quit request. The later tests cover the engine hooks, focus and pause, quitting and native
 * messages.
 */
#include "engine/platform/Bridge.h"
#include "engine/resources/ResourceError.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "game/core/DependenciesManager.h"
#include "game/core/Director.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Launcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vellox::Events;
using Vellox::Directors::Director;
using Log = Director::InitializationLog;

// Shared by the whole process and only ever appended to. The tests compare it as a whole, so each
// of them counts on it being empty when it begins.
std::string journal;

// Records the bus events of start-up in the journal.
void Watch(const char* name)
{
    // The lambda keeps the bare pointer, not a copy of the text, so the name has to outlive the
    // subscription; the callers pass string literals.
    Events::events()[name].SubscribeVoid([name] { journal += std::string(name) + ";"; });
}

Engine::RuntimeOptions Headless()
{
    Engine::RuntimeOptions options;
    options.headless = true;
    return options;
}

class Boot : public ::testing::Test {
protected:
    void Install(std::vector<Director::InitializationType> types) { Vellox::Launcher::Install(runtime, std::move(types)); }
    void Frames(int count)
    {
        // A fixed step of a sixtieth of a second keeps the runs independent of the machine's
        // speed.
        for (int i = 0; i < count; ++i) runtime.Step(1.0f / 60.0f);
    }

    Engine::Runtime runtime{Headless()};
};

void Nothing() {}

struct ProgressCase {
    const char* name;
    int entries;
    std::vector<float> values;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class Progress : public Boot, public ::testing::WithParamInterface<ProgressCase> {};

// With n entries the callback gets i / n before entry i, then 1 in the frame of the start, which
// makes n + 1 calls. Three entries give 0, 1/3, 2/3 and 1.
TEST_P(Progress, ReportsOneValuePerFrameThenOneInTheFrameOfTheStart)
{
    const ProgressCase& c = GetParam();
    // The parentheses select the constructor that repeats one element c.entries times; zero gives
    // the empty list of the case None.
    Install(std::vector<Director::InitializationType>(static_cast<std::size_t>(c.entries),
                                                      Director::InitializationType{"Entry", Log::WithLog, &Nothing}));
    Watch("ApplicationLoaded");
    std::vector<float> values;
    std::vector<std::uint64_t> frames;
    Director::Initialize([&](float value) {
        values.push_back(value);
        frames.push_back(Engine::Time::FrameCount());
    });
    // Runs past the expected end, so that a surplus progress call would be caught by the size
    // check below.
    Frames(c.entries + 3);

    ASSERT_EQ(values.size(), c.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], c.values[i]) << "call " << i;
    // Consecutive frame numbers prove that no two values share a frame and that no frame is
    // skipped between them.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "call " << i;
    // An empty list counts as a failed start-up, not as one finished at once: no progress, no
    // announcement, a failure text and a non-zero exit code.
    if (c.entries == 0) {
        EXPECT_EQ(Director::instance->GetInitializationFailure(), Director::emptyRegistryMessage);
        EXPECT_EQ(journal, "");
        EXPECT_NE(runtime.ExitCode(), 0);
    } else {
        EXPECT_EQ(journal, "ApplicationLoaded;");
        EXPECT_EQ(runtime.ExitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, Progress,
                         ::testing::Values(ProgressCase{"None", 0, {}}, ProgressCase{"One", 1, {0.0f, 1.0f}},
                                           ProgressCase{"Three", 3, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two managers; the first uses the second in its initialiser, before the second's turn.
struct Second {
    static inline int runs = 0;
    static inline bool done = false;
    static void Initialize()
    {
        // The flag goes up before the work is counted. First calls this during its own turn, and
        // when the Director later reaches the entry Second the call returns here, which leaves
        // runs at 1.
        if (done) return;
        done = true;
        ++runs;
    }
};
struct First {
    static inline int runs = 0;
    static void Initialize()
    {
        ++runs;
        Second::Initialize();
    }
};

TEST_F(Boot, AManagerUsedBeforeItsTurnIsInitialisedOnce)
{
    Install({{"First", Log::WithLog, &First::Initialize}, {"Second", Log::WithLog, &Second::Initialize}});
    int calls = 0;
    Director::Initialize([&](float) { ++calls; });
    Frames(5);
    EXPECT_EQ(First::runs, 1);
    EXPECT_EQ(Second::runs, 1);
    // Two entries report 0 and 0.5, and the start reports 1. The early use of Second neither adds
    // a call nor takes one away.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(Director::IsApplicationStarted());
}

void Failing() { throw std::runtime_error("settings are missing"); }
int laterRuns = 0;
void Later() { ++laterRuns; }

TEST_F(Boot, AFailingInitialiserStopsTheRoutineAndNothingIsAnnounced)
{
    Install({{"Ok", Log::WithLog, &Nothing}, {"Bad", Log::WithLog, &Failing}, {"Later", Log::WithLog, &Later}});
    Watch("ApplicationLoaded");
    Watch("ApplicationStarted");
    // Progress reporting is optional: a null callback is accepted.
    Director::Initialize(nullptr);
    Frames(6);
    // The entry after the failing one never gets its turn, although six frames leave ample time
    // for it.
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(journal, "");
    EXPECT_EQ(Director::instance->GetInitializationFailure(), "settings are missing");
    EXPECT_FALSE(Director::instance->IsInitializing());
    EXPECT_NE(runtime.ExitCode(), 0);
    EXPECT_TRUE(runtime.QuitRequested()) << "without a page to show it on, a failed start-up ends the run";
}

// The error carries the file apart from the message, which lets the handler below receive both as
// separate fields.
void MissingFile() { throw Engine::ResourceError("Models/Boost.glb", "Models/Boost.glb not found in /assets"); }

// A failure handler (the app's error page in a window) is told what failed and which file; the run then
// goes on until the page is closed. A handler that cannot show it ends the run.
class FailureHandler : public Boot, public ::testing::WithParamInterface<bool> {};

TEST_P(FailureHandler, GetsTheMessageAndFileAndOnlyAHandlerThatThrowsEndsTheRun)
{
    const bool handlerThrows = GetParam();
    Install({{"Bad", Log::WithLog, &MissingFile}});
    std::vector<Director::Failure> seen;
    // The handler is static and captures locals of this test by reference, so it has to be taken
    // off again before they go out of scope.
    Director::onFailure = [&](const Director::Failure& f) {
        // Recorded before the throw, so the same checks on message and file serve both parameters.
        seen.push_back(f);
        if (handlerThrows) throw std::runtime_error("no page");
    };
    Director::Initialize(nullptr);
    Frames(3);
    Director::onFailure = nullptr;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, "Models/Boost.glb");
    EXPECT_EQ(seen[0].message, "Models/Boost.glb not found in /assets");
    EXPECT_EQ(Director::instance->GetInitializationFailureFile(), "Models/Boost.glb");
    // The exit code marks the failure in both cases; only the quit request depends on whether the
    // handler managed to show it.
    EXPECT_EQ(runtime.ExitCode(), 1);
    EXPECT_EQ(runtime.QuitRequested(), handlerThrows);
}

INSTANTIATE_TEST_SUITE_P(Handlers, FailureHandler, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Throws") : std::string("Shows"); });

TEST_F(Boot, StartUpAnnouncesLoadedStartedAndOneResetInOneFrame)
{
    Install({{"Only", Log::WithLog, &Nothing}});
    for (const char* name : {"ApplicationLoaded", "ApplicationStarted", "PreReset", "Reset", "PostReset"}) Watch(name);
    // Both flags begin as true, the opposite of what is expected, so a handler that never ran
    // would fail the test too.
    bool loadedDuringLoaded = true;
    bool loadedDuringReset = true;
    Events::ApplicationLoaded.SubscribeVoid([&] { loadedDuringLoaded = Director::IsApplicationLoaded(); });
    Events::Reset.SubscribeVoid([&] { loadedDuringReset = Director::IsApplicationLoaded(); });
    std::uint64_t announcedIn = 0;
    Events::ApplicationStarted.SubscribeVoid([&] { announcedIn = Engine::Time::FrameCount(); });
    std::uint64_t resetIn = 0;
    Events::PostReset.SubscribeVoid([&] { resetIn = Engine::Time::FrameCount(); });

    Director::Initialize(nullptr);
    Frames(3);
    EXPECT_EQ(journal, "ApplicationLoaded;ApplicationStarted;PreReset;Reset;PostReset;");
    // The loaded flag is still down while ApplicationLoaded and Reset are being handled, and is up
    // once start-up is over. Handlers of these events cannot rely on it.
    EXPECT_FALSE(loadedDuringLoaded);
    EXPECT_FALSE(loadedDuringReset);
    EXPECT_EQ(announcedIn, resetIn);
    EXPECT_TRUE(Director::IsApplicationLoaded());
    EXPECT_TRUE(Director::IsApplicationStarted());
}

TEST_F(Boot, DirectorTurnsEngineHooksIntoBusEvents)
{
    // Initialize is not called here: the hooks reach the bus from installation alone, without the
    // start-up routine.
    Install({{"Only", Log::WithLog, &Nothing}});
    int updates = 0;
    int lateUpdates = 0;
    Events::Update.SubscribeVoid([&] {
        ++updates;
        journal += "U";
    });
    Events::LateUpdate.SubscribeVoid([&] {
        ++lateUpdates;
        journal += "L";
    });
    Events::DirectorStarted.SubscribeVoid([] { journal += "S"; });
    Frames(2);
    // One start ahead of the first update, then an update and a late update for each of the two
    // frames, in that order.
    EXPECT_EQ(journal, "SULUL");
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(lateUpdates, 2);
}

TEST_F(Boot, LosingFocusThenPausingRaisesPausedTwiceWithFalse)
{
    Install({{"Only", Log::WithLog, &Nothing}});
    std::vector<bool> paused;
    int resumed = 0;
    // Only the address matters: it identifies the keyed subscription, and the value is never read.
    const int key = 0;
    Events::ApplicationPaused += Vellox::Event<bool>::Subscriber::Callable(&key, [&](bool flag) { paused.push_back(flag); });
    Events::ApplicationResumed.SubscribeVoid([&] { ++resumed; });
    Frames(1);
    runtime.SetFocus(false);
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    runtime.SetFocus(true);
    // Losing focus and pausing each raise the event, without being merged into one, and each
    // undoing raises a resume, hence two of both. The argument is false both times, so a
    // subscriber cannot read it as "is paused".
    EXPECT_EQ(paused, (std::vector<bool>{false, false}));
    EXPECT_EQ(resumed, 2);
}

TEST_F(Boot, QuitClearsTheLoadedAndStartedFlagsButNotTheReset)
{
    Install({{"Only", Log::WithLog, &Nothing}});
    Director::Initialize(nullptr);
    Frames(2);
    ASSERT_TRUE(Director::IsApplicationStarted());
    runtime.Quit();
    // The fields are read directly and with no frame in between, so the flags have to drop within
    // Quit itself. The reset flag stays up.
    EXPECT_FALSE(Director::isApplicationLoaded);
    EXPECT_FALSE(Director::isApplicationStarted);
    EXPECT_TRUE(Director::isApplicationReset);
}

TEST_F(Boot, FrameworkObjectsAreHiddenAndNativeMessagesReachEvents)
{
    Install({{"Only", Log::WithLog, &Nothing}});
    Watch("ShareCancelled");
    // The receiver is addressed by object name, then handler, then argument. OnShare with
    // "Cancelled" comes out as the bus event ShareCancelled.
    Engine::Platform::Bridge::Main().PostMessage("events", "OnShare", "Cancelled");
    Frames(1);
    EXPECT_EQ(journal, "ShareCancelled;");
    const Engine::SceneObject* events = runtime.GetScene().Find("events");
    const Engine::SceneObject* director = runtime.GetScene().Find("director");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(events->HiddenInHierarchy());
    EXPECT_TRUE(director->HiddenInHierarchy());
}

TEST_F(Boot, PresentModulesAreRegisteredAtStart)
{
    // No frame is stepped and no start-up requested, so the modules have to be registered by the
    // time Install returns.
    Install({{"Only", Log::WithLog, &Nothing}});
    EXPECT_TRUE(Vellox::Managers::DependenciesManager::IsDependencyIncluded("native-android"));
    EXPECT_TRUE(Vellox::Managers::DependenciesManager::IsDependencyIncluded("kandoro"));
    EXPECT_FALSE(Vellox::Managers::DependenciesManager::IsDependencyIncluded("other"));
}

} // namespace
