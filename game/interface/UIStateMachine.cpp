/*
 * Turns changes of the global game state into changes of interface screen. The constructor gives
 * the base machine its state names and the states built here, then binds the handlers to the
 * global states' events by parsing the handlers' own names. From then on an enter event reaches
 * its handler, which passes a screen name to FollowFlow; the exit and update handlers are empty.
 * The bound handlers hold this machine's address and it keeps a pointer to the global one, so both
 * must stay in place while events fire.
 */
#include "game/interface/UIStateMachine.h"

#include "engine/platform/Log.h"
#include "game/flow/GameStateMachine.h"

#include <cctype>
#include <stdexcept>

namespace Vellox::Application::Controllers {

namespace {

constexpr std::string_view globalStatePrefix = "GlobalState";

// The list is filled by push_back because unique_ptr cannot be copied out of an initializer list.
// Finish alone needs the global machine, for its CloseState.
std::vector<std::unique_ptr<StateMachines::UIState>> OwnStates(GameStateMachine& global)
{
    std::vector<std::unique_ptr<StateMachines::UIState>> own;
    own.push_back(std::make_unique<UIStateMachine::DressRoom>());
    auto finish = std::make_unique<UIStateMachine::Finish>();
    finish->global = &global;
    own.push_back(std::move(finish));
    own.push_back(std::make_unique<UIStateMachine::NewSkin>());
    return own;
}

// The cast is needed because the character functions are undefined for negative char values.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// "CountdownEnter" → "Countdown Enter"; "UIStateEnter" → "UI State Enter".
std::string SeparateWords(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && IsUpper(c)) {
            const bool afterLower = IsLower(text[i - 1]);
            const bool beginsWord = IsUpper(text[i - 1]) && i + 1 < text.size() && IsLower(text[i + 1]);
            if (afterLower || beginsWord) out.push_back(' ');
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

// Only the global state is changed here; the menu screen is left to GlobalStateMenuEnter. Without
// a global machine closing does nothing.
void UIStateMachine::Finish::CloseState()
{
    if (global) global->ChangeState<GameStateMachine::Menu>();
}

UIStateMachine::UIStateMachine(GameStateMachine& global, LevelSucceeded levelSucceeded)
    : BaseUIStateMachine(
          "UIStateMachine",
          {"Preloader", "Menu", "Tutorial", "Countdown", "Game", "Complete", "Lose", "NewSkin", "DressRoom", "Screen"},
          {"Rate", "SettingsPopup", "AlertPopup", "Popup"}, OwnStates(global)),
      global_(&global), levelSucceeded_(levelSucceeded)
{
    using S = Action::Subscriber;
// The macro makes the name and the member pointer from one token, so they cannot disagree. Binding
// reads global_, which the initializer list has already set; a name without a matching global
// state throws out of the constructor.
#define ES_BIND(handler) BindGlobalStateHandler(#handler, S::Member<&UIStateMachine::handler>(this))
    ES_BIND(GlobalStateMenuEnter);
    ES_BIND(GlobalStateMenuExit);
    ES_BIND(GlobalStateMenuUpdate);
    ES_BIND(GlobalStateTutorialEnter);
    ES_BIND(GlobalStateTutorialExit);
    ES_BIND(GlobalStateTutorialUpdate);
    ES_BIND(GlobalStateCountdownEnter);
    ES_BIND(GlobalStateCountdownExit);
    ES_BIND(GlobalStateCountdownUpdate);
    ES_BIND(GlobalStateGameEnter);
    ES_BIND(GlobalStateGameExit);
    ES_BIND(GlobalStateGameUpdate);
    ES_BIND(GlobalStateFinishEnter);
    ES_BIND(GlobalStateFinishExit);
    ES_BIND(GlobalStateFinishUpdate);
#undef ES_BIND
    // Answered or timed out before anything else may take the screen.
    for (const char* held : {"Rate", "NewSkin", "AlertPopup"})
        if (ContainsState(held)) HoldUntilAnswered(held);
}

std::pair<std::string, std::string> UIStateMachine::ParseGlobalStateHandler(std::string_view className,
                                                                            std::string_view handlerName)
{
    if (!handlerName.starts_with(globalStatePrefix))
        throw std::invalid_argument("Unrecognized prefix in " + std::string(className) + "." + std::string(handlerName));
    const std::string words = SeparateWords(handlerName.substr(globalStatePrefix.size()));
    // The first space ends the state, so a state name must be a single word:
    // "GlobalStateMainMenuEnter" would give "Main" and "menu enter". With no space the whole text
    // is the state and the event is empty.
    const std::size_t space = words.find(' ');
    std::string state = words.substr(0, space);
    std::string event = space == std::string::npos ? std::string() : words.substr(space + 1);
    for (char& c : event) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {std::move(state), std::move(event)};
}

void UIStateMachine::BindGlobalStateHandler(std::string_view handlerName, Action::Subscriber handler)
{
    auto [stateName, eventName] = ParseGlobalStateHandler(ClassName(), handlerName);
    if (!global_->ContainsState(stateName)) throw std::invalid_argument("There is no global state " + stateName);
    StateMachines::GameState& state = global_->GetState(stateName);
    if (eventName == "enter")
        state.enter += std::move(handler);
    else if (eventName == "exit")
        state.exit += std::move(handler);
    else if (eventName == "update")
        state.update += std::move(handler);
    else
        Engine::Log::Warn("Not supported event {}", eventName);
}

// The global state has moved on already: its screen follows at once.
void UIStateMachine::GlobalStateMenuEnter() { FollowFlow("Menu"); }
void UIStateMachine::GlobalStateTutorialEnter() { FollowFlow("Tutorial"); }
void UIStateMachine::GlobalStateCountdownEnter() { FollowFlow("Countdown"); }
void UIStateMachine::GlobalStateGameEnter() { FollowFlow("Game"); }
// The result is asked for at each entry, so it must be settled before the finish state is entered.
// A null function counts as a loss.
void UIStateMachine::GlobalStateFinishEnter() { FollowFlow(levelSucceeded_ && levelSucceeded_() ? "Complete" : "Lose"); }

} // namespace Vellox::Application::Controllers
