#pragma once
#include "engine/platform/Log.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// Identifies one handler of a HandlerList; unique across all lists of the process, 0 is never issued.
using HandlerHandle = std::uint64_t;

inline HandlerHandle NextHandlerHandle()
{
    static HandlerHandle next = 0;
    return ++next;
}

/// Handlers called in the order they were added. Add returns a handle, Remove takes it back.
///
/// Safe during a call: a handler may remove itself or any other (removed handlers that were not called yet are
/// skipped) and may add new ones (they are first called by the next Invoke). A handler that throws is logged and
/// the others still run. The list itself must outlive a call in progress.
template <class... Args> class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerHandle Add(Handler handler)
    {
        const HandlerHandle handle = NextHandlerHandle();
        entries_.push_back(std::make_unique<Entry>(Entry{handle, std::move(handler)}));
        return handle;
    }

    /// False when the handle is not (or no longer) in the list.
    bool Remove(HandlerHandle handle)
    {
        for (auto& e : entries_) {
            if (e->handle != handle || e->handle == 0) continue;
            e->handle = 0;
            // The function may be running right now: it is destroyed only once no call is in progress.
            if (depth_ == 0) Compact();
            return true;
        }
        return false;
    }

    void Clear()
    {
        for (auto& e : entries_) e->handle = 0;
        if (depth_ == 0) Compact();
    }

    bool Contains(HandlerHandle handle) const
    {
        for (const auto& e : entries_)
            if (handle != 0 && e->handle == handle) return true;
        return false;
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->handle != 0;
        return n;
    }

    void Invoke(Args... args)
    {
        InvokeFor([] { return std::string("An animation handler"); }, args...);
    }

    /// Invoke; a handler that throws is logged as "<describe()> failed: <what>", so the log says what it
    /// was called for. `describe` runs only then.
    template <class Describe> void InvokeFor(const Describe& describe, Args... args)
    {
        const std::size_t count = entries_.size();
        ++depth_;
        struct Depth {
            HandlerList& list;
            ~Depth()
            {
                if (--list.depth_ == 0) list.Compact();
            }
        } depth{*this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();
            if (e->handle == 0) continue;
            try {
                e->function(args...);
            } catch (const std::exception& ex) {
                Log::Error("{} failed: {}", describe(), ex.what());
            } catch (...) {
                Log::Error("{} failed with an exception of unknown type", describe());
            }
        }
    }

private:
    struct Entry {
        HandlerHandle handle;
        Handler function;
    };

    void Compact()
    {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->handle == 0; });
    }

    // Entries live behind pointers so that adding during a call never moves the function being called.
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace Engine
