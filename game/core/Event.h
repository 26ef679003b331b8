#pragma once
#include "game/core/Delegate.h"

#include <functional>
#include <memory>
#include <string>

namespace Vellox {

// What every bus event offers whatever its arguments: its name and argument-free subscription.
class IEvent {
public:
    virtual ~IEvent() = default;
    // Appends a handler that ignores the event's arguments; it cannot be removed.
    virtual void SubscribeVoid(std::function<void()> action) = 0;
    virtual const std::string& Name() const = 0;
};

// A named bus event with zero to three typed arguments.
template <class... Args> class Event : public IEvent, public Delegate<Args...> {
    static_assert(sizeof...(Args) <= 3, "bus events take at most three arguments");

public:
    using Subscriber = Vellox::Subscriber<Args...>;

    explicit Event(std::string eventName) : name(std::move(eventName)) {}

    const std::string& Name() const override { return name; }

    void SubscribeVoid(std::function<void()> action) override
    {
        // The key is the handler's own storage, which no other code can name.
        auto handler = std::make_shared<std::function<void()>>(std::move(action));
        const void* key = handler.get();
        Delegate<Args...>::operator+=(Subscriber::Callable(key, [handler](Args...) { (*handler)(); }));
    }

    virtual void Call(Args... args)
    {
        SaveLogs(args...);
        PrintLogs(args...);
        this->Invoke(args...);
    }

    Event& operator+=(Subscriber subscriber)
    {
        DoubleSubscriptionCheck(subscriber);
        Delegate<Args...>::operator+=(std::move(subscriber));
        return *this;
    }
    Event& operator-=(const Subscriber& subscriber)
    {
        Delegate<Args...>::operator-=(subscriber);
        return *this;
    }
    template <auto Method, class Receiver> Event& Add(Receiver* receiver)
    {
        return *this += Subscriber::template Member<Method>(receiver);
    }
    template <auto Method, class Receiver> Event& Remove(Receiver* receiver)
    {
        return *this -= Subscriber::template Member<Method>(receiver);
    }

    // Diagnostics hooks run at the start of every call; silent in this game.
    virtual void PrintLogs(Args...) {}
    virtual void SaveLogs(Args...) {}
    virtual void DoubleSubscriptionCheck(const Subscriber&) {}

private:
    std::string name;
};

} // namespace Vellox
