#pragma once
// The start-up every GL test shares: a headless run that draws through GL into an offscreen surface.
#include "engine/runtime/Runtime.h"

namespace TestSupport {

// Options of a headless runtime with an offscreen GL context of width x height pixels. Check the
// runtime's HasGraphics() before drawing: a machine without GL gives none.
inline Engine::RuntimeOptions OffscreenGlOptions(int width, int height)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = true;
    options.width = width;
    options.height = height;
    return options;
}

} // namespace TestSupport
