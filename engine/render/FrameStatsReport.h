#pragma once
#include <functional>
#include <string>

namespace Engine {

class RenderSystem;
class Runtime;

/// Frame statistics for tuning a phone's budget: every `everyFrames` frames one JSON line with the mean frame time
/// split by system (ms), the last frame's draw calls (scene, shadow, interface), triangles and state changes.
/// Times the runtime's frames and the renderer (a few clock reads per frame) and makes the renderer build its draw
/// list even headless, so the counts are the ones a window would draw.
class FrameStatsReport {
public:
    using LineSink = std::function<void(const std::string& line)>;
    static void Install(Runtime& runtime, RenderSystem& renderer, int everyFrames, LineSink sink);
    /// The JSON line for the frames timed so far (the runtime's and the renderer's sums).
    static std::string Line(Runtime& runtime, RenderSystem& renderer);
};

} // namespace Engine
