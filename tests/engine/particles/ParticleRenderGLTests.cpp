// Particles seen through the GL renderer on the offscreen software context.
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

TEST(ParticleRenderGLTest, ABigParticleCoversTheMiddleOfTheScreenUntilItDies)
{
    Random::Seed(1);
    Runtime runtime(TestSupport::OffscreenGlOptions(90, 160));
    ASSERT_TRUE(runtime.HasGraphics()) << "no offscreen GL context";
    ParticleSystems::Install(runtime);
    RenderSystem& render = RenderSystem::Install(runtime);

    auto& cameraObject = runtime.GetScene().CreateObject("camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    // Turned half round, the camera looks back along -z at the particle: it must face the camera all the same.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

    auto& effect = runtime.GetScene().CreateObject("effect");
    auto& system = effect.AddComponent<ParticleSystem>();
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear); // added to a live object, it played on awake
    // A point shape with zero speed keeps the particle at the effect's origin, straight ahead of
    // the camera.
    system.shape.type = ParticleShapeType::Point;
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {3.0f, 3.0f};
    // Half a second is 30 steps of a sixtieth, so the particle is alive for the first picture and
    // gone well before the second.
    system.startLifetime = {0.5f, 0.5f};
    system.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    effect.AddComponent<ParticleSystemRenderer>();
    // The system was stopped and cleared above, so this is the only particle.
    system.Emit(1);

    int width = 0, height = 0;
    runtime.DrawableSize(width, height);
    runtime.Step(1.0f / 60.0f);
    glm::vec4 middle = render.PixelAt(width / 2, height / 2);
    // Red is the particle and blue the background, so the two channels tell which of them was
    // drawn at a pixel.
    EXPECT_GT(middle.r, 0.9f) << middle.r << ", " << middle.g << ", " << middle.b;
    EXPECT_LT(middle.b, 0.1f);
    const glm::vec4 corner = render.PixelAt(1, 1);
    EXPECT_GT(corner.b, 0.9f) << "the particle is a quad of its size, not the whole screen";

    // With the step above this makes 41 steps, about 0.68 seconds, past the lifetime of 0.5.
    for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60.0f);
    ASSERT_EQ(system.ParticleCount(), 0u);
    middle = render.PixelAt(width / 2, height / 2);
    EXPECT_GT(middle.b, 0.9f) << "a dead particle is no longer drawn";
}

// Checks batching: the number of draw calls must not grow with the number of particles.
TEST(ParticleRenderGLTest, AThousandParticlesOfOneSystemAreOneDrawIssuedByTheBackend)
{
    Random::Seed(2);
    Runtime runtime(TestSupport::OffscreenGlOptions(90, 160));
    ASSERT_TRUE(runtime.HasGraphics()) << "no offscreen GL context";
    auto& cameraObject = runtime.GetScene().CreateObject("camera");
    cameraObject.AddComponent<Camera>();
    // Not turned, the camera looks along +z, so it stands at -12 to see the box around the origin.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -12.0f});
    auto& effect = runtime.GetScene().CreateObject("sparks");
    auto& system = effect.AddComponent<ParticleSystem>();
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // The limit has to be at least the number emitted below, or the quad count would fall short.
    system.maxParticles = 1000;
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {0.2f, 0.2f};
    system.shape.type = ParticleShapeType::Box;
    system.shape.boxSize = {6.0f, 6.0f, 2.0f};
    effect.AddComponent<ParticleSystemRenderer>();
    system.Emit(1000);

    int width = 0, height = 0;
    runtime.DrawableSize(width, height);
    RenderSystem render({}, true);
    // Renders directly without stepping the runtime, so no particle ages or dies between the
    // emission and the count.
    render.Render(runtime.GetScene(), width, height);
    // Checked first, so that the single draw call below is known to carry all thousand quads.
    ASSERT_EQ(render.LastStats().spriteQuads, 1000u);
    EXPECT_EQ(render.LastBackendStats().drawCalls, 1u);
    EXPECT_EQ(render.LastBackendStats().materialUploads, 1u);
    render.Render(runtime.GetScene(), width, height);
    // The figure covers one render only; a running total would read 2 here.
    EXPECT_EQ(render.LastBackendStats().drawCalls, 1u) << "the same again next frame";
}
