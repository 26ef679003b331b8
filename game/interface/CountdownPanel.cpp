/*
 * Plays the values 3, 2, 1 and GO as one timed sequence on the panel itself. OnStartShowing resets
 * the visuals and, in the Countdown state only, queues one AnimateShow per value. AnimateShow
 * flashes the circle, sets the text and raises that value's event; for GO it also moves the global
 * state on to Game.
 */
#include "game/interface/CountdownPanel.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/Text.h"

#include <array>
#include <string>

namespace Vellox::Application::Panels {

namespace {

constexpr std::array<std::string_view, 4> values{"3", "2", "1", "GO"};
constexpr int lastIndex = static_cast<int>(values.size()) - 1;

// Follows the order of values: index 0 is "3", and whatever is past 2 counts as GO.
Vellox::Event<>& EventOf(int index)
{
    switch (index) {
    case 0: return Events::GameCountdown3;
    case 1: return Events::GameCountdown2;
    case 2: return Events::GameCountdown1;
    default: return Events::GameCountdownGo;
    }
}

} // namespace

void CountdownPanel::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("countdownText", countdownText);
    visitor.Field("circle", circle);
    visitor.Color("defaultColor", defaultColor);
    visitor.Color("finishColor", finishColor);
}

// With a countdown time of 5 the step is 1 second, so 3, 2, 1 and GO come 1, 2, 3 and 4 seconds
// after showing, the first second being startDelay.
float CountdownPanel::StepTime() { return Managers::SettingsManager::application().countdownTime / 5.0f; }

void CountdownPanel::OnStartShowing()
{
    Panel::OnStartShowing();
    if (circle) {
        circle->SetColor(defaultColor);
        circle->SetFade(0.0f);
        circle->SetPositionY(circleStartY);
    }
    if (countdownText) {
        countdownText->SetFade(0.0f);
        countdownText->SetData({std::string()});
    }
    // Shown on the race screen too, so that GO can play out there; it counts only from the countdown.
    if (!Managers::StatesManager::globalStateMachine().IsState<Controllers::GameStateMachine::Countdown>()) return;
    const float step = StepTime();
    Delay(startDelay);
    for (int i = 0; i <= lastIndex; ++i) {
        if (i > 0) Delay(step);
        Finish([this, i] { AnimateShow(values[static_cast<std::size_t>(i)], i); });
    }
    Sequence();
}

void CountdownPanel::AnimateShow(std::string_view value, int index)
{
    const bool first = index == 0;
    const bool last = index == lastIndex;
    const float d = StepTime();
    const float h = last ? lastHold : 0.0f;
    const glm::vec4 color = last ? finishColor : defaultColor;
    if (circle) {
        // The previous value's fade ends on this very frame; left running it could zero the new flash.
        circle->StopTweens();
        circle->SetColor(glm::vec4(color.r, color.g, color.b, flashFade));
    }
    if (countdownText) {
        // The text is made visible once and stays so from value to value; only GO fades it out.
        if (first) countdownText->SetFade(flashFade);
        countdownText->SetData({std::string(value)});
    }
    EventOf(index).Call();
    if (last) {
        Managers::StatesManager::globalStateMachine().ChangeState<Controllers::GameStateMachine::Game>();
        if (circle) {
            // The rise and the fade below are separate sequences on the circle, so each needs the
            // same delay to start together.
            circle->Delay(h);
            circle->MoveBy(d / 2.0f, 0.0f, lastRise, 0.0f);
            circle->Sequence();
        }
    }
    // At a step of 1 second, a number's circle fades over the full second until the next value. GO
    // holds for 0.5 seconds and then fades over 0.5.
    const float fadeTime = last ? d / 2.0f : d;
    if (circle) {
        circle->Delay(h);
        circle->Fade(fadeTime, flashFade, 0.0f);
        circle->Sequence();
    }
    if (last && countdownText) {
        countdownText->Delay(h);
        countdownText->Fade(fadeTime, flashFade, 0.0f);
        countdownText->Sequence();
    }
}

} // namespace Vellox::Application::Panels
