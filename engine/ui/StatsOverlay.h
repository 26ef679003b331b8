#pragma once
#include "engine/render/RenderSystem.h"
#include "engine/runtime/FrameTimes.h"

#include <string>

namespace Engine {

class Runtime;
class Text;

/// F3 shows or hides the frame statistics over everything: the frame time split by system, the draw calls
/// (scene, shadow, interface), triangles and state changes, refreshed every 30 frames. While it shows, the
/// runtime and the renderer time their parts (a few clock reads per frame); hidden, it costs nothing.
class StatsOverlay {
public:
    /// The overlay of `runtime`, owned by the runtime's frame steps.
    static StatsOverlay& Install(Runtime& runtime, RenderSystem& renderer);

    /// What F3 does.
    void Toggle();
    bool Visible() const { return visible_; }
    /// The figures shown, or an empty string while hidden.
    std::string Shown();
    /// Frames between refreshes of the figures.
    static constexpr std::uint64_t kRefreshFrames = 30;

    StatsOverlay(Runtime& runtime, RenderSystem& renderer) : runtime_(&runtime), renderer_(&renderer) {}

private:
    Text* Figures(bool create);
    void Refresh();

    Runtime* runtime_;
    RenderSystem* renderer_;
    bool visible_ = false;
    bool timedBefore_ = false; // someone else (--stats) had the timing on already
    FrameTimes lastTimes_;     // sums at the last refresh (the --stats report may reset them in between)
    RenderTimes lastRender_;
};

} // namespace Engine
