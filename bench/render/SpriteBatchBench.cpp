// Frame cost of many small quads on the software renderer: a thousand particles of one system, and five hundred
// sprite renderers sharing one sprite, with the draw calls each frame needs.
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds a 32 x 32 RGBA image in which only alpha varies, so the quads drawn with it have opaque
// and fully transparent pixels.
std::unique_ptr<Engine::Texture> DiscTexture()
{
    constexpr int size = 32;
    std::vector<std::uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel moves the sample to the pixel's centre and keeps the disc symmetric:
            // x = 0 gives -15.5 and x = 31 gives 15.5.
            const float dx = x - size / 2 + 0.5f, dy = y - size / 2 + 0.5f;
            std::uint8_t* p = &rgba[(y * size + x) * 4];
            // Squared distance is compared with 32 * 32 / 4 = 256, a radius of 16. A corner pixel
            // has 240.25 + 240.25 = 480.5 and stays transparent.
            p[0] = 255, p[1] = 200, p[2] = 60, p[3] = dx * dx + dy * dy < size * size / 4 ? 255 : 0;
        }
    return std::make_unique<Engine::Texture>("Disc", size, size, std::move(rgba));
}

// Fills the scene once through fill, then times repeated renders of it. The loop never steps the
// runtime, so every iteration draws the same content.
template <class Fill> void RunQuads(benchmark::State& state, bool graphics, Fill&& fill)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = graphics;
    Engine::Runtime runtime(options);
    // Only a run that asked for graphics can be skipped here; the run without them goes on with no
    // context.
    if (graphics && !runtime.HasGraphics()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto& camera = runtime.GetScene().CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 0, -12});
    camera.AddComponent<Engine::Camera>();
    auto texture = DiscTexture();
    // Renderers made by fill are given this sprite's address, so it has to stay in scope for all
    // the renders below.
    Engine::Sprite sprite("Disc", texture.get(), {0, 0, 32, 32});
    fill(runtime.GetScene(), sprite);
    int width = 0, height = 0;
    runtime.DrawableSize(width, height);
    Engine::RenderSystem renderer({}, graphics);
    // Three untimed frames keep first-render work out of the measurement.
    for (int i = 0; i < 3; ++i) renderer.Render(runtime.GetScene(), width, height);
    renderer.Finish();
    for (auto _ : state) {
        renderer.Render(runtime.GetScene(), width, height);
        renderer.Finish();
    }
    // Holds the draw calls of the last frame only, not a sum over the iterations.
    state.counters["draws"] = renderer.LastStats().drawCalls;
}

void Particles(Engine::Scene& scene, const Engine::Sprite& sprite)
{
    auto& o = scene.CreateObject("Sparks");
    auto& system = o.AddComponent<Engine::ParticleSystem>();
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {0.3f, 0.3f};
    system.shape.type = Engine::ParticleShapeType::Box;
    system.shape.boxSize = {8.0f, 8.0f, 2.0f};
    system.Emit(1000);
    o.AddComponent<Engine::ParticleSystemRenderer>().SetSprite(&sprite);
}

void Sprites(Engine::Scene& scene, const Engine::Sprite& sprite)
{
    for (int i = 0; i < 500; ++i) {
        auto& o = scene.CreateObject("Coin");
        // Integer division splits i into 25 columns and 20 rows. The last coin, i = 499, is column
        // 24, row 19, at (4.6, 3.6). The 0.4 spacing leaves 0.1 between quads 0.3 wide.
        o.GetTransform().SetLocalPosition({(i % 25) * 0.4f - 5.0f, (i / 25) * 0.4f - 4.0f, 0.0f});
        auto& r = o.AddComponent<Engine::SpriteRenderer>();
        r.SetSprite(&sprite);
        r.SetSize({0.3f, 0.3f});
    }
}

void BM_Render1000Particles(benchmark::State& state) { RunQuads(state, true, Particles); }
void BM_Render500Sprites(benchmark::State& state) { RunQuads(state, true, Sprites); }
void BM_Build1000ParticlesNullBackend(benchmark::State& state) { RunQuads(state, false, Particles); }

} // namespace

// UseRealTime goes by wall-clock time, so time spent waiting outside this thread counts too.
BENCHMARK(BM_Render1000Particles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render500Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Build1000ParticlesNullBackend)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
