#pragma once
#include <cstdint>

namespace Engine {

/// Where a frame's time went, summed over the frames since the last Reset (Runtime::EnableFrameTimes).
struct FrameTimes {
    enum Slice {
        Input,
        Start,
        Update,
        Animation,
        Tweens,
        LateUpdate,
        Physics,
        Particles,
        Audio,
        Render,
        Present,
        EndOfFrame,
        Count
    };
    double seconds[Count] = {};
    double total = 0.0; // whole frames, BeginFrame to EndFrame
    std::uint64_t frames = 0;

    void Reset() { *this = FrameTimes{}; }
    /// Milliseconds per frame of one slice (0 before any frame).
    double MsPerFrame(Slice slice) const { return frames ? 1e3 * seconds[slice] / static_cast<double>(frames) : 0.0; }
    double MsPerFrame() const { return frames ? 1e3 * total / static_cast<double>(frames) : 0.0; }
};

} // namespace Engine
