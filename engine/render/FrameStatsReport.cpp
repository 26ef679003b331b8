/*
 * Turns the runtime's and the renderer's summed timings into a one-line JSON report and hands it
 * to a sink at a set interval. Install switches timing on, clears both sums and adds an
 * end-of-frame step; once enough frames have been counted, that step calls Line, passes the text
 * on and clears both sums again. The two must be reset together, because Line divides the
 * renderer's sums by the runtime's frame count.
 */
#include "engine/render/FrameStatsReport.h"

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Engine {

std::string FrameStatsReport::Line(Runtime& runtime, RenderSystem& renderer)
{
    const FrameTimes& t = runtime.Times();
    const RenderTimes& r = renderer.Times();
    // With no frames timed yet the divisor is 1, so the renderer's means do not divide by zero.
    const double frames = t.frames ? static_cast<double>(t.frames) : 1.0;
    const auto ms = [&](double seconds) { return 1e3 * seconds / frames; };
    const double drawList = ms(r.drawList), submit = ms(r.submit) + t.MsPerFrame(FrameTimes::Present);
    // The interface: pointer events and navigation (Input) and its draw list (the rest of the Render phase).
    const double interface =
        t.MsPerFrame(FrameTimes::Input) + std::max(0.0, t.MsPerFrame(FrameTimes::Render) - ms(r.drawList) - ms(r.submit));
    const double update =
        t.MsPerFrame(FrameTimes::Start) + t.MsPerFrame(FrameTimes::Update) + t.MsPerFrame(FrameTimes::LateUpdate);
    const RenderStats& s = renderer.LastStats();
    // snprintf cuts the text at 767 characters plus the terminator, so a longer format needs a
    // larger buffer to stay valid JSON.
    char line[768];
    std::snprintf(
        line, sizeof line,
        "{\"frame\":%llu,\"frames\":%llu,\"ms\":{\"frame\":%.4f,\"update\":%.4f,\"physics\":%.4f,\"tweens\":%.4f,"
        "\"animation\":%.4f,\"particles\":%.4f,\"audio\":%.4f,\"interface\":%.4f,\"drawList\":%.4f,\"gpuSubmit\":%.4f,"
        "\"endOfFrame\":%.4f},\"drawCalls\":{\"scene\":%u,\"shadow\":%u,\"interface\":%u,\"total\":%u},"
        "\"triangles\":%u,\"stateChanges\":%u,\"programChanges\":%u,\"spriteQuads\":%u,\"culled\":%u}",
        static_cast<unsigned long long>(Time::FrameCount()), static_cast<unsigned long long>(t.frames), t.MsPerFrame(),
        update, t.MsPerFrame(FrameTimes::Physics), t.MsPerFrame(FrameTimes::Tweens), t.MsPerFrame(FrameTimes::Animation),
        t.MsPerFrame(FrameTimes::Particles), t.MsPerFrame(FrameTimes::Audio), interface, drawList, submit,
        t.MsPerFrame(FrameTimes::EndOfFrame), s.drawCalls, s.shadowDrawCalls, s.uiDrawCalls,
        s.drawCalls + s.shadowDrawCalls + s.uiDrawCalls, s.triangles, s.materialChanges, s.programChanges, s.spriteQuads,
        s.culled);
    return line;
}

void FrameStatsReport::Install(Runtime& runtime, RenderSystem& renderer, int everyFrames, LineSink sink)
{
    runtime.EnableFrameTimes(true);
    renderer.EnableTimes(true);
    renderer.SetBuildWithoutGraphics(true);
    runtime.Times().Reset();
    renderer.Times().Reset();
    // Zero or a negative interval becomes 1, which also keeps the cast to unsigned from wrapping
    // to a huge count.
    const auto frames = static_cast<std::uint64_t>(std::max(1, everyFrames));
    // The step keeps plain pointers, so the runtime and the renderer must outlive it.
    Runtime* run = &runtime;
    RenderSystem* render = &renderer;
    // The end-of-frame step sees the frame's sums before its own part is added: frames counts the ones before.
    runtime.AddSystem(FramePhase::EndOfFrame, [run, render, frames, sink = std::move(sink)] {
        if (run->Times().frames < frames) return;
        sink(Line(*run, *render));
        run->Times().Reset();
        render->Times().Reset();
    });
}

} // namespace Engine
