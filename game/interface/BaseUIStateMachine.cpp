#include "game/interface/BaseUIStateMachine.h"

#include "engine/platform/Log.h"
#include "game/core/TypeNames.h"
#include "game/presentation/Presentation.h"

#include <stdexcept>

namespace Vellox::Controllers {

namespace {

void ShowLinked(Presentations::Presentation* presentation) { presentation->Show(); }
void HideLinked(Presentations::Presentation* presentation) { presentation->Hide(); }

} // namespace

BaseUIStateMachine::BaseUIStateMachine(std::string className, std::vector<std::string> screens,
                                       std::vector<std::string> popups,
                                       std::vector<std::unique_ptr<StateMachines::UIState>> ownStates)
    : StateMachine(std::move(className), {}), screenNames(std::move(screens)), popupNames(std::move(popups))
{
    popupsStack.reserve(popupsStackCapacity);
    for (const auto* names : {&screenNames, &popupNames})
        for (const std::string& name : *names) {
            if (ContainsState(name)) continue;
            auto state = std::make_unique<StateMachines::UIState>();
            state->machine(this);
            RegisterStateByName(name, std::move(state));
        }
    for (auto& state : ownStates) {
        state->machine(this);
        OverrideState(std::move(state));
    }
}

void BaseUIStateMachine::OverrideState(std::unique_ptr<StateMachines::UIState> state)
{
    const std::string name = TypeNames::ShortName(typeid(*state));
    state->name = name;
    StateMachines::UIState* raw = state.get();
    overrides_.push_back(std::move(state));
    if (const auto found = states.find(name); found != states.end()) found->second = raw;
    else states.emplace(name, raw);
}

void BaseUIStateMachine::LinkToState(Presentations::Presentation& presentation)
{
    const std::string name = TypeNames::ShortName(typeid(presentation));
    if (!ContainsState(name)) throw std::runtime_error("Link is impossible. There is no state " + name);
    StateMachines::UIState& state = GetState(name);
    state.enter += Action::Subscriber::Member<&ShowLinked>(&presentation);
    state.exit += Action::Subscriber::Member<&HideLinked>(&presentation);
    state.screen = &presentation;
}

void BaseUIStateMachine::ChangeScreen(std::string_view screenName)
{
    CloseAllPopups();
    SwitchToState(screenName);
    Announce(currentStateName, noPopupName);
}

void BaseUIStateMachine::ShowPopup(std::string_view popupName)
{
    StateMachines::UIState& popup = GetState(popupName);
    StateMachines::State* previous = popupsStack.empty() ? static_cast<StateMachines::State*>(currentState)
                                                         : popupsStack.back();
    Announce(currentStateName, popup.name);
    popup.OnEnter(previous);
    popupsStack.push_back(&popup);
}

void BaseUIStateMachine::CloseAllPopups()
{
    // Copied first: an exit handler may open or close popups.
    std::vector<StateMachines::UIState*> open;
    open.swap(popupsStack);
    popupsStack.reserve(popupsStackCapacity);
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->OnExit(nullptr);
}

void BaseUIStateMachine::ClosePopup()
{
    if (popupsStack.empty()) {
        Engine::Log::Warn("Cannot close popup");
        return;
    }
    StateMachines::UIState* popped = popupsStack.back();
    popupsStack.pop_back();
    const std::string_view next = popupsStack.empty() ? noPopupName : std::string_view(popupsStack.back()->name);
    Announce(currentStateName, next);
    // Leaving the popup's own state hides it; going back in the screen history would change the screen
    // under it and leave the popup shown.
    popped->OnExit(popupsStack.empty() ? static_cast<StateMachines::State*>(currentState) : popupsStack.back());
}

void BaseUIStateMachine::CloseScreen()
{
    CloseAllPopups();
    if (currentState) currentState->CloseState();
}

void BaseUIStateMachine::BackToPreviousScreen()
{
    CloseScreen();
    Announce(currentStateName, noPopupName);
}

} // namespace Vellox::Controllers
