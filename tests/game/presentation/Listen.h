#pragma once
// Test helper: a bus handler that is removed again when the helper goes.
#include "game/core/Event.h"

#include <utility>

template <class... A> class Listen {
public:
    template <class F> Listen(Vellox::Event<A...>& event, F handler) : event_(event)
    {
        event_ += Vellox::Subscriber<A...>::Callable(this, std::move(handler));
    }
    ~Listen() { event_ -= Vellox::Subscriber<A...>::Key(this); }
    Listen(const Listen&) = delete;
    Listen& operator=(const Listen&) = delete;

private:
    Vellox::Event<A...>& event_;
};
