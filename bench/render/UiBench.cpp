// Interface frame costs: an idle menu (nothing changes), a menu where one label counts every frame, and a frame
// that rasterises new glyphs and draws them with GL. Fonts come from ${ES_ASSET_DIR}/Fonts.
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Menu {
    explicit Menu(Engine::Scene& scene)
    {
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        // Forty buttons: a panel image, an icon and a label each.
        for (int i = 0; i < 40; ++i) {
            auto& button = scene.CreateObject("Button", &root);
            auto& rect = button.AddComponent<Engine::RectTransform>();
            rect.SetAnchoredPosition({(i % 4) * 260.0f - 390.0f, (i / 4) * 180.0f - 800.0f});
            rect.SetSizeDelta({240.0f, 160.0f});
            button.AddComponent<Engine::Image>().SetColor({0.2f, 0.3f, 0.5f, 1.0f});
            auto& icon = scene.CreateObject("Icon", &button);
            icon.AddComponent<Engine::RectTransform>().SetSizeDelta({60.0f, 60.0f});
            icon.AddComponent<Engine::Image>();
            auto& label = scene.CreateObject("Label", &button);
            label.AddComponent<Engine::RectTransform>().SetSizeDelta({220.0f, 50.0f});
            auto& text = label.AddComponent<Engine::Text>();
            text.SetText("Button " + std::to_string(i));
            text.SetFontSize(36);
            labels.push_back(&text);
        }
    }
    std::vector<Engine::Text*> labels;
};

void RunMenu(benchmark::State& state, bool counting)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::InstallUi(runtime);
    Menu menu(runtime.GetScene());
    for (int i = 0; i < 5; ++i) runtime.Step(1.0f / 60.0f);
    long frame = 0;
    std::string value;
    for (auto _ : state) {
        if (counting) {
            value = std::to_string(frame++ % 1000);
            menu.labels[0]->SetText(value);
        }
        runtime.Step(1.0f / 60.0f);
    }
    state.counters["uiVertices"] = static_cast<double>(Engine::UiFrameDrawList().vertices.size());
}

void BM_IdleMenuFrame(benchmark::State& state) { RunMenu(state, false); }
void BM_MenuFrameOneCountingLabel(benchmark::State& state) { RunMenu(state, true); }

// Each frame a lone label shows a glyph it never showed before: one of 62 letters and digits at one of 48 sizes, every
// pair once (a run is 2976 frames), so each frame rasterises a glyph and uploads it; the atlas fills up on the way.
// The drawing itself is small, so the upload is what the frame costs.
constexpr char kGlyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kGlyphCount = sizeof kGlyphs - 1;
constexpr int kGlyphFrames = kGlyphCount * 48;

void RunGlyphFrames(benchmark::State& state, bool newGlyphs)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = true;
    Engine::Runtime runtime(options);
    if (!runtime.HasGraphics()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Engine::InstallUi(runtime);
    auto& renderer = Engine::RenderSystem::Install(runtime);
    auto& root = runtime.GetScene().CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    auto& labelObject = runtime.GetScene().CreateObject("Label", &root);
    labelObject.AddComponent<Engine::RectTransform>().SetSizeDelta({400.0f, 200.0f});
    Engine::Text& label = labelObject.AddComponent<Engine::Text>();
    label.SetText("#");
    for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 60.0f);
    renderer.Finish();
    int frame = 0;
    std::string text = "#";
    for (auto _ : state) {
        if (newGlyphs) {
            // The canvas draws at half scale here: font sizes 8, 10, ... are pixel sizes 4, 5, ...
            text[0] = kGlyphs[frame % kGlyphCount];
            label.SetText(text);
            label.SetFontSize(8 + 2 * (frame / kGlyphCount));
            ++frame;
        }
        runtime.Step(1.0f / 60.0f);
        renderer.Finish();
    }
    state.counters["uiDraws"] = renderer.LastStats().uiDrawCalls;
}

void BM_FrameWithNewGlyph(benchmark::State& state) { RunGlyphFrames(state, true); }
// The same frame with nothing new to rasterise: what the glyph's upload adds is the difference.
void BM_FrameWithoutNewGlyph(benchmark::State& state) { RunGlyphFrames(state, false); }

} // namespace

BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameOneCountingLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithNewGlyph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kGlyphFrames);
BENCHMARK(BM_FrameWithoutNewGlyph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kGlyphFrames);
BENCHMARK_MAIN();
