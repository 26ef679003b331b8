/*
 * Turns each live particle of the system on the same object into one sprite draw. CollectDraws
 * moves the particle's position into world space and QuadMatrix places a square there, turned by
 * the camera rotation that CameraRotation caches. Nothing is drawn without a system or live
 * particles.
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

// The camera's turn, looked up once per frame and scene: every particle renderer of the frame shares it.
struct BillboardCache {
    const Scene* scene = nullptr;
    // The largest possible value, so the first lookup does not mistake the empty cache for a
    // current one.
    std::uint64_t frame = ~std::uint64_t{0};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

glm::quat CameraRotation(const Scene* scene)
{
    static BillboardCache cache;
    // One entry serves all callers, so alternating between two scenes within a frame searches
    // again on each switch.
    if (cache.scene == scene && cache.frame == Time::FrameCount()) return cache.rotation;
    cache.scene = scene;
    cache.frame = Time::FrameCount();
    // Reset first, so a scene without a camera gets the identity rather than the previous
    // rotation.
    cache.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (!scene) return cache.rotation;
    const Camera* camera = nullptr;
    scene->ForEachLive([&camera](Component& c) {
        if (!camera) camera = dynamic_cast<const Camera*>(&c);
    });
    if (camera) cache.rotation = camera->GetTransform().Rotation();
    return cache.rotation;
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
    // The rightmost step acts first: the unit square is centred, then scaled, turned and moved.
    // With size 2, corner (0, 0) ends at (-1, -1) from the particle before turning.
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
        // Only the position goes through the matrix; the size is passed on unchanged, so object
        // scale does not resize the quads.
        const glm::vec3 world(toWorld * glm::vec4(p.position, 1.0f));
        out.AddSprite(*this, material, texture, uv, p.color, QuadMatrix(world, p.size, turn));
    }
}

} // namespace Engine
