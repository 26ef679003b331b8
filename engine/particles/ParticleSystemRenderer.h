#pragma once
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystem;
class Sprite;

/// Draws the live particles of the ParticleSystem on its object as camera-facing quads: each particle is a
/// square of its size centred on it, turned like the frame's camera (the first live Camera of the scene, the one
/// the renderer draws through), tinted by its colour, textured with `sprite` (plain white without one) and drawn
/// with the shared material (the default sprite material without one). Casts no shadow.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    /// The quad of one particle: the unit square (0..1 in x and y) placed in world space.
    static glm::mat4 QuadMatrix(const glm::vec3& worldPosition, float size, const glm::quat& cameraRotation);

    void CollectDraws(DrawCollector& out) const override;
    /// Template fields: those of Renderer, and `sprite`.
    void Fields(FieldVisitor& v) override;

private:
    const Sprite* sprite_ = nullptr;
};

} // namespace Engine
