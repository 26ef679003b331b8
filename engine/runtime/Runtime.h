#pragma once
#include "engine/runtime/FrameTimes.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// The fixed places in a frame where engine systems run, in frame order. Scene hooks run
/// between them: Input → Start → Update → Animation → Tweens → LateUpdate → Physics →
/// Particles → Audio → Render → present → end of frame (deferred destruction).
enum class FramePhase { Input, Animation, Tweens, Physics, Particles, Audio, Render, EndOfFrame, Count };

/// How a run is set up (filled from the command line).
struct RuntimeOptions {
    bool headless = false;
    /// Stop after this many frames (< 0: no limit).
    long frames = -1;
    /// Stop after this many seconds of unscaled game time (< 0: no limit).
    double seconds = -1.0;
    /// Frame length of headless runs.
    float fixedStep = 1.0f / 60.0f;
    /// Headless but with an offscreen GL context (for screenshots and GL tests).
    bool offscreenGraphics = false;
    /// Headless runs keep their fixed step in real time (a run with no frame or time limit).
    bool realTime = false;
    int width = 540;
    int height = 960;
    /// Offscreen surface at least this large (0: the size above), so that SetDrawableSize can switch
    /// between shapes that fit in it (a portrait and a landscape picture in one run).
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    std::string title = "Elastic Sprint";
};

/// Application events the runtime forwards to components and to listeners.
enum class ApplicationEvent { FocusGained, FocusLost, Paused, Resumed, Quit };

class RuntimeBackend;

/// A windowed run was asked for where no window can be opened (no display, or the video driver failed).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The frame loop. Owns the scene and the backend (a window, or nothing when headless).
class Runtime {
public:
    /// Throws NoDisplayError when `options` asks for a window, none can be opened and offscreen graphics
    /// were not asked for either (with them the run goes on headless, drawing offscreen).
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The running runtime, or nullptr.
    static Runtime* Current() { return current_; }

    Scene& GetScene() { return scene_; }
    const RuntimeOptions& Options() const { return options_; }
    bool IsHeadless() const;
    /// True when a GL context exists (a window or an offscreen surface).
    bool HasGraphics() const;
    /// Drawable size in pixels (the window, or the options' size when headless): what the renderer,
    /// screenshots, the canvases and the pointer use, read afresh every frame.
    void DrawableSize(int& width, int& height) const;
    /// Gives a headless or offscreen run another drawable size from the next frame on, as a resized
    /// window would. False (and nothing changes) when the size is not positive, does not fit in the
    /// offscreen surface, or the run has a real window (its size is the player's).
    bool SetDrawableSize(int width, int height);

    /// Registers a system step; steps of one phase run in registration order.
    void AddSystem(FramePhase phase, std::function<void()> step);
    /// Listeners hear application events after the components did.
    void AddApplicationListener(std::function<void(ApplicationEvent)> listener);
    /// Raw window events for the input module (the pointer is an SDL_Event).
    void AddEventListener(std::function<void(const void* sdlEvent)> listener);

    /// Runs one frame that lasted `realSeconds` (headless runs pass the fixed step).
    void Step(float realSeconds);
    /// Runs frames until quit is requested, the frame / time limit is reached, or the process is asked to
    /// stop (SIGINT, SIGTERM: see StopSignals).
    /// Returns the process exit code (0 when the run was sound). In the browser the page's animation
    /// frames drive the loop and Run() does not return; the run's end is reported to the page.
    int Run();

    /// Caps windowed runs at `fps` frames per second (0: no cap beyond vsync). Headless runs
    /// keep their fixed step and never wait.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    /// Times each part of every frame from now on (a clock read per part; off by default).
    void EnableFrameTimes(bool enable) { timing_ = enable; }
    bool FrameTimesEnabled() const { return timing_; }
    /// The times summed since EnableFrameTimes or the last Reset of them.
    FrameTimes& Times() { return times_; }

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    /// Marks the run unsound (the exit code becomes non-zero) without stopping it.
    void ReportFailure(const std::string& reason);
    int ExitCode() const { return exitCode_; }

    /// Application focus and pause as a platform reports them (also callable from tests).
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    /// Delivers OnApplicationQuit once.
    void Quit();

private:
    void RunPhase(FramePhase phase);
    void StepTimed(float realSeconds);
    void Broadcast(ApplicationEvent event);
    // One browser animation frame of Run() (the browser owns the loop there).
    static void BrowserFrame(void* runtime);

    static inline Runtime* current_ = nullptr;

    RuntimeOptions options_;
    Scene scene_;
    std::unique_ptr<RuntimeBackend> backend_;
    std::vector<std::function<void()>> systems_[static_cast<int>(FramePhase::Count)];
    std::vector<std::function<void(ApplicationEvent)>> appListeners_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool focused_ = true;
    bool paused_ = false;
    int exitCode_ = 0;
    int targetFrameRate_ = 0;
    long browserFrames_ = 0;
    // The browser's fixed-step clock: time owed to the simulation and the last frame's start (ms).
    double browserOwed_ = 0.0;
    double browserLast_ = -1.0;
    // False for the catch-up steps of a browser frame: they simulate without drawing.
    bool drawing_ = true;
    bool timing_ = false;
    FrameTimes times_;
};

} // namespace Engine
