#pragma once
// Internal to engine/render: what draws a built frame.
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool HasGraphics() const = 0;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The current framebuffer, bottom row first; false when there is nothing to read.
    virtual bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
    // Waits until everything drawn so far is finished.
    virtual void Finish() {}
    // What the last Draw issued.
    virtual const BackendStats& Stats() const = 0;
};

// Draws nothing; the frame (order, passes, statistics) is built all the same.
std::unique_ptr<RenderBackend> MakeNullRenderBackend();
// OpenGL ES 3.0 on the current context; throws std::runtime_error when a shader does not build.
std::unique_ptr<RenderBackend> MakeGlRenderBackend(int shadowMapSize);

} // namespace Engine
