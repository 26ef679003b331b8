#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Vellox {

// A handler bound to a receiver. Two subscribers are equal when they call the same handler on the
// same receiver, so a part unsubscribes by building a new subscriber for the pair.
//
// Member<&Class::Method>(receiver): a member function; free functions by pointer; any other callable
// under an explicit receiver key (all callables under one key compare equal; Key(key) builds the
// subscriber that removes one of them).
template <class... Args> class Subscriber {
public:
    template <auto Method, class Receiver> static Subscriber Member(Receiver* receiver)
    {
        static_assert(std::is_invocable_v<decltype(Method), Receiver*, Args...>,
                      "the member function does not take the event's arguments");
        Subscriber s;
        s.receiver_ = const_cast<void*>(static_cast<const void*>(receiver));
        s.handler_ = &Tag<Method>::id;
        s.invoke_ = [](void* r, const void*, Function, Args... args) {
            std::invoke(Method, static_cast<Receiver*>(r), std::forward<Args>(args)...);
        };
        return s;
    }

    using Function = void (*)(Args...);

    static Subscriber Free(Function function)
    {
        Subscriber s;
        s.handler_ = &freeTag;
        s.function_ = function;
        s.invoke_ = [](void*, const void*, Function f, Args... args) { f(std::forward<Args>(args)...); };
        return s;
    }

    template <class F> static Subscriber Callable(const void* key, F&& f)
    {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, Args...>, "the callable does not take the event's arguments");
        Subscriber s = Key(key);
        // Kept on the heap and shared, so removing the subscriber while it runs frees nothing under it.
        s.callable_ = std::make_shared<Fn>(std::forward<F>(f));
        s.invoke_ = [](void*, const void* c, Function, Args... args) {
            (*const_cast<Fn*>(static_cast<const Fn*>(c)))(std::forward<Args>(args)...);
        };
        return s;
    }

    // The identity of every callable subscribed under `key`; calling it does nothing.
    static Subscriber Key(const void* key)
    {
        Subscriber s;
        s.receiver_ = const_cast<void*>(key);
        s.handler_ = &keyTag;
        s.invoke_ = [](void*, const void*, Function, Args...) {};
        return s;
    }

    void operator()(Args... args) const
    {
        if (callable_) {
            const std::shared_ptr<const void> hold = callable_;
            invoke_(receiver_, hold.get(), function_, std::forward<Args>(args)...);
        } else {
            invoke_(receiver_, nullptr, function_, std::forward<Args>(args)...);
        }
    }

    const void* Receiver() const { return receiver_; }

    friend bool operator==(const Subscriber& a, const Subscriber& b)
    {
        return a.receiver_ == b.receiver_ && a.handler_ == b.handler_ && a.function_ == b.function_;
    }

private:
    template <auto Method> struct Tag {
        static constexpr char id = 0;
    };
    static constexpr char freeTag = 0;
    static constexpr char keyTag = 0;

    using Invoker = void (*)(void* receiver, const void* callable, Function function, Args... args);

    void* receiver_ = nullptr;
    const void* handler_ = nullptr;
    Function function_ = nullptr;
    Invoker invoke_ = nullptr;
    std::shared_ptr<const void> callable_;
};

} // namespace Vellox
