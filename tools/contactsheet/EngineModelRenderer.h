#pragma once

#include "ModelScene.h"
#include "SheetImage.h"

#include <filesystem>
#include <memory>

namespace ContactSheet {

// Draws models with the game's own renderer on an offscreen GL context: the same shaders, trilight ambient,
// sun and hard shadows as in a race. Throws when no GL context can be made.
class EngineModelRenderer {
public:
    EngineModelRenderer(int cellSize, const SceneLight& light);
    ~EngineModelRenderer();
    EngineModelRenderer(const EngineModelRenderer&) = delete;
    EngineModelRenderer& operator=(const EngineModelRenderer&) = delete;

    // `layout` is the same file read for its node placements; skin middles get <skin>Body.png from `textures`.
    SheetImage Render(const std::filesystem::path& glb, const ModelScene& layout, const std::filesystem::path& textures,
                      float azimuthDeg, float elevationDeg);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ContactSheet
