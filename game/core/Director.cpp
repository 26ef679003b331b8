/*
 * Runs the start-up routine in steps and forwards engine hooks to the event bus. Initialize takes
 * a copy of the registry and performs the first step; after that Update raises its event and then
 * resumes the routine, at most one step per frame. When the registry is used up, a last step
 * announces loaded and started and requests a reset. An exception in any step ends in Fail, which
 * stops the routine and hands the message to onFailure or quits. The director's own handlers for
 * these events keep the static state flags.
 */
#include "game/core/Director.h"

#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/YamlError.h"
#include "engine/time/Time.h"
#include "game/core/FrameworkEvents.h"

#include <exception>
#include <stdexcept>

namespace Vellox::Directors {

Director::Director()
{
    // The first director becomes the shared instance; a later one leaves it alone, and the
    // destructor clears it only for its owner.
    if (!instance) instance = this;
}

Director::~Director()
{
    // Subscribers hold this object's address, so they must go before it does. Removing one that
    // was never added does nothing.
    Events::ApplicationLoaded.Remove<&Director::OnApplicationLoaded>(this);
    Events::ApplicationStarted.Remove<&Director::OnApplicationStarted>(this);
    Events::ApplicationFinished.Remove<&Director::OnApplicationFinished>(this);
    Events::PostReset.Remove<&Director::OnPostReset>(this);
    if (instance == this) instance = nullptr;
}

void Director::Initialize(Progress progress)
{
    if (!instance) throw std::logic_error("There is no director to run the initialisation");
    instance->InitializeEnumerator(std::move(progress));
}

void Director::SetInitializationTypes(std::vector<InitializationType> types) { types_ = std::move(types); }

std::vector<Director::InitializationType> Director::GetInitializationTypes() { return types_; }

void Director::Subscribe()
{
    Events::ApplicationLoaded.Add<&Director::OnApplicationLoaded>(this);
    Events::ApplicationStarted.Add<&Director::OnApplicationStarted>(this);
    Events::ApplicationFinished.Add<&Director::OnApplicationFinished>(this);
    Events::PostReset.Add<&Director::OnPostReset>(this);
}

void Director::OnApplicationLoaded() { isApplicationLoaded = true; }
void Director::OnApplicationStarted() { isApplicationStarted = true; }
void Director::OnApplicationFinished()
{
    isApplicationLoaded = false;
    isApplicationStarted = false;
}
void Director::OnPostReset() { isApplicationReset = true; }

void Director::InitializeEnumerator(Progress progress)
{
    // A call while the routine is running is ignored, and its progress callback is dropped.
    if (running_) return;
    progress_ = std::move(progress);
    failure_.clear();
    try {
        registry_ = GetInitializationTypes();
    } catch (const std::exception& e) {
        Fail(e);
        return;
    }
    if (registry_.empty()) {
        Fail(std::string(emptyRegistryMessage));
        return;
    }
    next_ = 0;
    counter_ = 0.0f;
    // Set before the first step, because a failure in that step clears it; setting it afterwards
    // would revive a stopped routine.
    running_ = true;
    Resume();
}

void Director::Resume()
{
    try {
        Step();
    } catch (const std::exception& e) {
        Fail(e);
    } catch (...) {
        Fail("unknown failure");
    }
}

// A registry of n classes takes n + 1 steps. Progress is reported after each class as the share
// finished before it: with 4 classes 0, 0.25, 0.5 and 0.75, then 1 in the closing step.
void Director::Step()
{
    // Recorded first, so a routine started from an Update handler does not take its second step at
    // the end of that same Update.
    lastStepFrame_ = Engine::Time::FrameCount();
    const float n = static_cast<float>(registry_.size());
    if (next_ < registry_.size()) {
        const InitializationType& type = registry_[next_++];
        Engine::Log::Info("Bootstrap {}/{}: {}", next_, registry_.size(), type.name);
        if (type.initialize) type.initialize();
        if (progress_) progress_(counter_ / n);
        counter_ += 1.0f;
        return;
    }
    // Cleared before the events go out, so Update does not repeat this step if a handler throws.
    running_ = false;
    if (progress_) progress_(1.0f);
    Engine::Log::Info("ApplicationLoaded");
    Events::ApplicationLoaded.Call();
    Engine::Log::Info("ApplicationStarted");
    Events::ApplicationStarted.Call();
    Events::RequestReset();
}

// Only resource and YAML errors carry a file; for other exceptions it stays empty.
void Director::Fail(const std::exception& error)
{
    std::string file;
    if (const auto* resource = dynamic_cast<const Engine::ResourceError*>(&error))
        file = resource->Path();
    else if (const auto* yaml = dynamic_cast<const Engine::YamlError*>(&error))
        file = yaml->File();
    Fail(error.what(), file);
}

void Director::Fail(const std::string& message, const std::string& file)
{
    running_ = false;
    failure_ = message;
    failureFile_ = file;
    const std::string reason = "Initialisation stopped: " + message;
    auto* runtime = Engine::Runtime::Current();
    if (!runtime) {
        // Without a runtime there is nothing to quit, and onFailure is not called either.
        Engine::Log::Error("{}", reason);
        return;
    }
    runtime->ReportFailure(reason);
    // A game that could not start never runs on: it shows why (in a window) or ends the run.
    if (onFailure) {
        try {
            onFailure(Failure{message, file});
            return;
        } catch (const std::exception& e) {
            Engine::Log::Error("The failure cannot be shown: {}", e.what());
        }
    }
    runtime->RequestQuit(1);
}

void Director::Awake()
{
    Subscribe();
    Object().SetHiddenInHierarchy(true);
}

void Director::Start() { Events::DirectorStarted.Call(); }

void Director::Update()
{
    // The routine goes on even when an Update handler fails.
    struct ResumeAfter {
        Director& director;
        ~ResumeAfter()
        {
            // Runs as the guard is destroyed, also while an exception from a handler unwinds;
            // Resume catches what the step throws.
            if (director.running_ && Engine::Time::FrameCount() > director.lastStepFrame_) director.Resume();
        }
    } resumeAfter{*this};
    Events::Update.Call();
}

void Director::LateUpdate() { Events::LateUpdate.Call(); }

// Focus and pause raise the same two events with opposite flags, so a platform that sends both
// hooks makes handlers run twice.
void Director::OnApplicationFocus(bool focused)
{
    if (focused)
        Events::ApplicationResumed.Call();
    else
        Events::ApplicationPaused.Call(false);
}

void Director::OnApplicationPause(bool paused)
{
    if (paused)
        Events::ApplicationPaused.Call(false);
    else
        Events::ApplicationResumed.Call();
}

void Director::OnApplicationQuit() { Events::ApplicationFinished.Call(); }

} // namespace Vellox::Directors
