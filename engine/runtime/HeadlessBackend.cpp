/*
 * Supplies a backend for runs with no window and no graphics. Each frame is reported as exactly
 * the fixed step, whatever the clock says, and only Pace, when the frame loop calls it, ties
 * frames to real time. The drawable size is two stored numbers, so a change always succeeds.
 */
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeBackend.h"

#include <chrono>
#include <thread>

namespace Engine {

namespace {
class HeadlessBackend final : public RuntimeBackend {
public:
    explicit HeadlessBackend(const RuntimeOptions& options)
        : step_(options.fixedStep), width_(options.width), height_(options.height)
    {
    }
    bool Headless() const override { return true; }
    bool HasGraphics() const override { return false; }
    void DrawableSize(int& width, int& height) const override
    {
        width = width_;
        height = height_;
    }
    bool SetDrawableSize(int width, int height) override
    {
        width_ = width;
        height_ = height;
        return true;
    }
    float NextDelta() override { return step_; }
    void PollEvents(Runtime&) override {}
    void Present() override {}
    // Real-time headless runs: each frame ends no earlier than one step after the previous one ended.
    void Pace(float seconds) override
    {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
        // The epoch value marks the first call. With a 16.7 ms step, a frame 10 ms late sleeps
        // only 6.7 ms to catch up; one 20 ms late restarts the schedule from now.
        if (frameEnd_ == Clock::time_point{} || now > frameEnd_ + step) frameEnd_ = now;
        frameEnd_ += step;
        std::this_thread::sleep_until(frameEnd_);
    }

private:
    std::chrono::steady_clock::time_point frameEnd_{};
    float step_;
    int width_, height_;
};
} // namespace

std::unique_ptr<RuntimeBackend> MakeHeadlessBackend(const RuntimeOptions& options)
{
    return std::make_unique<HeadlessBackend>(options);
}

} // namespace Engine
