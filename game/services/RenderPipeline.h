#pragma once
#include "engine/serialize/DataAsset.h"

#include <cstdint>

namespace Vellox::Managers {

// One graphics quality level ("Pipelines"): lower indices look better and cost more.
class RenderPipeline : public Engine::DataAsset {
public:
    // Fraction of the window's resolution the scene is drawn at.
    float renderScale = 1.0f;
    bool shadows = true;
    // Samples per pixel (0 or 1: none).
    std::int32_t msaa = 0;
    // Texels along the shadow map's side (0: the renderer's own).
    std::int32_t shadowMapSize = 0;
    // False: one filtered comparison per shaded pixel instead of nine (narrower shadow edges, cheaper).
    bool softShadows = true;

    void Fields(Engine::FieldVisitor& v) override;
};

} // namespace Vellox::Managers
