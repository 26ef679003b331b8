/*
 * Runs the interface as a current screen with a stack of popups above it, and decides whether a
 * requested page opens now or waits. ChangeScreen and ShowPopup go straight to SwitchScreen or
 * OpenPopup unless a held page is open or an earlier request is due; then they queue. Update
 * serves that queue, at most one page per call. Presentations take part through LinkToState, which
 * ties a state's enter and exit to showing and hiding the page. Listeners hear of screen and popup
 * changes through Announce.
 */
#include "game/interface/BaseUIStateMachine.h"

#include "engine/platform/Log.h"
#include "game/core/TypeNames.h"
#include "game/presentation/Presentation.h"

#include <algorithm>
#include <stdexcept>

namespace Vellox::Controllers {

namespace {

// More waiting pages than this means something asks every frame: the oldest requests win.
constexpr std::size_t waitingCapacity = 6;

} // namespace

void BaseUIStateMachine::ShowLinked(Link* link) { link->presentation->Show(); }

void BaseUIStateMachine::LeaveLinked(Link* link)
{
    // A page left for another page is hidden at once: its hide phase would draw it under the next.
    if (link->machine->replacing_)
        link->presentation->InstantHide();
    else
        link->presentation->Hide();
}

BaseUIStateMachine::BaseUIStateMachine(std::string className, std::vector<std::string> screens,
                                       std::vector<std::string> popups,
                                       std::vector<std::unique_ptr<StateMachines::UIState>> ownStates)
    : StateMachine(std::move(className), {}), screenNames(std::move(screens)), popupNames(std::move(popups))
{
    popupsStack.reserve(popupsStackCapacity);
    closingPopups_.reserve(popupsStackCapacity);
    for (const auto* names : {&screenNames, &popupNames})
        for (const std::string& name : *names) {
            // A name listed as both screen and popup gets a single state.
            if (ContainsState(name)) continue;
            auto state = std::make_unique<StateMachines::UIState>();
            state->machine(this);
            RegisterStateByName(name, std::move(state));
        }
    // These come after the plain states so that they take over the names already registered.
    for (auto& state : ownStates) {
        state->machine(this);
        OverrideState(std::move(state));
    }
}

// The key is the short name of the object's dynamic type. The state is owned by overrides_ while
// the map holds a bare pointer. Links stay with the state they were made on, so an override must
// come before LinkToState for the same page.
void BaseUIStateMachine::OverrideState(std::unique_ptr<StateMachines::UIState> state)
{
    const std::string name = TypeNames::ShortName(typeid(*state));
    state->name = name;
    StateMachines::UIState* raw = state.get();
    overrides_.push_back(std::move(state));
    if (const auto found = states.find(name); found != states.end())
        found->second = raw;
    else
        states.emplace(name, raw);
}

void BaseUIStateMachine::LinkToState(Presentations::Presentation& presentation)
{
    const std::string name = TypeNames::ShortName(typeid(presentation));
    if (!ContainsState(name)) throw std::runtime_error("Link is impossible. There is no state " + name);
    StateMachines::UIState& state = GetState(name);
    // Each link has its own allocation because the subscribers keep its address, which must not
    // move when links_ grows.
    links_.push_back(std::make_unique<Link>(Link{this, &presentation}));
    state.enter += Action::Subscriber::Member<&BaseUIStateMachine::ShowLinked>(links_.back().get());
    state.exit += Action::Subscriber::Member<&BaseUIStateMachine::LeaveLinked>(links_.back().get());
    state.screen = &presentation;
}

void BaseUIStateMachine::HoldUntilAnswered(std::string_view stateName)
{
    if (std::find(held_.begin(), held_.end(), stateName) == held_.end()) held_.emplace_back(stateName);
}

// Looks through popups from the bottom up, then at the current screen. A page counts only while
// its linked presentation is created, so a state without one never holds the screen.
StateMachines::UIState* BaseUIStateMachine::HeldPage() const
{
    for (StateMachines::UIState* popup : popupsStack)
        if (popup->screen && popup->screen->IsCreated() && std::find(held_.begin(), held_.end(), popup->name) != held_.end())
            return popup;
    if (currentState && currentState->screen && currentState->screen->IsCreated() &&
        std::find(held_.begin(), held_.end(), currentState->name) != held_.end())
        return currentState;
    return nullptr;
}

std::vector<std::string> BaseUIStateMachine::WaitingPages() const
{
    std::vector<std::string> names;
    for (const Request& request : waiting_) names.push_back(request.name);
    return names;
}

bool BaseUIStateMachine::MustWait() const
{
    // Pages asked for earlier go first; one asked for a later frame does not hold the game's own.
    const bool earlierDue = std::any_of(waiting_.begin(), waiting_.end(),
                                        [this](const Request& request) { return request.notBeforeFrame <= frame_; });
    return earlierDue || HeldPage() != nullptr;
}

bool BaseUIStateMachine::IsOpen(std::string_view name) const
{
    if (currentState && currentState->name == name) return true;
    for (const StateMachines::UIState* popup : popupsStack)
        if (popup->name == name && popup->screen && popup->screen->IsCreated()) return true;
    return false;
}

// A repeated request keeps the place and the frame of the first one, whatever delay the second
// asks for.
void BaseUIStateMachine::Enqueue(std::string_view name, bool popup, int delayFrames)
{
    // One request per page: a page asked for twice opens once.
    for (const Request& request : waiting_)
        if (request.name == name) return;
    if (waiting_.size() >= waitingCapacity) {
        Engine::Log::Warn("Too many pages wait for the screen; {} is dropped", name);
        return;
    }
    Engine::Log::Debug("{} waits for the screen", name);
    waiting_.push_back(Request{std::string(name), popup, frame_ + delayFrames});
}

// Called as a page opens, so a request still waiting for it does not open it a second time.
void BaseUIStateMachine::Served(std::string_view name)
{
    std::erase_if(waiting_, [name](const Request& request) { return request.name == name; });
}

// Only the front request is looked at, so a page that may not open yet also keeps back those
// behind it. A popup requested between updates at frame 10 is stored for frame 11 and can open in
// the next call, since the counter goes up first.
void BaseUIStateMachine::Update()
{
    ++frame_;
    StateMachine::Update();
    if (waiting_.empty() || HeldPage() || waiting_.front().notBeforeFrame > frame_) return;
    // Copied because the erase below destroys the queued entry, and opening the page may change
    // the queue again.
    const Request next = waiting_.front();
    waiting_.erase(waiting_.begin());
    // A page asked for while it was open already was answered by that opening.
    if (next.popup && IsOpen(next.name)) return;
    if (next.popup)
        OpenPopup(next.name);
    else
        SwitchScreen(next.name);
}

// Goes through the queue even when the screen is free, so the popup never opens inside the
// caller's own call.
void BaseUIStateMachine::RequestPopup(std::string_view popupName)
{
    if (IsOpen(popupName)) return;
    Enqueue(popupName, true, 1);
}

void BaseUIStateMachine::ChangeScreen(std::string_view screenName)
{
    if (MustWait()) {
        Enqueue(screenName, false, 0);
        return;
    }
    SwitchScreen(screenName);
}

void BaseUIStateMachine::ShowPopup(std::string_view popupName)
{
    if (MustWait()) {
        // A popup that is open already needs no second turn.
        if (!IsOpen(popupName)) Enqueue(popupName, true, 0);
        return;
    }
    OpenPopup(popupName);
}

void BaseUIStateMachine::SwitchScreen(std::string_view screenName)
{
    Served(screenName);
    // While this is set LeaveLinked hides pages instantly. It must be cleared on a throw too, or
    // later ordinary closes would skip their hide phase.
    replacing_ = true;
    try {
        CloseAllPopups();
        SwitchToState(screenName);
    } catch (...) {
        replacing_ = false;
        throw;
    }
    replacing_ = false;
    Announce(currentStateName, noPopupName);
}

// Passes the MustWait check, so even a held page does not delay the screen. Waiting popups keep
// their order.
void BaseUIStateMachine::FollowFlow(std::string_view screenName)
{
    std::erase_if(waiting_, [](const Request& request) {
        if (!request.popup) Engine::Log::Info("{} is not opened: the game moved on", request.name);
        return !request.popup;
    });
    SwitchScreen(screenName);
}

// The state entered is told what lies beneath it: the top popup, or the current screen when the
// stack is empty. The popup joins the stack only after OnEnter, so enter handlers still see the
// stack without it.
void BaseUIStateMachine::OpenPopup(std::string_view popupName)
{
    Served(popupName);
    StateMachines::UIState& popup = GetState(popupName);
    StateMachines::State* previous =
        popupsStack.empty() ? static_cast<StateMachines::State*>(currentState) : popupsStack.back();
    Announce(currentStateName, popup.name);
    popup.OnEnter(previous);
    popupsStack.push_back(&popup);
}

void BaseUIStateMachine::CloseAllPopups()
{
    // Taken first: an exit handler may open or close popups. The two lists trade their room, so a
    // screen change asks for no memory once both have grown.
    std::vector<StateMachines::UIState*> open = std::move(closingPopups_);
    open.clear();
    open.swap(popupsStack);
    if (popupsStack.capacity() < popupsStackCapacity) popupsStack.reserve(popupsStackCapacity);
    // Exits run from the top down with the stack already empty. A popup opened by a handler lands
    // on the fresh stack and survives this loop.
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->OnExit(nullptr);
    open.clear();
    closingPopups_ = std::move(open);
}

void BaseUIStateMachine::ClosePopup()
{
    if (popupsStack.empty()) {
        Engine::Log::Warn("Cannot close popup");
        return;
    }
    // Off the stack before the announcement, so listeners see what remains: with A below B,
    // closing B announces A, and closing A then announces "null".
    StateMachines::UIState* popped = popupsStack.back();
    popupsStack.pop_back();
    const std::string_view next = popupsStack.empty() ? noPopupName : std::string_view(popupsStack.back()->name);
    Announce(currentStateName, next);
    // Leaving the popup's own state hides it; going back in the screen history would change the screen
    // under it and leave the popup shown.
    popped->OnExit(popupsStack.empty() ? static_cast<StateMachines::State*>(currentState) : popupsStack.back());
}

// Popups go first, so none is left above a screen that is closing. They use the normal hide unless
// a screen switch is under way.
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
