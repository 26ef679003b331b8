#pragma once
#include "engine/platform/Log.h"
#include "game/core/Errors.h"
#include "game/core/State.h"

#include <array>
#include <concepts>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Vellox::StateMachines {

// One state class a machine (or its host) declares: made once per machine, handed the host if it
// takes one (a SetHost(Host&) operation).
template <class T> struct StateType {
    std::type_index type;
    bool isAbstract;
    std::unique_ptr<T> (*create)(void* host);
};

template <class T> using StateTypes = std::vector<StateType<T>>;

// The declared state classes, in declaration order; abstract ones are listed and never made.
template <class T, class Host, class... S> StateTypes<T> DeclareStates()
{
    static_assert((std::is_base_of_v<T, S> && ...), "every state must derive from the machine's state base");
    // Names are made now, not at a state's first change in the middle of a race.
    (static_cast<void>(StateName<S>()), ...);
    return {StateType<T>{typeid(S), std::is_abstract_v<S>, [](void* host) -> std::unique_ptr<T> {
                             if constexpr (std::is_abstract_v<S>) {
                                 return nullptr;
                             } else {
                                 auto state = std::make_unique<S>();
                                 if constexpr (!std::is_void_v<Host>) {
                                     if constexpr (requires(S & s, Host & h) { s.SetHost(h); })
                                         if (host) state->SetHost(*static_cast<Host*>(host));
                                 }
                                 return state;
                             }
                         }}...};
}
template <class T, class... S> StateTypes<T> States() { return DeclareStates<T, void, S...>(); }

// Own classes first, then those of the base class: the first of a name wins.
template <class T> StateTypes<T> Concat(StateTypes<T> first, const StateTypes<T>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// A machine over states derived from T, each registered under its short class name. It switches by
// name, keeps the last five states left, and runs callbacks bound to a (from, to) pair.
template <class T> class StateMachine : public IStateMachine {
    static_assert(std::is_base_of_v<State, T>);

public:
    static constexpr int storedHystorySize = 5;
    static constexpr int defStateCount = 20;

    // Makes every declared state; no state is current yet.
    StateMachine(std::string className, const StateTypes<T>& declared) : className_(std::move(className))
    {
        stateHistory.reserve(storedHystorySize + 1);
        GatherStates(declared, nullptr);
    }
    ~StateMachine() override = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const std::string& ClassName() const { return className_; }
    // Machines that switch many times a second (one per racer) log their changes at debug level.
    void SetDebugTransitions(bool debug) { debugTransitions_ = debug; }

    using IStateMachine::ChangeState;
    using IStateMachine::Init;

    // --- IStateMachine
    void Init(std::string_view initialState) override
    {
        const auto found = states.find(initialState);
        if (found == states.end())
            throw std::runtime_error("Machine [" + className_ + "] dont have state [" + std::string(initialState) + "]");
        currentState = found->second;
        currentStateName = found->first;
        currentState->OnEnter(nullptr);
        stateHistory.clear();
        stateHistory.push_back(currentState);
    }
    void ChangeState(std::string_view state) override { SwitchToState(state); }
    void BackToPreviousState() override { ChangeToPrevState(true); }

    virtual void ChangeToPrevState(bool safe)
    {
        T* previous = nullptr;
        if (!stateHistory.empty()) {
            previous = stateHistory.back();
            stateHistory.pop_back();
        }
        // The entry recorded by a first switch holds no state: nothing to go back to.
        if (!previous) {
            if (!safe) throw std::runtime_error("There is no previous states to go");
            return;
        }
        SwitchToState(previous->name, false);
    }

    virtual void SwitchToState(std::string_view nextStateName) { SwitchToState(nextStateName, SwitchType::Regular, true); }
    virtual void SwitchToState(std::string_view nextStateName, bool storeHistory)
    {
        SwitchToState(nextStateName, SwitchType::Regular, storeHistory);
    }
    virtual void SwitchToState(std::string_view nextStateName, SwitchType switchType, bool storeHistory)
    {
        if (storeHistory) {
            stateHistory.push_back(currentState);
            if (stateHistory.size() == static_cast<std::size_t>(storedHystorySize + 1))
                stateHistory.erase(stateHistory.begin());
        }
        const auto found = states.find(nextStateName);
        if (found == states.end())
            throw std::runtime_error("Machine [" + className_ + "] dont have state [" + std::string(nextStateName) +
                                     "\\n\n             Transition called from [" +
                                     (currentState ? TypeNames::ShortName(typeid(*currentState)) : std::string()) + "] \\n");
        T* target = found->second;
        if (target == currentState) return;
        T* previous = currentState;
        if (debugTransitions_)
            Engine::Log::Debug("{}: {} -> {}", className_, currentStateName.empty() ? "none" : currentStateName,
                               found->first);
        else
            Engine::Log::Info("{}: {} -> {}", className_, currentStateName.empty() ? "none" : currentStateName,
                              found->first);
        if (HasFlag(switchType, SwitchType::FirePrevExitEvent) && previous) previous->OnExit(target);
        const auto callbacks = transitionCallbacks.find(TransitionView(currentStateName, found->first));
        if (callbacks != transitionCallbacks.end()) callbacks->second.Invoke();
        currentState = target;
        currentStateName = found->first;
        if (HasFlag(switchType, SwitchType::FireNextEnterEvent)) target->OnEnter(previous);
    }

    virtual void Update()
    {
        if (currentState) currentState->Update();
    }
    virtual void LateUpdate()
    {
        if (currentState) currentState->LateUpdate();
    }
    virtual void FixedUpdate()
    {
        if (currentState) currentState->FixedUpdate();
    }

    // --- registration
    // Keeps the first state of a name: a later one of the same name is dropped.
    void RegisterState(std::unique_ptr<T> state)
    {
        const std::string stateName = TypeNames::ShortName(typeid(*state));
        if (states.contains(stateName)) return;
        Adopt(stateName, std::move(state));
    }
    void RegisterStateByName(const std::string& stateName, std::unique_ptr<T> state)
    {
        if (states.contains(stateName)) throw DuplicateKeyError(DuplicateKeyMessage(stateName));
        state->name = stateName;
        Adopt(stateName, std::move(state));
    }

    // --- queries
    T* CurrentState() const { return currentState; }
    std::string_view CurrentStateName() const { return currentStateName; }
    const std::vector<T*>& StateHistory() const { return stateHistory; }

    // Asked every frame by many entities; a state keeps its class for the machine's life, so an answer for one
    // state and one class is remembered.
    template <class TState> bool IsState() const
    {
        const void* key = &kIsStateKey<TState>;
        for (const IsStateAnswer& a : isStateAnswers_)
            if (a.key == key && a.state == currentState) return a.yes;
        const bool yes = dynamic_cast<const TState*>(currentState) != nullptr;
        isStateAnswers_[nextIsStateAnswer_] = {key, currentState, yes};
        nextIsStateAnswer_ = (nextIsStateAnswer_ + 1) % kIsStateAnswers;
        return yes;
    }
    // Whether the current state's exact class is one of `types`.
    bool IsState(std::initializer_list<std::type_index> types) const
    {
        if (!currentState) return false;
        const std::type_index exact = typeid(*currentState);
        for (const auto& type : types)
            if (type == exact) return true;
        return false;
    }

    T& GetState(std::string_view stateName) const
    {
        const auto found = states.find(stateName);
        if (found == states.end()) throw KeyNotFoundError(MissingKeyMessage(std::string(stateName)));
        return *found->second;
    }
    T& GetState(std::type_index type) const { return GetState(TypeNames::ShortName(type)); }
    // The state under TState's name as a TState, or nullptr when it is of another class.
    template <class TState> TState* GetState() const { return dynamic_cast<TState*>(&GetState(StateName<TState>())); }

    bool ContainsState(std::string_view stateName) const { return states.find(stateName) != states.end(); }
    bool ContainsState(std::type_index type) const { return ContainsState(TypeNames::ShortName(type)); }
    template <class TState> bool ContainsState() const { return ContainsState(StateName<TState>()); }

    // The state classes this machine declares (its own and its bases', then its host's), in order.
    const std::vector<std::type_index>& GetNestedStates() const { return nestedStates_; }

    // --- transition callbacks, between the exit of T1 and the enter of T2
    template <class T1, class T2> void TransitionSubscribe(Action::Subscriber action)
    {
        auto [it, added] = transitionCallbacks.try_emplace(TransitionKey(StateName<T1>(), StateName<T2>()));
        (void)added;
        it->second += std::move(action);
    }
    template <class T1, class T2> void TransitionUnsubscribe(const Action::Subscriber& action)
    {
        const auto found = transitionCallbacks.find(TransitionView(StateName<T1>(), StateName<T2>()));
        if (found != transitionCallbacks.end()) found->second -= action;
    }

protected:
    struct HostTag {};
    // A machine built for a host: its states, then the host's, receive the host.
    StateMachine(HostTag, std::string className, const StateTypes<T>& declared, void* host)
        : className_(std::move(className))
    {
        stateHistory.reserve(storedHystorySize + 1);
        GatherStates(declared, host);
    }

    void GatherStates(const StateTypes<T>& declared, void* host)
    {
        for (const auto& type : declared) {
            nestedStates_.push_back(type.type);
            if (type.isAbstract) continue;
            std::unique_ptr<T> state = type.create(host);
            state->machine(this);
            RegisterState(std::move(state));
        }
    }

    using TransitionKey = std::pair<std::string, std::string>;
    using TransitionView = std::pair<std::string_view, std::string_view>;
    struct TransitionLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            return TransitionView(a.first, a.second) < TransitionView(b.first, b.second);
        }
    };

    std::string_view currentStateName;
    T* currentState = nullptr;
    std::map<std::string, T*, std::less<>> states;
    std::vector<T*> stateHistory;
    std::map<TransitionKey, Action, TransitionLess> transitionCallbacks;

private:
    void Adopt(const std::string& stateName, std::unique_ptr<T> state)
    {
        T* raw = state.get();
        owned_.push_back(std::move(state));
        states.emplace(stateName, raw);
    }

    template <class TState> static constexpr char kIsStateKey = 0;
    struct IsStateAnswer {
        const void* key = nullptr;
        const T* state = nullptr;
        bool yes = false;
    };
    static constexpr std::size_t kIsStateAnswers = 8;
    mutable std::array<IsStateAnswer, kIsStateAnswers> isStateAnswers_{};
    mutable std::size_t nextIsStateAnswer_ = 0;

    std::string className_;
    bool debugTransitions_ = false;
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<std::type_index> nestedStates_;
};

// A machine built for a host scene entity: the machine's declared states, then the host's, each
// handed the host.
template <class T, class Host> class HostedStateMachine : public StateMachine<T> {
public:
    HostedStateMachine(Host& host, std::string className, const StateTypes<T>& machineStates,
                       const StateTypes<T>& hostStates)
        : StateMachine<T>(typename StateMachine<T>::HostTag{}, std::move(className), Concat(machineStates, hostStates),
                          static_cast<void*>(&host)),
          host_(&host)
    {
    }

    Host& GetHost() const { return *host_; }

private:
    Host* host_;
};

template <class T, class Host, class... S> StateTypes<T> HostedStates() { return DeclareStates<T, Host, S...>(); }

} // namespace Vellox::StateMachines
