/*
 * Swaps the hint's width and words when the menu or the race is entered, and blinks it during the
 * race. Subscribe attaches the handlers to the pointer events and to two global states. A press
 * stops the blink and hides the hint; a release starts a timer, held in pointerUpTimer, that
 * starts the blink again. The handlers share that timer and the tween name animateSeqKeyName, by
 * which a running blink is stopped.
 */
#include "game/interface/TutorialPanel.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/Text.h"

namespace Vellox::Application::Panels {

namespace {
using Global = Controllers::GameStateMachine;
}

void TutorialPanel::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("descriptionParent", descriptionParent);
    visitor.Field("desctiptionText", desctiptionText);
    visitor.Field("group", group);
}

bool TutorialPanel::InGame() { return Managers::StatesManager::globalStateMachine().IsState<Global::Game>(); }

void TutorialPanel::Subscribe()
{
    Panel::Subscribe();
    // A repeated Subscribe must not add the handlers again, or one event would run them twice.
    if (listening_) return;
    Events::PointerDown.Add<&TutorialPanel::OnPointerDown>(this);
    Events::PointerUp.Add<&TutorialPanel::OnPointerUp>(this);
    auto& global = Managers::StatesManager::globalStateMachine();
    global.GetState<Global::Menu>()->enter.Add<&TutorialPanel::OnMenuEnter>(this);
    global.GetState<Global::Game>()->enter.Add<&TutorialPanel::OnGameEnter>(this);
    listening_ = true;
}

void TutorialPanel::Unsubscribe()
{
    Panel::Unsubscribe();
    if (!listening_) return;
    Events::PointerDown.Remove<&TutorialPanel::OnPointerDown>(this);
    Events::PointerUp.Remove<&TutorialPanel::OnPointerUp>(this);
    auto& global = Managers::StatesManager::globalStateMachine();
    global.GetState<Global::Menu>()->enter.Remove<&TutorialPanel::OnMenuEnter>(this);
    global.GetState<Global::Game>()->enter.Remove<&TutorialPanel::OnGameEnter>(this);
    listening_ = false;
}

void TutorialPanel::OnMenuEnter()
{
    if (descriptionParent) descriptionParent->SetWidth(menuDescriptionSize);
    if (desctiptionText) desctiptionText->SetText(menuDescriptionText);
    // The race's last press left the hint faded out, and its blink or return timer may still be
    // pending: the menu always shows its call to action, steadily.
    if (pointerUpTimer) DestroySequence(pointerUpTimer);
    pointerUpTimer = {};
    StopTween(animateSeqKeyName);
    if (group) SetFade(*group, 1.0f);
}

void TutorialPanel::OnGameEnter()
{
    if (descriptionParent) descriptionParent->SetWidth(gameDescriptionSize);
    if (desctiptionText) desctiptionText->SetText(gameDescriptionText);
}

void TutorialPanel::OnStartShowing()
{
    Panel::OnStartShowing();
    if (InGame()) AnimateDescription();
}

void TutorialPanel::AnimateDescription()
{
    if (!group) return;
    // The loop starts from an invisible hint: 0.6 s in, 0.6 s out and a 0.5 s pause make a cycle
    // of 1.7 s.
    SetFade(*group, 0.0f);
    StopTween(animateSeqKeyName);
    Fade(*group, blinkTime, 1.0f, 0.0f).SetEase(Engine::Ease::InSine);
    Fade(*group, blinkTime, 0.0f, 1.0f).SetEase(Engine::Ease::InSine);
    Delay(blinkPause);
    Name(animateSeqKeyName);
    Loops();
    Sequence();
}

void TutorialPanel::OnPointerDown()
{
    if (!InGame()) return;
    if (pointerUpTimer) DestroySequence(pointerUpTimer);
    pointerUpTimer = {};
    StopTween(animateSeqKeyName);
    if (group) SetFade(*group, 0.0f);
}

void TutorialPanel::OnPointerUp()
{
    if (!InGame()) return;
    // Each release restarts the full 2 s wait, so quick taps leave one pending timer, not several.
    if (pointerUpTimer) DestroySequence(pointerUpTimer);
    // The callback drops its own handle first, since the timer has run out. It does not ask InGame
    // again, so OnMenuEnter has to cancel a timer still pending from the race.
    Delay(returnDelay, [this] {
        pointerUpTimer = {};
        AnimateDescription();
    });
    pointerUpTimer = Sequence();
}

} // namespace Vellox::Application::Panels
