#pragma once
#include "game/core/Delegate.h"
#include "game/core/TypeNames.h"

#include <string>
#include <string_view>

namespace Vellox::StateMachines {

// Which notifications a switch fires.
enum class SwitchType : unsigned { NoEvents = 0, FirePrevExitEvent = 1, FireNextEnterEvent = 2, Regular = 3 };

constexpr bool HasFlag(SwitchType value, SwitchType flag)
{
    return (static_cast<unsigned>(value) & static_cast<unsigned>(flag)) != 0;
}

// A state's name in a machine: its short class name.
template <class TState> const std::string& StateName() { return TypeNames::ShortName<TState>(); }

// What a state sees of its machine.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Init(std::string_view stateName) = 0;
    virtual void ChangeState(std::string_view stateName) = 0;
    virtual void BackToPreviousState() = 0;

    template <class TState> void Init() { Init(StateName<TState>()); }
    template <class TState> void ChangeState() { ChangeState(StateName<TState>()); }
};

// The base of every state: enter, exit and per-frame notifications to which any part adds handlers.
// A state overriding a hook calls the base, so that the handlers still run.
class State {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    // Set only by machines that register states under explicit names; going back switches to it.
    std::string name;

    Action enter;
    Action exit;
    Action update;
    Action lateUpdate;
    Action fixedUpdate;

    IStateMachine* machine() const { return _machine; }
    // The owner can be set once; a second assignment is ignored.
    void machine(IStateMachine* owner)
    {
        if (!_machine) _machine = owner;
    }

    virtual void OnEnter(State* /*previousState*/) { enter.Invoke(); }
    virtual void OnExit(State* /*nextState*/) { exit.Invoke(); }
    virtual void Update() { update.Invoke(); }
    virtual void LateUpdate() { lateUpdate.Invoke(); }
    virtual void FixedUpdate() { fixedUpdate.Invoke(); }

    template <class TState> void GoTo() { _machine->template ChangeState<TState>(); }

private:
    IStateMachine* _machine = nullptr;
};

} // namespace Vellox::StateMachines
