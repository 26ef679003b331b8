// Renderer showcase: one scene that exercises lighting, shadows, fog, tiling, flashes, skinning, sprites, the
// interface and drawing over it. `showcase --screenshot FILE [--size WxH] [--frames N]` writes frame N as PNG
// (offscreen when there is no display); without --screenshot it opens a window (F11 fullscreen, F12 screenshot).
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WindowSize.h"
#include "engine/runtime/Runtime.h"
#include "tools/showcase/ShowcaseInterface.h"
#include "tools/showcase/ShowcaseScene.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A path given by the caller is returned unchecked, so a mistyped one is not replaced by a
// fallback. Otherwise the first existing candidate wins: the asset directory from the environment,
// then assets beside the executable, then the system font directory.
std::filesystem::path FindFont(const std::string& given, const char* argv0)
{
    if (!given.empty()) return given;
    std::vector<std::filesystem::path> candidates;
    if (const char* assets = std::getenv("ES_ASSET_DIR"))
        candidates.push_back(std::filesystem::path(assets) / "Fonts/DejaVuSans.ttf");
    // With an error code, canonical does not throw when argv0 names no file from the current
    // directory, as when the shell found the program through PATH; that candidate is then skipped.
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) candidates.push_back(exe.parent_path() / "assets/Fonts/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const auto& c : candidates)
        if (std::filesystem::exists(c)) return c;
    // The system path is added unconditionally, so the list has a last element even when no
    // candidate exists; the caller may thus receive a path to a missing file.
    return candidates.back();
}

// A variable that is set but empty counts as no display, hence the test of the first character.
bool DisplayAvailable()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    std::string screenshot, size = "540x960", font;
    // -1 means the option was not given: the positive-number check rejects zero and negatives from
    // the command line.
    long frames = -1;
    CLI::App cli{"Renderer showcase"};
    cli.add_option("--screenshot", screenshot, "Write frame N (see --frames) as PNG and quit");
    cli.add_option("--size", size, "Window size WxH (default 540x960)");
    cli.add_option("--frames", frames, "Frames to run (default 3 with --screenshot)")->check(CLI::PositiveNumber);
    cli.add_option("--font", font, "TTF for the interface text");
    CLI11_PARSE(cli, argc, argv);

    Engine::RuntimeOptions options;
    if (!Engine::ParseWindowSize(size, options.width, options.height)) {
        Engine::Log::Error("--size: '{}' is not WxH with positive numbers", size);
        return 2;
    }
    if (screenshot.empty() && !DisplayAvailable()) {
        Engine::Log::Error("No display: run with --screenshot FILE to render offscreen");
        return 2;
    }
    options.offscreenGraphics = true;
    // With a screenshot and no --frames this gives 3; with --frames 10 it gives 10; a window
    // without --frames passes -1 on.
    options.frames = !screenshot.empty() && frames < 0 ? 3 : frames;
    options.title = "Elastic Sprint - renderer showcase";

    try {
        // These three are declared before the runtime and so destroyed after it: the render
        // system's lambda and the renderer refer to them for as long as the runtime lives.
        Showcase::ShowcaseScene scene;
        Showcase::ShowcaseInterface interface;
        Engine::UiDrawList ui;
        Engine::Runtime runtime(options);
        if (!runtime.HasGraphics()) {
            Engine::Log::Error("No OpenGL ES 3.0 context could be created");
            return 1;
        }
        interface.Load(FindFont(font, argv[0]));
        int width = 0, height = 0;
        runtime.DrawableSize(width, height);
        scene.Build(runtime.GetScene(), width, height, interface.OverlayPixel(width, height));

        // The interface is built before the renderer's step, every frame at the current drawable size.
        runtime.AddSystem(Engine::FramePhase::Render, [&] {
            int w = 0, h = 0;
            runtime.DrawableSize(w, h);
            interface.Build(ui, w, h, 1250);
        });
        auto& renderer = Engine::RenderSystem::Install(runtime);
        renderer.SetUiDrawList(&ui);
        // The frame count is positive here, because a screenshot run has replaced -1 with 3.
        if (!screenshot.empty()) renderer.SaveScreenshotAtExit(screenshot, options.frames);
        const int code = runtime.Run();
        const auto& stats = renderer.LastStats();
        Engine::Log::Info("Last frame: {} draws, {} shadow draws, {} interface draws, {} triangles", stats.drawCalls,
                          stats.shadowDrawCalls, stats.uiDrawCalls, stats.triangles);
        return code;
    } catch (const std::exception& e) {
        Engine::Log::Error("Showcase failed: {}", e.what());
        return 1;
    }
}
