#pragma once
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws the mesh of the MeshFilter on its object: sub-mesh i with material slot i (sub-meshes without a
/// material are not drawn).
class MeshRenderer : public Renderer {
public:
    void CollectDraws(DrawCollector& out) const override;
};

} // namespace Engine
