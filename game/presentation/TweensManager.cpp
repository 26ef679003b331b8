/*
 * Connects the tweening engine to the game. Initialize sets its capacities and a linear default
 * ease, then subscribes to the pause and resume events; Install makes the runtime's tween phase
 * advance the animations. Neither calls the other, so both are needed.
 */
#include "game/presentation/TweensManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Managers {

void TweensManager::Initialize()
{
    // The flag is set before the work, so a later call neither configures again nor adds the two
    // handlers again.
    if (initialized) return;
    initialized = true;
    const Engine::TweensStats stats = Engine::Tweens::Stats();
    // Re-initialising drops what runs without callbacks: animations built before this step
    // (a presentation waiting to finish its show) would never end.
    if (stats.tweens == 0 && stats.sequences == 0) {
        Engine::TweensSettings settings;
        settings.tweenCapacity = tweensCapacity;
        settings.sequenceCapacity = sequencesCapacity;
        settings.defaultEase = Engine::Ease::Linear;
        Engine::Tweens::Initialize(settings);
    } else {
        // With a tween or sequence already alive only the ease changes; the capacities stay as
        // they are.
        Engine::Tweens::SetDefaultEase(Engine::Ease::Linear);
    }
    Events::ApplicationPaused += Event<bool>::Subscriber::Free(&TweensManager::OnApplicationPaused);
    Events::ApplicationResumed += Event<>::Subscriber::Free(&TweensManager::OnApplicationResumed);
}

void TweensManager::Install(Engine::Runtime& runtime)
{
    runtime.AddSystem(Engine::FramePhase::Tweens, [] { Engine::Tweens::Update(); });
}

void TweensManager::OnApplicationPaused(bool) { Engine::Tweens::PauseAll(); }
void TweensManager::OnApplicationResumed() { Engine::Tweens::PlayAll(); }

} // namespace Vellox::Managers
