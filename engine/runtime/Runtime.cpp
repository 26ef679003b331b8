/*
 * Runs the frame loop: it picks a backend, then moves game time, the scene's hooks and the
 * registered system steps forward in one fixed order per frame. On the desktop Run loops over Step
 * itself; in the browser each animation frame calls BrowserFrame, which turns real time into fixed
 * steps. Both end in Quit, which tells components and listeners once. The quit flag and exit code
 * are shared by all these paths, so a stop asked for inside a frame takes effect when the loop
 * next checks.
 */
#include "engine/runtime/Runtime.h"

#include "engine/platform/Log.h"
#include "engine/runtime/RuntimeBackend.h"
#include "engine/runtime/StopSignals.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {
bool DisplayAvailable()
{
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
#endif
}
} // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options)
{
    Time::Reset();
    if (!options_.headless) {
        const bool display = DisplayAvailable();
        if (display) backend_ = MakeWindowBackend(options_, false);
        if (!backend_) {
            // Spinning on unseen is no answer to a player who asked for a window; a screenshot can go offscreen.
            if (!options_.offscreenGraphics)
                throw NoDisplayError(display ? "the display could not open a window"
                                             : "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
            Log::Info("No display: rendering offscreen");
            // Changes the runtime's own copy of the options, so the branch below tries an
            // offscreen context and Options() reports the run as headless.
            options_.headless = true;
        }
    }
    if (options_.headless && options_.offscreenGraphics) {
        backend_ = MakeWindowBackend(options_, true);
        if (!backend_) Log::Warn("No offscreen graphics context; running without graphics");
    }
    // The last resort, which leaves backend_ set for the methods that use it without a check.
    if (!backend_) backend_ = MakeHeadlessBackend(options_);
    for (auto& phase : systems_) phase.reserve(8);
    Scene::SetActive(&scene_);
    current_ = this;
}

Runtime::~Runtime()
{
    // Quit comes before Clear so that components still exist to hear it. The two pointers are
    // reset only if they still point here, as a later Runtime may have replaced them.
    Quit();
    scene_.Clear();
    if (Scene::Active() == &scene_) Scene::SetActive(nullptr);
    if (current_ == this) current_ = nullptr;
}

bool Runtime::IsHeadless() const { return backend_->Headless(); }
bool Runtime::HasGraphics() const { return backend_->HasGraphics(); }
void Runtime::DrawableSize(int& width, int& height) const { backend_->DrawableSize(width, height); }

bool Runtime::SetDrawableSize(int width, int height)
{
    if (width <= 0 || height <= 0 || !backend_->SetDrawableSize(width, height)) return false;
    Log::Info("Drawable size set to {}x{}", width, height);
    return true;
}

void Runtime::AddSystem(FramePhase phase, std::function<void()> step)
{
    systems_[static_cast<int>(phase)].push_back(std::move(step));
}

void Runtime::AddApplicationListener(std::function<void(ApplicationEvent)> listener)
{
    appListeners_.push_back(std::move(listener));
}

void Runtime::AddEventListener(std::function<void(const void*)> listener)
{
    backend_->eventListeners.push_back(std::move(listener));
}

// A step that throws a std::exception is logged and the phase's remaining steps still run; the
// exit code stays as it was. A step must not add another to its own phase, since the vector could
// reallocate during the loop.
void Runtime::RunPhase(FramePhase phase)
{
    for (auto& step : systems_[static_cast<int>(phase)]) {
        try {
            step();
        } catch (const std::exception& e) {
            Log::Error("Frame phase {} failed: {}", static_cast<int>(phase), e.what());
        }
    }
}

void Runtime::Step(float realSeconds)
{
    if (timing_) return StepTimed(realSeconds);
    Time::Advance(realSeconds);
    scene_.BeginFrame();
    backend_->PollEvents(*this);
    RunPhase(FramePhase::Input);
    scene_.RunStarts();
    scene_.RunUpdates();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Tweens);
    scene_.RunLateUpdates();
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::Particles);
    RunPhase(FramePhase::Audio);
    if (drawing_) {
        // With no render step registered nothing else would draw, so the backend gets to clear
        // before presenting.
        if (systems_[static_cast<int>(FramePhase::Render)].empty()) backend_->ClearIdle();
        RunPhase(FramePhase::Render);
        backend_->Present();
    }
    RunPhase(FramePhase::EndOfFrame);
    scene_.EndFrame();
}

// The same frame as Step, with a clock read after each part.
void Runtime::StepTimed(float realSeconds)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto mark = start;
    // Charges the time since the last mark to one slice and moves the mark, so slices neither
    // overlap nor leave gaps. Input therefore also covers the clock advance, scene begin and event
    // polling.
    const auto lap = [&](FrameTimes::Slice slice) {
        const auto now = Clock::now();
        times_.seconds[slice] += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    Time::Advance(realSeconds);
    scene_.BeginFrame();
    backend_->PollEvents(*this);
    RunPhase(FramePhase::Input);
    lap(FrameTimes::Input);
    scene_.RunStarts();
    lap(FrameTimes::Start);
    scene_.RunUpdates();
    lap(FrameTimes::Update);
    RunPhase(FramePhase::Animation);
    lap(FrameTimes::Animation);
    RunPhase(FramePhase::Tweens);
    lap(FrameTimes::Tweens);
    scene_.RunLateUpdates();
    lap(FrameTimes::LateUpdate);
    RunPhase(FramePhase::Physics);
    lap(FrameTimes::Physics);
    RunPhase(FramePhase::Particles);
    lap(FrameTimes::Particles);
    RunPhase(FramePhase::Audio);
    lap(FrameTimes::Audio);
    if (systems_[static_cast<int>(FramePhase::Render)].empty()) backend_->ClearIdle();
    RunPhase(FramePhase::Render);
    lap(FrameTimes::Render);
    backend_->Present();
    lap(FrameTimes::Present);
    RunPhase(FramePhase::EndOfFrame);
    scene_.EndFrame();
    lap(FrameTimes::EndOfFrame);
    // The mark is the last lap's clock read, so the total matches the sum of this frame's slices.
    times_.total += std::chrono::duration<double>(mark - start).count();
    ++times_.frames;
}

void Runtime::BrowserFrame(void* runtime)
{
#ifdef __EMSCRIPTEN__
    Runtime& self = *static_cast<Runtime*>(runtime);
    const RuntimeOptions& o = self.options_;
    const auto limit = [&] {
        return (o.frames >= 0 && self.browserFrames_ >= o.frames) ||
               (o.seconds >= 0 && Time::UnscaledTime() >= o.seconds - 1e-9);
    };
    if (!self.quitRequested_ && !limit()) {
        // The desktop's fixed step, so a seed gives the same race here: real time says how many steps this
        // frame owes (a stall is forgiven beyond a quarter second), and only the last one draws.
        const double started = emscripten_get_now();
        const double step = o.fixedStep;
        // The last start is negative until the first browser frame, which therefore owes nothing.
        // A 2 s stall adds only 0.25 s.
        if (self.browserLast_ >= 0) self.browserOwed_ += std::min((started - self.browserLast_) / 1000.0, 0.25);
        self.browserLast_ = started;
        // The first frame always takes one step. Later, 40 ms owed at 1/60 s gives 2 steps and
        // carries about 6.7 ms over; less than one step owed gives none, and nothing is drawn.
        int steps = self.browserFrames_ == 0 ? 1 : static_cast<int>(self.browserOwed_ / step);
        // The clamp keeps the unearned first step from leaving a negative balance.
        self.browserOwed_ = std::max(0.0, self.browserOwed_ - steps * step);
        for (int i = 0; i < steps && !self.quitRequested_ && !limit(); ++i) {
            self.drawing_ = i == steps - 1;
            // Run is no longer there to receive an exception, so a failure is logged and ends the
            // run with exit code 1.
            try {
                self.Step(static_cast<float>(step));
            } catch (const std::exception& e) {
                self.ReportFailure(std::string("Frame failed: ") + e.what());
                self.RequestQuit(1);
            }
            // Counts simulated steps, not displayed frames, so the frame limit means the same as
            // on the desktop.
            if (++self.browserFrames_ == 1)
                EM_ASM({
                    if (Module['onFirstFrame']) Module['onFirstFrame']();
                });
        }
        self.drawing_ = true;
        // The game's own work per displayed frame, for the page's measurements.
        EM_ASM(
            {
                if (Module['onFrameWork']) Module['onFrameWork']($0, $1);
            },
            emscripten_get_now() - started, steps);
        return;
    }
    // Reached on the first browser frame after a quit request or a limit; cancelling stops further
    // callbacks.
    emscripten_cancel_main_loop();
    self.Quit();
    Log::Info("Run ended with exit code {}", self.exitCode_);
    EM_ASM(
        {
            if (Module['onRunEnded']) Module['onRunEnded']($0);
        },
        self.exitCode_);
#else
    (void)runtime;
#endif
}

int Runtime::Run()
{
#ifdef __EMSCRIPTEN__
    // One step per animation frame; the call unwinds to the browser and keeps this frame's locals alive.
    emscripten_set_main_loop_arg(&Runtime::BrowserFrame, this, 0, 1);
#endif
    long frame = 0;
    while (!quitRequested_) {
        if (options_.frames >= 0 && frame >= options_.frames) break;
        // The tolerance absorbs rounding in the summed steps: 0.9999999999 s counts as 1 s rather
        // than costing an extra frame.
        if (options_.seconds >= 0 && Time::UnscaledTime() >= options_.seconds - 1e-9) break;
        Step(backend_->NextDelta());
        // A frame rate cap of 30 waits out 1/30 s per windowed frame. Headless runs ignore the cap
        // and wait only when real time was asked for.
        if (targetFrameRate_ > 0 && !backend_->Headless())
            backend_->Pace(1.0f / static_cast<float>(targetFrameRate_));
        else if (options_.realTime && backend_->Headless())
            backend_->Pace(options_.fixedStep);
        ++frame;
        // Checked after the step, so the frame in progress completes and Quit is still delivered.
        if (const int signal = StopSignals::Received()) {
            Log::Info("Stopping on signal {}", signal);
            break;
        }
    }
    Quit();
    return exitCode_;
}

void Runtime::RequestQuit(int exitCode)
{
    quitRequested_ = true;
    // A plain quit request cannot erase an earlier failure code.
    if (exitCode != 0) exitCode_ = exitCode;
}

void Runtime::ReportFailure(const std::string& reason)
{
    Log::Error("{}", reason);
    exitCode_ = 1;
}

void Runtime::Broadcast(ApplicationEvent event)
{
    for (auto& listener : appListeners_) listener(event);
}

void Runtime::SetFocus(bool focused)
{
    // Focus starts as true, so a first report of true sends nothing. The new state is stored
    // before anyone is told, so a repeat from inside a handler is ignored.
    if (focused_ == focused) return;
    focused_ = focused;
    scene_.SendApplicationFocus(focused);
    Broadcast(focused ? ApplicationEvent::FocusGained : ApplicationEvent::FocusLost);
}

void Runtime::SetPaused(bool paused)
{
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.SendApplicationPause(paused);
    Broadcast(paused ? ApplicationEvent::Paused : ApplicationEvent::Resumed);
}

void Runtime::Quit()
{
    if (quitDelivered_) return;
    // Set before delivery, so a handler that calls Quit again returns at once, as does the
    // destructor after Run.
    quitDelivered_ = true;
    quitRequested_ = true;
    scene_.SendApplicationQuit();
    Broadcast(ApplicationEvent::Quit);
}

} // namespace Engine
