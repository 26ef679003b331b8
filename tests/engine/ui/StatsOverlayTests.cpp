// The F3 overlay: hidden it times nothing; shown it prints the figures of the frames since its last refresh and
// leaves the timing as it found it when hidden again.
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/StatsOverlay.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A runtime without a window, with the interface, the renderer and the overlay installed. The
// overlay comes last because its Install takes the renderer.
struct OverlayRun {
    // Called from the initialiser of runtime, before the later members exist, so it must not read
    // any member.
    Engine::RuntimeOptions Options()
    {
        Engine::RuntimeOptions o;
        o.headless = true;
        return o;
    }
    Engine::Runtime runtime{Options()};
    Engine::RenderSystem* renderer = nullptr;
    Engine::StatsOverlay* overlay = nullptr;
    OverlayRun()
    {
        Engine::InstallUi(runtime);
        renderer = &Engine::RenderSystem::Install(runtime);
        overlay = &Engine::StatsOverlay::Install(runtime, *renderer);
    }
    // Each step is a fixed sixtieth of a second, so the frame count alone decides when the overlay
    // refreshes.
    void Frames(std::uint64_t n)
    {
        for (std::uint64_t i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
};

TEST(StatsOverlay, ShowsTheFiguresOnlyWhileShownAndTimesOnlyThen)
{
    OverlayRun run;
    run.Frames(3);
    EXPECT_FALSE(run.runtime.FrameTimesEnabled());
    EXPECT_EQ(run.runtime.GetScene().Find("StatsOverlay"), nullptr) << "nothing made before F3";

    run.overlay->Toggle();
    EXPECT_TRUE(run.runtime.FrameTimesEnabled());
    // One frame more than the refresh interval, so that at least one refresh has filled in the
    // text.
    run.Frames(Engine::StatsOverlay::kRefreshFrames + 1);
    const std::string shown = run.overlay->Shown();
    for (const char* part : {"frame", "update", "physics", "tweens", "animation", "particles", "interface", "draw list",
                             "GPU submit", "scene", "shadow", "triangles", "state changes"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in:\n" << shown;
    ASSERT_NE(run.runtime.GetScene().Find("StatsOverlay"), nullptr);
    EXPECT_TRUE(run.runtime.GetScene().Find("StatsOverlay")->ActiveSelf());

    // Hiding keeps the object in the scene but deactivates it, so Find must still return it here,
    // unlike before the first toggle.
    run.overlay->Toggle();
    EXPECT_FALSE(run.runtime.FrameTimesEnabled());
    EXPECT_FALSE(run.runtime.GetScene().Find("StatsOverlay")->ActiveSelf());
    EXPECT_TRUE(run.overlay->Shown().empty());
}

TEST(StatsOverlay, LeavesTimingOnThatWasOnBeforeAndSurvivesAClearedScene)
{
    OverlayRun run;
    run.runtime.EnableFrameTimes(true); // as --stats does
    run.overlay->Toggle();
    run.Frames(2);
    // Clear takes the overlay's object away while the overlay is shown. The next refresh has to
    // work without the old object, hence another full interval of frames.
    run.runtime.GetScene().Clear();
    run.Frames(Engine::StatsOverlay::kRefreshFrames + 1);
    EXPECT_FALSE(run.overlay->Shown().empty()) << "made again in the cleared scene";
    run.overlay->Toggle();
    EXPECT_TRUE(run.runtime.FrameTimesEnabled());
}

} // namespace
