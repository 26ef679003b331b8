/*
 * Drives the loading bar from the bootstrap's progress callback and leaves when the
 * application-started event arrives.
 */
#include "game/presentation/Preloader.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/Director.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Screens {

void Preloader::Fields(Engine::FieldVisitor& visitor)
{
    Screen::Fields(visitor);
    visitor.Field("foreground", foreground);
}

float Preloader::ForegroundWidth(float progress)
{
    // Linear between the two widths: half done gives 154 + 384 * 0.5 = 346. Progress is not
    // clamped here.
    return foregroundStartWidth + (foregroundEndWidth - foregroundStartWidth) * progress;
}

void Preloader::OnProgress(float progress)
{
    if (foreground) foreground->SetWidth(ForegroundWidth(progress));
}

void Preloader::Awake()
{
    Screen::Awake();
    // Subscribed before the bootstrap starts, so the event is heard even if it is raised during
    // Initialize.
    Events::ApplicationStarted.Add<&Preloader::OnApplicationStarted>(this);
    listening_ = true;
    Directors::Director::Initialize([this](float progress) { OnProgress(progress); });
}

void Preloader::OnDestroyed()
{
    // The flag keeps the removal paired with the subscription made in Awake.
    if (listening_) Events::ApplicationStarted.Remove<&Preloader::OnApplicationStarted>(this);
    listening_ = false;
    Screen::OnDestroyed();
}

void Preloader::OnApplicationStarted()
{
    // Does nothing for a preloader that was not created, which the check below covers.
    Hide();
    // Started before its first frame: it was never created, so take it down directly.
    if (!isCreated && Object().ActiveSelf()) Destroy(false);
}

} // namespace Vellox::Application::Screens
