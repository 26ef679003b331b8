/*
 * Checks how the particles of a system become draws, first as single quads caught by a recorder,
 * then as the draw order and statistics of a full render. The fixture puts a camera and one effect
 * object, which carries both the system and its renderer, into a scene. Tests emit by hand and
 * step no frames, so the particles on hand are the emitted ones. The component types are also
 * created by name through a registry.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "tests/engine/render/QuadRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::ParticleSystem;
using Engine::ParticleSystemRenderer;

namespace {

using RenderTest::QuadRecorder;

class ParticleRenderFixture : public ::testing::Test {
protected:
    ParticleRenderFixture()
    {
        Engine::Random::Seed(5);
        auto& cameraObject = scene.CreateObject("camera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 2.0f, -10.0f});
        // Pitch and yaw are both off zero, so a quad that merely lay in the world's xy plane would
        // fail the facing checks.
        cameraObject.GetTransform().SetLocalEulerAngles({10.0f, 5.0f, 0.0f});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        auto& effect = scene.CreateObject("effect");
        effect.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        system = &effect.AddComponent<ParticleSystem>();
        // Emission on awake may have begun already; clearing here leaves each test with just the
        // particles it emits itself.
        system->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        system->shape.type = Engine::ParticleShapeType::Sphere;
        system->startSize = {0.5f, 1.5f};
        system->startSpeed = {0.0f, 0.0f};
        renderer = &effect.AddComponent<ParticleSystemRenderer>();
    }

    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
};

} // namespace

TEST_F(ParticleRenderFixture, EachParticleIsASquareFacingTheCamera)
{
    system->Emit(6);
    system->startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    QuadRecorder recorder;
    renderer->CollectDraws(recorder);
    ASSERT_EQ(recorder.quads.size(), 6u);
    const glm::vec3 forward = camera->GetTransform().Forward();
    const auto particles = system->Particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const glm::mat4& m = recorder.quads[i].model;
        // The unit quad spans 0 to 1 on both axes, so (0.5, 0.5) is its middle, which must land on
        // the particle.
        const glm::vec3 centre(m * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f));
        const glm::vec3 world(system->SimulationToWorld() * glm::vec4(particles[i].position, 1.0f));
        EXPECT_NEAR(glm::distance(centre, world), 0.0f, 1e-4f) << "particle " << i;
        // Columns 0 and 1 of the matrix are the quad's sides in world space, so their lengths are
        // the drawn width and height.
        const glm::vec3 edgeX(m[0]);
        const glm::vec3 edgeY(m[1]);
        EXPECT_NEAR(glm::length(edgeX), particles[i].size, 1e-4f);
        EXPECT_NEAR(glm::length(edgeY), particles[i].size, 1e-4f);
        EXPECT_NEAR(glm::dot(edgeX, forward), 0.0f, 1e-4f) << "the quad lies across the view";
        EXPECT_NEAR(glm::dot(edgeY, forward), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(glm::cross(edgeX, edgeY), forward), 0.0f) << "its front faces the camera as a sprite's does";
        EXPECT_EQ(recorder.quads[i].color, particles[i].color);
    }
}

TEST_F(ParticleRenderFixture, InvisibleParticlesAreSkipped)
{
    system->colorOverLifetime.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    system->Emit(3);
    QuadRecorder recorder;
    renderer->CollectDraws(recorder);
    EXPECT_TRUE(recorder.quads.empty());
}

TEST_F(ParticleRenderFixture, TheRenderSystemDrawsOneQuadPerParticle)
{
    system->Emit(4);
    Engine::RenderSystem render({}, false);
    render.Render(scene, 540, 960);
    std::vector<Engine::DrawRecord> draws;
    render.GetDrawOrder(draws);
    std::size_t mine = 0;
    for (const auto& d : draws) mine += d.renderer == renderer;
    EXPECT_EQ(mine, 4u);

    system->Clear();
    render.Render(scene, 540, 960);
    // The vector still holds the earlier four records, so the check below passes only if this call
    // replaces the contents.
    render.GetDrawOrder(draws);
    for (const auto& d : draws) EXPECT_NE(d.renderer, renderer);
}

TEST(ParticleTypes, AreRegisteredByName)
{
    Engine::TypeRegistry registry;
    Engine::RegisterParticleTypes(registry);
    // dynamic_cast gives null for a missing or differently typed component; the owning temporary
    // lives until the end of the statement.
    EXPECT_NE(dynamic_cast<ParticleSystem*>(registry.CreateComponent("ParticleSystem").get()), nullptr);
    EXPECT_NE(dynamic_cast<ParticleSystemRenderer*>(registry.CreateComponent("ParticleSystemRenderer").get()), nullptr);
}

TEST_F(ParticleRenderFixture, AThousandParticlesOfOneSystemAreOneDraw)
{
    system->maxParticles = 1000;
    system->Emit(1000);
    Engine::RenderSystem render({}, false);
    render.Render(scene, 540, 960);
    const auto& stats = render.LastStats();
    // Nothing else in the scene draws, so the totals can be exact.
    EXPECT_EQ(stats.spriteQuads, 1000u);
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_EQ(stats.materialChanges, 1u);
}
