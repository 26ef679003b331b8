#pragma once
#include "game/core/Subscriber.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Vellox {

// An ordered list of subscribers run with a cursor that survives changes made by the handlers:
// - a subscriber added while the list runs waits for the next run;
// - a subscriber removed before its turn is skipped, every other one still runs once;
// - a handler that runs the list again restarts the cursor, and the outer run then ends;
// - a handler's exception stops the run and reaches the caller.
// Running walks the list by index and allocates nothing.
template <class... Args> class Delegate {
public:
    using Subscriber = Vellox::Subscriber<Args...>;

    Delegate() = default;
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;

    // Appends, also when an equal subscriber is there already (it then runs twice).
    Delegate& operator+=(Subscriber subscriber)
    {
        subscribers.push_back(std::move(subscriber));
        return *this;
    }

    // Removes the first equal subscriber; nothing happens when there is none.
    Delegate& operator-=(const Subscriber& subscriber)
    {
        const auto found = std::find(subscribers.begin(), subscribers.end(), subscriber);
        if (found == subscribers.end()) return *this;
        const auto i = static_cast<std::int32_t>(found - subscribers.begin());
        // One added during the current run lies beyond the cursor's end and moves nothing.
        if (i < invokeCount) {
            --invokeCount;
            if (invokePointer >= i) --invokePointer;
        }
        subscribers.erase(found);
        return *this;
    }

    template <auto Method, class Receiver> Delegate& Add(Receiver* receiver)
    {
        return *this += Subscriber::template Member<Method>(receiver);
    }
    template <auto Method, class Receiver> Delegate& Remove(Receiver* receiver)
    {
        return *this -= Subscriber::template Member<Method>(receiver);
    }

    void Invoke(Args... args)
    {
        invokePointer = 0;
        invokeCount = static_cast<std::int32_t>(subscribers.size());
        if (invokeCount <= 0) return;
        do {
            subscribers[static_cast<std::size_t>(invokePointer)](args...);
            ++invokePointer;
        } while (invokePointer < invokeCount);
    }

    std::size_t Count() const { return subscribers.size(); }
    bool Contains(const Subscriber& subscriber) const
    {
        return std::find(subscribers.begin(), subscribers.end(), subscriber) != subscribers.end();
    }
    std::int32_t InvokePointer() const { return invokePointer; }
    std::int32_t InvokeCount() const { return invokeCount; }

protected:
    std::vector<Subscriber> subscribers;
    std::int32_t invokePointer = 0;
    std::int32_t invokeCount = 0;
};

// A handler list without arguments (state notifications, transition callbacks).
using Action = Delegate<>;

} // namespace Vellox
