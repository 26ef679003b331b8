/*
 * Supplies the frame loop with fixed values from the options and no platform work: polling events,
 * presenting, pacing and idle clearing all do nothing. The size is only reported, with no surface
 * behind it.
 */
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeBackend.h"

namespace Engine {

namespace {
class HeadlessBackend final : public RuntimeBackend {
public:
    explicit HeadlessBackend(const RuntimeOptions& options)
        : step_(options.fixedStep), width_(options.width), height_(options.height) {}
    bool Headless() const override { return true; }
    bool HasGraphics() const override { return false; }
    void DrawableSize(int& width, int& height) const override
    {
        width = width_;
        height = height_;
    }
    // Constant however long a frame really took, so frame times repeat from run to run.
    float NextDelta() override { return step_; }
    void PollEvents(Runtime&) override {}
    void Present() override {}

private:
    float step_;
    int width_, height_;
};
} // namespace

std::unique_ptr<RuntimeBackend> MakeHeadlessBackend(const RuntimeOptions& options)
{
    return std::make_unique<HeadlessBackend>(options);
}

} // namespace Engine
