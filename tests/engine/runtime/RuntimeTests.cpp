/*
 * Checks the main loop without a window: the order of hooks and systems in a frame, when a run
 * ends, which exit code it returns and how application events spread. Headless runs advance time
 * by a fixed 1/60 second per frame, so frame counts and times can be stated exactly. Tests build a
 * Runtime from options, add systems or a Recorder component, call Run and then read the log or
 * Time.
 */
#include "../scene/Recorder.h"

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Engine::ApplicationEvent;
using Engine::FramePhase;
using Engine::Runtime;
using Engine::RuntimeOptions;
using Log = std::vector<std::string>;

namespace {
// A count of -1 sets no frame limit, for tests that stop by seconds or never call Run.
RuntimeOptions Headless(long frames = -1)
{
    RuntimeOptions o;
    o.headless = true;
    o.frames = frames;
    return o;
}
} // namespace

TEST(Runtime, FrameOrderOfHooksAndSystems)
{
    Log log;
    Runtime runtime(Headless(1));
    auto& rec = runtime.GetScene().CreateObject("o").AddComponent<EngineTest::Recorder>(log, "c");
    (void)rec;
    // Listed in a different order from the one expected below, so the result must come from the
    // phases and not from the order of registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Render, "render"},       {FramePhase::Input, "input"},   {FramePhase::Tweens, "tweens"},
        {FramePhase::Physics, "physics"},     {FramePhase::Audio, "audio"},   {FramePhase::Animation, "animation"},
        {FramePhase::Particles, "particles"}, {FramePhase::EndOfFrame, "end"}};
    // Each system owns a copy of its name: the lambda outlives the loop variable, and C++17 can't
    // capture a structured binding directly.
    for (auto [phase, name] : phases) runtime.AddSystem(phase, [&log, name = std::string(name)] { log.push_back(name); });
    // Drops whatever was logged while the object was created; only the run itself is compared.
    log.clear();
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(log, (Log{"input", "c.Start", "c.Update", "animation", "tweens", "c.LateUpdate", "physics", "particles",
                        "audio", "render", "end", "c.Quit"}));
}

TEST(Runtime, FrameAndSecondLimits)
{
    {
        Runtime runtime(Headless(120));
        runtime.Run();
        EXPECT_EQ(Engine::Time::FrameCount(), 120u);
    }
    {
        RuntimeOptions o = Headless();
        // Two seconds at 60 steps per second give the same 120 frames as the limit above.
        o.seconds = 2.0;
        Runtime runtime(o);
        runtime.Run();
        EXPECT_EQ(Engine::Time::FrameCount(), 120u);
        EXPECT_NEAR(Engine::Time::UnscaledTime(), 2.0, 1e-4);
    }
}

TEST(Runtime, ApplicationEventsReachComponentsThenListenersOnce)
{
    Log log;
    Runtime runtime(Headless());
    runtime.GetScene().CreateObject("o").AddComponent<EngineTest::Recorder>(log, "c");
    runtime.AddApplicationListener([&](ApplicationEvent e) { log.push_back("listener." + std::to_string(int(e))); });
    log.clear();
    runtime.SetPaused(true);
    runtime.SetPaused(true); // no repeat
    runtime.SetFocus(false);
    runtime.Quit();
    runtime.Quit();
    // The component hears each event before the listener, and the repeated calls add nothing. The
    // numbers are the enum values of the events.
    EXPECT_EQ(log, (Log{"c.Pause", "listener.2", "c.Blur", "listener.1", "c.Quit", "listener.4"}));
}

TEST(Runtime, FailureReportMakesExitCodeNonZero)
{
    Runtime runtime(Headless(3));
    runtime.AddSystem(FramePhase::Physics, [&] {
        if (Engine::Time::FrameCount() == 2) runtime.ReportFailure("physics went wrong");
    });
    EXPECT_EQ(runtime.Run(), 1);
}

TEST(Runtime, WithoutDisplayAWindowedRunIsRefusedUnlessItMayDrawOffscreen)
{
    // Removes both variables that could lead to a display, so the outcome doesn't depend on the
    // machine. The change holds for the whole process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    RuntimeOptions windowed;
    windowed.frames = 2;
    EXPECT_THROW(Runtime{windowed}, Engine::NoDisplayError);

    RuntimeOptions screenshot = windowed;
    screenshot.offscreenGraphics = true;
    Runtime runtime(screenshot);
    // Permission to draw offscreen turns the refused windowed run into a headless one.
    EXPECT_TRUE(runtime.IsHeadless());
    EXPECT_EQ(runtime.Run(), 0);
}

TEST(Runtime, ThrowingSystemIsLoggedAndTheLoopGoesOn)
{
    int after = 0;
    Runtime runtime(Headless(3));
    runtime.AddSystem(FramePhase::Tweens, [] { throw std::runtime_error("broken system"); });
    runtime.AddSystem(FramePhase::Tweens, [&] { ++after; });
    EXPECT_EQ(runtime.Run(), 0);
    // The system after the throwing one, in the same phase, still ran in all three frames. An
    // exception alone also leaves the exit code at 0, unlike ReportFailure.
    EXPECT_EQ(after, 3);
}

TEST(Runtime, TargetFrameRateLeavesHeadlessStepsAlone)
{
    Runtime runtime(Headless(30));
    runtime.SetTargetFrameRate(60);
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
    // A negative rate is stored as 0. The rate is then set to 60 again so that the run has a
    // target in force.
    runtime.SetTargetFrameRate(-5);
    EXPECT_EQ(runtime.TargetFrameRate(), 0);
    runtime.SetTargetFrameRate(60);
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(Engine::Time::FrameCount(), 30u);
    // 30 frames of 1/60 second make 0.5, the same as without a target rate.
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 0.5, 1e-4);
}

TEST(Runtime, AHeadlessRunTakesAnyPositiveDrawableSize)
{
    Runtime runtime(Headless(1));
    int w = 0, h = 0;
    runtime.DrawableSize(w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(runtime.SetDrawableSize(960, 540));
    EXPECT_FALSE(runtime.SetDrawableSize(0, 540));
    EXPECT_FALSE(runtime.SetDrawableSize(960, -2));
    // The refused sizes must leave the last accepted one in place.
    runtime.DrawableSize(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
}
