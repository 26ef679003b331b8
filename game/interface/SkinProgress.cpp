/*
 * Shows how far the player is towards the next skin and animates each gain. Activation shows the
 * manager's current value at once, while a SkinProgressChanged event counts up to it; both end in
 * ShowProgress.
 */
#include "game/interface/SkinProgress.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/presentation/Text.h"
#include "game/progression/SkinUnlockManager.h"

#include <algorithm>

namespace Vellox::Application::Panels {

void SkinProgress::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("progressBar", progressBar);
    visitor.Field("progressText", progressText);
}

void SkinProgress::Subscribe()
{
    Panel::Subscribe();
    // Guards against a second subscription, which would run the handler twice per event.
    if (listening_) return;
    Events::SkinProgressChanged.Add<&SkinProgress::OnSkinProgressChanged>(this);
    listening_ = true;
}

void SkinProgress::Unsubscribe()
{
    Panel::Unsubscribe();
    if (!listening_) return;
    Events::SkinProgressChanged.Remove<&SkinProgress::OnSkinProgressChanged>(this);
    listening_ = false;
}

void SkinProgress::OnBecameActive()
{
    Panel::OnBecameActive();
    if (Managers::SkinUnlockManager::IsAllSkinsUnlocked()) Deactivate();
    ShowProgress(Managers::SkinUnlockManager::GetCurrentUnlockProgress());
}

void SkinProgress::ShowProgress(int percent)
{
    const int p = std::clamp(percent, 0, 100);
    if (progressBar) progressBar->SetProgress(static_cast<float>(p) / 100.0f);
    if (progressText) progressText->SetData({p});
}

void SkinProgress::OnSkinProgressChanged(int valueToAdd)
{
    StopTweens(false, false);
    // The manager's value is taken to include the gain already, so the count starts below it: at
    // 60 with 20 added it runs from 40 to 60, after countDelay. The cast drops fractions, so 59.9
    // still shows 59.
    const int current = Managers::SkinUnlockManager::GetCurrentUnlockProgress();
    Delay(countDelay);
    Value(countTime, static_cast<float>(current - valueToAdd), static_cast<float>(current),
          [this](float value) { ShowProgress(static_cast<int>(value)); });
    Sequence();
}

} // namespace Vellox::Application::Panels
