/*
 * Hides a level reset behind a black cover. A reset request fades the foreground in over 0.2
 * seconds, then FadeOut changes the global state to Menu, holds for 0.1 and clears over 0.2, half
 * a second in all. The foreground takes touches for that whole time, so the player cannot press
 * what lies beneath.
 */
#include "game/interface/BlackFadePanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/StatesManager.h"

namespace Vellox::Application::Panels {

void BlackFadePanel::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("foreground", foreground);
}

void BlackFadePanel::Subscribe()
{
    Panel::Subscribe();
    // The flag keeps a repeated call from adding the handler twice, which would start two fades
    // per request.
    if (listening_) return;
    Events::BlackFadeResetRequest.Add<&BlackFadePanel::OnBlackFadeResetRequest>(this);
    listening_ = true;
}

void BlackFadePanel::Unsubscribe()
{
    Panel::Unsubscribe();
    if (!listening_) return;
    Events::BlackFadeResetRequest.Remove<&BlackFadePanel::OnBlackFadeResetRequest>(this);
    listening_ = false;
}

void BlackFadePanel::CatchTouches(bool catchTouches)
{
    if (!foreground) return;
    if (auto* image = foreground->Object().GetComponent<Engine::Image>()) image->SetRaycastTarget(catchTouches);
}

void BlackFadePanel::OnStartShowing()
{
    Panel::OnStartShowing();
    if (foreground) foreground->SetFade(0.0f);
    CatchTouches(false);
}

void BlackFadePanel::OnBlackFadeResetRequest()
{
    if (!foreground) return;
    CatchTouches(true);
    foreground->SetFade(0.0f);
    foreground->Fade(fadeInTime, 1.0f).SetEase(Engine::Ease::OutQuad);
    foreground->Finish([this] { FadeOut(); });
    foreground->Sequence();
}

void BlackFadePanel::FadeOut()
{
    if (!foreground) return;
    // Queued ahead of the hold, so the change of state happens while the cover is still fully
    // black.
    foreground->Finish(
        [] { Managers::StatesManager::globalStateMachine().ChangeState<Controllers::GameStateMachine::Menu>(); });
    foreground->Delay(holdTime);
    foreground->Fade(fadeOutTime, 0.0f).SetEase(Engine::Ease::InQuad);
    // Touches pass again only once the cover is clear.
    foreground->Finish([this] { CatchTouches(false); });
    foreground->Sequence();
}

} // namespace Vellox::Application::Panels
