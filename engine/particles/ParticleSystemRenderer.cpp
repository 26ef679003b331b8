/*
 * Turns the live particles of the system on the same object into sprite draws. CollectDraws
 * fetches the camera rotation, simulation matrix, texture and material once, then places one quad
 * per visible particle through QuadMatrix.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Time.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>

namespace Engine {

namespace {

// The turn of the camera the frame is drawn through (the scene's first live one).
glm::quat CameraRotation(const Scene* scene)
{
    const Component* camera = scene ? scene->FirstLiveOfKind(ComponentKind::Camera) : nullptr;
    // Without a camera the identity rotation leaves the quads unturned in world axes.
    return camera ? camera->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer()
{
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
}

void ParticleSystemRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("sprite", sprite_);
}

glm::mat4 ParticleSystemRenderer::QuadMatrix(const glm::vec3& worldPosition, float size, const glm::quat& cameraRotation)
{
    // Turned like the camera, the quad's front (-z) faces it.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), worldPosition) * glm::mat4_cast(cameraRotation);
    m = glm::scale(m, glm::vec3(size, size, 1.0f));
    // The matrix applies right to left: the unit square is centred, scaled, turned, then moved.
    // For size 2 the corner (0, 0) goes to (-0.5, -0.5), then (-1, -1).
    return glm::translate(m, glm::vec3(-0.5f, -0.5f, 0.0f));
}

void ParticleSystemRenderer::CollectDraws(DrawCollector& out) const
{
    const ParticleSystem* system = Object().GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    const glm::quat turn = CameraRotation(Object().GetScene());
    const glm::mat4 toWorld = system->SimulationToWorld();
    const Texture* texture = sprite_ ? sprite_->GetTexture() : nullptr;
    const glm::vec4 uv = sprite_ ? sprite_->UvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const Material* material = SharedMaterial();
    for (const Particle& p : system->Particles()) {
        if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
        // Only the centre goes through the matrix, so the object's scale spreads particles apart
        // without enlarging their quads.
        const glm::vec3 world(toWorld * glm::vec4(p.position, 1.0f));
        out.AddSprite(*this, material, texture, uv, p.color, QuadMatrix(world, p.size, turn));
    }
}

} // namespace Engine
