#pragma once
// Internal to engine/runtime: what a frame needs from the platform.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Runtime;
struct RuntimeOptions;

class RuntimeBackend {
public:
    virtual ~RuntimeBackend() = default;
    virtual bool Headless() const = 0;
    virtual bool HasGraphics() const = 0;
    virtual void DrawableSize(int& width, int& height) const = 0;
    /// Changes the drawable size where the backend owns it (headless, offscreen); false elsewhere.
    virtual bool SetDrawableSize(int /*width*/, int /*height*/) { return false; }
    /// Seconds since the previous call (headless: the fixed step).
    virtual float NextDelta() = 0;
    /// Pumps platform events into the runtime (focus, pause, quit, input listeners).
    virtual void PollEvents(Runtime& runtime) = 0;
    virtual void Present() = 0;
    /// Waits until a frame has lasted `seconds` (windowed runs only).
    virtual void Pace(float /*seconds*/) {}
    /// Clears the screen when no renderer draws anything.
    virtual void ClearIdle() {}

    std::vector<std::function<void(const void*)>> eventListeners;
};

std::unique_ptr<RuntimeBackend> MakeHeadlessBackend(const RuntimeOptions& options);
/// A window with an OpenGL ES 3.0 context (offscreen: an invisible surface and a fixed step),
/// or nullptr (with a log line) when none can be opened.
std::unique_ptr<RuntimeBackend> MakeWindowBackend(const RuntimeOptions& options, bool offscreen);

} // namespace Engine
