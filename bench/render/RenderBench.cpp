// Frame cost of the renderer: 300 lit boxes with shadows at 540 × 960 on the software renderer (and the same
// frame built for the null backend), with draw calls and heap allocations per frame.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/AllocationCounter.h"

namespace {

// Builds synthetic scenes and times the renderer on them, either drawing through an offscreen GL
// context or only building the frame without graphics. RunFrames is the shared path: it creates
// the runtime, fills its scene through BenchScene, draws a few frames to settle, then measures and
// fills the counters. The benchmarks on the 300 boxes only choose its arguments. The
// idle-component benchmark sets up a smaller scene of its own, since it varies the number of
// objects that draw nothing.
constexpr int kObjects = 300;

// A road of boxes ahead of a camera, lit by a sun with hard shadows, as in a race.
struct BenchScene {
    // The meshes and the ground material are declared below but are ready here, as members are
    // initialised before the constructor's body runs. The scene's components receive raw pointers
    // to them, so this object must live for as long as frames are rendered.
    BenchScene(Engine::Scene& scene, bool shadows)
    {
        // Fog is set by static calls rather than on the scene, and nothing here restores it
        // afterwards.
        Engine::RenderSettings::SetFog(true);
        Engine::RenderSettings::SetFogColor({0.6f, 0.8f, 0.95f, 1});
        Engine::RenderSettings::SetFogStartDistance(20.0f);
        Engine::RenderSettings::SetFogEndDistance(70.0f);
        auto& camera = scene.CreateObject("Camera");
        camera.GetTransform().SetLocalPosition({0, 6, -8});
        camera.GetTransform().SetLocalEulerAngles({25, 0, 0});
        camera.AddComponent<Engine::Camera>().SetFarClip(120.0f);
        auto& sun = scene.CreateObject("Sun");
        // Turns the sun's forward axis along the given direction, mostly downwards. The up vector
        // must not be parallel to that direction.
        sun.GetTransform().SetLocalRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.4f, -1, 0.5f)), glm::vec3(0, 1, 0)));
        auto& light = sun.AddComponent<Engine::Light>();
        light.SetShadows(shadows ? Engine::LightShadows::Hard : Engine::LightShadows::None);
        light.SetShadowStrength(0.8f);
        for (int i = 0; i < 6; ++i) {
            materials.push_back(std::make_unique<Engine::Material>("Box"));
            // Red rises as green falls: material 0 has 0.3 and 0.9, material 5 has 0.8 and 0.4.
            materials.back()->SetColor({0.3f + 0.1f * i, 0.9f - 0.1f * i, 0.5f, 1});
        }
        ground.SetColor({0.5f, 0.7f, 0.45f, 1});
        auto& g = scene.CreateObject("Ground");
        g.GetTransform().SetLocalPosition({0, 0, 50});
        g.AddComponent<Engine::MeshFilter>().SetSharedMesh(plane.get());
        g.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&ground);
        // 300 boxes in five lanes make 60 rows. Box 7 is in lane 2 of row 1, at x 0, y 0.6, z 3.5;
        // the last row is at z 90.5, within the camera's far clip of 120.
        for (int i = 0; i < kObjects; ++i) {
            auto& o = scene.CreateObject("Box");
            // Five lanes, a box every 1.5 units along the road, heights varying.
            o.GetTransform().SetLocalPosition({(i % 5) * 1.1f - 2.2f, 0.4f + 0.2f * (i % 3), 2.0f + (i / 5) * 1.5f});
            o.GetTransform().SetLocalScale(glm::vec3(0.7f));
            o.AddComponent<Engine::MeshFilter>().SetSharedMesh(box.get());
            // Materials go round in turn, so each of the six is on 50 boxes and consecutive boxes
            // never share one.
            o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
                materials[static_cast<std::size_t>(i) % materials.size()].get());
        }
    }

    std::unique_ptr<Engine::Mesh> box = Engine::PrimitiveMeshes::Box();
    std::unique_ptr<Engine::Mesh> plane = Engine::PrimitiveMeshes::Plane(30.0f, 120.0f);
    std::vector<std::unique_ptr<Engine::Material>> materials;
    Engine::Material ground{"Ground"};
};

// Without graphics no GL context is needed, so the check for one applies only to runs that draw.
void RunFrames(benchmark::State& state, bool graphics, bool shadows, int shadowMapSize,
               const Engine::RenderQuality& quality = {})
{
    Engine::RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = graphics;
    Engine::Runtime runtime(options);
    if (graphics && !runtime.HasGraphics()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    int width = 0, height = 0;
    runtime.DrawableSize(width, height);
    BenchScene scene(runtime.GetScene(), shadows);
    Engine::RenderSystemOptions renderOptions;
    renderOptions.shadowMapSize = shadowMapSize;
    // Declared after the runtime and the scene's resources, so it is destroyed before them.
    Engine::RenderSystem renderer(renderOptions, graphics);
    renderer.SetQuality(quality);
    // Frames drawn here take the first-use costs, and Finish completes their work before the
    // measurement starts.
    for (int i = 0; i < 5; ++i) renderer.Render(runtime.GetScene(), width, height);
    renderer.Finish();

    const long long before = TestSupport::AllocationCount();
    for (auto _ : state) {
        renderer.Render(runtime.GetScene(), width, height);
        // Finishing inside the loop charges each frame with its own drawing, not just with issuing
        // the commands.
        renderer.Finish();
    }
    const long long allocated = TestSupport::AllocationCount() - before;
    const auto& stats = renderer.LastStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["shadowDraws"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["allocsPerFrame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    // A rate counter: the iterations divided by the measured time.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Argument: shadow map size (0: the light casts no shadows).
void BM_RenderFrame300Lit(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    // Size 0 turns off the light's shadows; the renderer still gets 2048 as its map size, never
    // zero.
    RunFrames(state, true, size > 0, size > 0 ? size : 2048);
}
void BM_BuildFrame300NullBackend(benchmark::State& state) { RunFrames(state, false, true, 2048); }

// The same frame at the game's four quality levels (0: 4 samples, 1: 2 samples, 2: plain, 3: three-quarter
// scale without shadows).
void BM_RenderFrame300LitAtQualityLevel(benchmark::State& state)
{
    // The argument indexes this table directly, so the range registered at the end of the file
    // must stay within its four entries.
    static const Engine::RenderQuality levels[] = {{1.0f, true, 4}, {1.0f, true, 2}, {1.0f, true, 0}, {0.75f, false, 0}};
    // The light casts shadows at all four levels; level 3 drops them through the quality setting
    // instead.
    RunFrames(state, true, true, 2048, levels[state.range(0)]);
}

// Components that draw nothing (game logic, colliders' owners) beside 30 boxes; argument: how many.
struct Idle : Engine::Component {};

void BM_BuildFrameBesideIdleComponents(benchmark::State& state)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::Scene& scene = runtime.GetScene();
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 6, -8});
    camera.AddComponent<Engine::Camera>();
    scene.CreateObject("Sun").AddComponent<Engine::Light>();
    auto box = Engine::PrimitiveMeshes::Box();
    Engine::Material material("Box");
    for (int i = 0; i < 30; ++i) {
        auto& o = scene.CreateObject("Box");
        o.GetTransform().SetLocalPosition({(i % 5) * 1.1f - 2.2f, 0.5f, 2.0f + (i / 5) * 1.5f});
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(box.get());
        o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);
    }
    for (long i = 0; i < state.range(0); ++i) scene.CreateObject("Logic").AddComponent<Idle>();
    // Built without graphics, and the runtime is never stepped, so the loop times rendering alone
    // and not component updates.
    Engine::RenderSystem renderer({}, false);
    for (int i = 0; i < 5; ++i) renderer.Render(scene, 540, 960);
    for (auto _ : state) renderer.Render(scene, 540, 960);
    state.counters["draws"] = renderer.LastStats().drawCalls;
}

} // namespace

// Real time is measured because work done on other threads would not show in the main thread's CPU
// time.
BENCHMARK(BM_RenderFrame300Lit)->Arg(2048)->Arg(1024)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BuildFrame300NullBackend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame300LitAtQualityLevel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// The drawn boxes stay the same, so the difference from argument 0 is the cost of the idle
// objects.
BENCHMARK(BM_BuildFrameBesideIdleComponents)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
