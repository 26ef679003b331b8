/*
 * Runs each frame through a FrameBuilder, which fills the shared RenderFrame, and then a
 * RenderBackend, which draws it. The frame counter goes up after the draw, so during capture it
 * holds the 1-based number of the frame just drawn. Pixels are read back into one buffer, tagged
 * with that number, which screenshots and pixel queries share. Install ties all this to a
 * runtime's render phase, its input events and its quit event.
 */
#include "engine/render/RenderSystem.h"

#include "engine/platform/Log.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace Engine {

// An explicit quality size wins, capped at 8192. Otherwise the size halves for each halving of the
// scale: 2048 at scale 0.5 gives 1024, at 0.25 gives 512.
int ShadowMapSizeFor(int rendererSize, const RenderQuality& quality)
{
    if (rendererSize <= 0) return rendererSize;
    if (quality.shadowMapSize > 0) return std::min(quality.shadowMapSize, 8192);
    int size = rendererSize;
    for (float scale = quality.renderScale; scale <= 0.5f && size > 512; scale *= 2.0f) size /= 2;
    // Halving can overshoot the floor: 600 at scale 0.5 becomes 300 and is raised to 512. A
    // renderer whose own size is below 512, say 256, keeps it.
    return std::max(size, std::min(rendererSize, 512));
}

RenderSystem::RenderSystem(const RenderSystemOptions& options, bool useGraphics)
    : options_(options), frame_(std::make_unique<RenderFrame>()),
      spriteMaterial_(std::make_unique<Material>("Sprites-Default", Shader::Sprite())),
      quad_(PrimitiveMeshes::Quad("Sprite"))
{
    if (useGraphics && !options_.nullBackend)
        backend_ = MakeGlRenderBackend(options_.shadowMapSize);
    else
        backend_ = MakeNullRenderBackend();
    // The builder is given the sprite material and quad by dereferenced pointer, so both have to
    // exist by now; the backend must too, as the next line asks whether it has graphics.
    builder_ = std::make_unique<FrameBuilder>(options_, *spriteMaterial_, *quad_);
    builder_->SetWriteSpriteVertices(backend_->HasGraphics());
    frame_->items.reserve(256);
    frame_->shadowItems.reserve(256);
    frame_->joints.reserve(64);
    frame_->spriteVertices.reserve(1024);
    frame_->instances.reserve(256);
    // Set last: if building the GL backend throws, the previously current renderer stays current.
    current_ = this;
}

RenderSystem::~RenderSystem()
{
    // A newer renderer may have taken over, and destroying an older one must not unset it. The
    // older one is not restored when the newer one goes.
    if (current_ == this) current_ = nullptr;
}

RenderSystem& RenderSystem::Install(Runtime& runtime, const RenderSystemOptions& options)
{
    // The runtime owns the renderer through its frame step, which it releases while its GL context still exists.
    auto system = std::make_shared<RenderSystem>(options, runtime.HasGraphics());
    RenderSystem* raw = system.get();
    raw->runtime_ = &runtime;
    // This function object holds the shared pointer that keeps the renderer alive. The listeners
    // below capture only the raw pointer, so they must not be called after the runtime releases
    // this step.
    runtime.AddSystem(FramePhase::Render, [system]() {
        int width = 0, height = 0;
        system->runtime_->DrawableSize(width, height);
        system->Render(system->runtime_->GetScene(), width, height);
    });
    runtime.AddEventListener([raw](const void* event) { raw->HandleEvent(*static_cast<const SDL_Event*>(event)); });
    runtime.AddApplicationListener([raw](ApplicationEvent event) {
        if (event == ApplicationEvent::Quit) raw->OnQuit();
    });
    Log::Info("Renderer: {}", raw->HasGraphics() ? "OpenGL ES 3.0" : "null (nothing drawn)");
    return *raw;
}

bool RenderSystem::HasGraphics() const { return backend_->HasGraphics(); }

void RenderSystem::Finish() { backend_->Finish(); }

const BackendStats& RenderSystem::LastBackendStats() const { return backend_->Stats(); }

void RenderSystem::SetQuality(const RenderQuality& quality)
{
    quality_ = quality;
    // clamp would let NaN through, so any non-finite scale becomes full size.
    quality_.renderScale = std::isfinite(quality.renderScale) ? std::clamp(quality.renderScale, 0.25f, 1.0f) : 1.0f;
    quality_.msaa = std::clamp(quality.msaa, 0, 16);
    quality_.shadowMapSize = std::clamp(quality.shadowMapSize, 0, 8192);
}

void RenderSystem::Render(const Scene& scene, int width, int height)
{
    if (!options_.buildWithoutGraphics && !backend_->HasGraphics()) {
        // Nothing will be drawn and nothing can be read back: no draw list at all.
        if (frames_ == 0 || !frame_->items.empty() || !frame_->shadowItems.empty()) {
            // Clears what an earlier frame built, in case building was switched off in between;
            // later empty frames skip even this.
            frame_->items.clear();
            frame_->shadowItems.clear();
            stats_ = RenderStats{};
        }
        ++frames_;
        return;
    }
    if (timing_) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        builder_->Build(scene, width, height, ui_, quality_, *frame_, stats_);
        const auto built = Clock::now();
        backend_->Draw(*frame_);
        times_.drawList += std::chrono::duration<double>(built - start).count();
        times_.submit += std::chrono::duration<double>(Clock::now() - built).count();
    } else {
        builder_->Build(scene, width, height, ui_, quality_, *frame_, stats_);
        backend_->Draw(*frame_);
    }
    ++frames_;
    // Must follow the increment, because the exit frame is compared with the 1-based count.
    CaptureIfWanted();
}

void RenderSystem::CaptureIfWanted()
{
    // An exit frame of zero or less matches every frame, so each one is read back and the last is
    // the one written at quit.
    const bool exitFrame = !exitPath_.empty() && (exitFrame_ <= 0 || static_cast<long>(frames_) == exitFrame_);
    if (requested_.empty() && !exitFrame) return;
    // On a failed read the request stays pending and is tried again after the next frame.
    if (!backend_->ReadPixels(frame_->width, frame_->height, captured_)) return;
    capturedWidth_ = frame_->width;
    capturedHeight_ = frame_->height;
    capturedFrame_ = frames_;
    if (exitFrame) exitCaptured_ = true;
    if (!requested_.empty()) {
        const std::filesystem::path path = std::move(requested_);
        requested_.clear();
        // A failed write is logged and not thrown, so it does not interrupt the frame loop; the
        // request is already cleared and is not retried.
        try {
            ImageFile::WritePng(path, capturedWidth_, capturedHeight_, captured_);
            Log::Info("Screenshot saved: {}", path.string());
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
        }
    }
}

void RenderSystem::GetDrawOrder(std::vector<DrawRecord>& out) const
{
    out.clear();
    const auto& items = frame_->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        out.push_back({d.renderer, d.material, d.mesh, d.subMesh, d.queue,
                       i < frame_->overlayBegin ? RenderPass::BeforeInterface : RenderPass::AfterInterface, d.drawCall});
    }
    for (std::size_t i = 0; i < frame_->shadowItems.size(); ++i) {
        const DrawItem& d = frame_->shadowItems[i];
        out.push_back({d.renderer, d.material, d.mesh, d.subMesh, d.queue, RenderPass::Shadow, d.drawCall});
    }
}

bool RenderSystem::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (frames_ == 0 || !backend_->HasGraphics() || !CaptureLatest()) return false;
    width = capturedWidth_;
    height = capturedHeight_;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * height);
    // The capture has its bottom row first, so rows are copied in reverse: with height 3, output
    // row 0 comes from captured row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(captured_.data() + static_cast<std::size_t>(height - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

glm::vec4 RenderSystem::PixelAt(int x, int y)
{
    if (frames_ == 0 || !backend_->HasGraphics()) throw std::runtime_error("No rendered frame to read a pixel from");
    if (!CaptureLatest()) throw std::runtime_error("Frame cannot be read back");
    if (x < 0 || y < 0 || x >= capturedWidth_ || y >= capturedHeight_) throw std::out_of_range("Pixel outside the frame");
    // Both y and the capture count from the bottom, so no flip is needed. At width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = captured_.data() + (static_cast<std::size_t>(y) * capturedWidth_ + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool RenderSystem::CaptureLatest()
{
    // Repeated queries about one frame cost a single readback. The empty check matters before the
    // first capture, when both counters can be zero.
    if (capturedFrame_ == frames_ && !captured_.empty()) return true;
    if (!backend_->ReadPixels(frame_->width, frame_->height, captured_)) return false;
    capturedWidth_ = frame_->width;
    capturedHeight_ = frame_->height;
    capturedFrame_ = frames_;
    return true;
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& path)
{
    if (!backend_->HasGraphics())
        throw std::runtime_error("Screenshot " + path.string() + " cannot be taken: nothing is drawn without graphics");
    if (frames_ == 0) throw std::runtime_error("Screenshot " + path.string() + " cannot be taken: no frame rendered yet");
    if (!CaptureLatest()) throw std::runtime_error("Screenshot " + path.string() + ": the frame cannot be read back");
    ImageFile::WritePng(path, capturedWidth_, capturedHeight_, captured_);
}

// Only one request is held; a second one before the next capture replaces the first.
void RenderSystem::RequestScreenshot(const std::filesystem::path& path) { requested_ = path; }

void RenderSystem::SaveScreenshotAtExit(const std::filesystem::path& path, long frame)
{
    exitPath_ = path;
    exitFrame_ = frame;
    exitCaptured_ = false;
}

void RenderSystem::OnQuit()
{
    if (exitPath_.empty()) return;
    const std::filesystem::path path = std::move(exitPath_);
    // Emptied before writing, so a second quit event does nothing.
    exitPath_.clear();
    try {
        if (exitCaptured_) {
            ImageFile::WritePng(path, capturedWidth_, capturedHeight_, captured_);
        } else {
            // The run stopped before the wanted frame: offscreen its last frame is still in the framebuffer.
            SaveScreenshot(path);
        }
        Log::Info("Screenshot of frame {} saved: {}", capturedFrame_, path.string());
    } catch (const std::exception& e) {
        // An installed renderer reports the failure to its runtime; one without a runtime can only
        // log it.
        if (runtime_)
            runtime_->ReportFailure(e.what());
        else
            Log::Error("{}", e.what());
    }
}

std::filesystem::path RenderSystem::NextScreenshotPath() const
{
    std::filesystem::path folder = screenshotFolder_;
    if (folder.empty()) folder = Platform::UserDataFolder() / "Screenshots";
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Milliseconds keep apart screenshots taken within the same second.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%s-%03d.png", stamp, static_cast<int>(ms));
    return folder / name;
}

void RenderSystem::HandleEvent(const SDL_Event& event)
{
    // Key repeats are ignored, otherwise holding F11 would keep toggling fullscreen.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    if (event.key.keysym.sym == SDLK_F11) {
        SDL_Window* window = SDL_GetWindowFromID(event.key.windowID);
        // The event's window ID may match no window; the window of the current GL context is used
        // then.
        if (!window) window = SDL_GL_GetCurrentWindow();
        if (!window) return;
        const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warn("Fullscreen cannot be toggled: {}", SDL_GetError());
    } else if (event.key.keysym.sym == SDLK_F12) {
        if (!HasGraphics()) {
            Log::Warn("Screenshot not taken: nothing is drawn without graphics");
            return;
        }
        try {
            // Only queues the path; the next rendered frame is captured and written by
            // CaptureIfWanted. Working out the path can throw, hence the catch.
            RequestScreenshot(NextScreenshotPath());
        } catch (const std::exception& e) {
            Log::Error("Screenshot not taken: {}", e.what());
        }
    }
}

} // namespace Engine
