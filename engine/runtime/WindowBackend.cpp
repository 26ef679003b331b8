#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeBackend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace Engine {

namespace {

// The GL driver keeps a few allocations for the whole process and unloads itself before the leak check
// runs, so a sanitizer build cannot tell them from ours by name: what it allocates while the context
// comes and goes is left out of the check. Everything the engine allocates later is still checked.
class DriverAllocations {
public:
#ifdef __SANITIZE_ADDRESS__
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

// What the driver allocates while drawing it keeps past its unloading; pinning every library loaded by
// now keeps the driver's name for the exit-time leak check, so .ci/lsan.supp can match it.
void KeepLibrariesLoadedForTheLeakCheck()
{
#ifdef __SANITIZE_ADDRESS__
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

class WindowBackend final : public RuntimeBackend {
public:
    WindowBackend(const RuntimeOptions& options, bool offscreen) : offscreen_(offscreen), step_(options.fixedStep) {}

    bool Open(const RuntimeOptions& options)
    {
        [[maybe_unused]] const DriverAllocations driver;
        if (offscreen_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Warn("SDL video could not start: {}", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
        // The page's style sizes the canvas; asking for a size it never has makes SDL follow that style
        // (and the device pixel ratio) from the start and on every resize.
        const int width = 1, height = 1;
#else
        // A hidden surface is made large enough for every shape the run may switch to; the run draws
        // into its lower left corner at the size it asked for.
        const int width = offscreen_ ? std::max(options.width, options.surfaceWidth) : options.width;
        const int height = offscreen_ ? std::max(options.height, options.surfaceHeight) : options.height;
#endif
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            Log::Warn("Window could not be created: {}", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::Warn("OpenGL ES 3.0 context could not be created: {}", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_GetDrawableSize(window_, &surfaceWidth_, &surfaceHeight_);
        drawWidth_ = std::min(options.width, surfaceWidth_);
        drawHeight_ = std::min(options.height, surfaceHeight_);
#ifndef __EMSCRIPTEN__
        if (!offscreen_) SDL_GL_SetSwapInterval(1); // the browser paces frames itself
#endif
        Log::Info("Graphics: {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    ~WindowBackend() override
    {
        [[maybe_unused]] const DriverAllocations driver;
        KeepLibrariesLoadedForTheLeakCheck();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Headless() const override { return offscreen_; }
    bool HasGraphics() const override { return context_ != nullptr; }
    void DrawableSize(int& width, int& height) const override
    {
        if (offscreen_) {
            width = drawWidth_;
            height = drawHeight_;
        } else {
            SDL_GL_GetDrawableSize(window_, &width, &height);
        }
    }

    // The offscreen driver keeps a surface at the size it was made, so a new shape is a part of it.
    bool SetDrawableSize(int width, int height) override
    {
        if (!offscreen_ || width > surfaceWidth_ || height > surfaceHeight_) return false;
        drawWidth_ = width;
        drawHeight_ = height;
        return true;
    }

    float NextDelta() override
    {
        if (offscreen_) return step_;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>(static_cast<double>(now - last_) / SDL_GetPerformanceFrequency());
        last_ = now;
        return delta;
    }

    void PollEvents(Runtime& runtime) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT: runtime.RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: runtime.SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.SetPaused(false); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.SetFocus(false);
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) runtime.SetPaused(false);
#ifdef __EMSCRIPTEN__
                // A hidden tab is the page's background, as an app's on a phone.
                if (event.window.event == SDL_WINDOWEVENT_HIDDEN) runtime.SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_SHOWN) runtime.SetPaused(false);
#endif
                break;
            default: break;
            }
            for (auto& listener : eventListeners) listener(&event);
        }
    }

    void Pace(float seconds) override
    {
        if (offscreen_) return;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / SDL_GetPerformanceFrequency();
        const double wait = seconds - elapsed;
        // At a cap of 50, a frame gets 0.02 s; after 0.0125 s of work the wait is 0.0075 s and the
        // delay 7 ms. A late frame gives a negative wait, which this test keeps out of the
        // unsigned cast.
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }

    void ClearIdle() override
    {
        int w = 0, h = 0;
        DrawableSize(w, h);
        glViewport(0, 0, w, h);
        glClearColor(0.36f, 0.72f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void Present() override
    {
        if (!offscreen_) SDL_GL_SwapWindow(window_);
    }

private:
    bool offscreen_;
    float step_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Uint64 last_ = 0;
    // Offscreen: the surface as made, and the part of it the run draws into.
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int drawWidth_ = 0, drawHeight_ = 0;
};
} // namespace

std::unique_ptr<RuntimeBackend> MakeWindowBackend(const RuntimeOptions& options, bool offscreen)
{
    auto backend = std::make_unique<WindowBackend>(options, offscreen);
    // Dropping the backend here runs its destructor, which releases whatever Open had already
    // created.
    if (!backend->Open(options)) return nullptr;
    return backend;
}

} // namespace Engine
