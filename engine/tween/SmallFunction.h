#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// Declared without a body: only the R(Args...) form below can be used.
template <class Signature, std::size_t Capacity = 48> class SmallFunction;

/// A move-only callable kept entirely in an inline buffer: storing one never allocates.
/// A callable larger than `Capacity` bytes is rejected at compile time (capture a pointer
/// to bigger state instead). An empty function pointer or std::function makes it empty.
template <class R, class... Args, std::size_t Capacity> class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        SmallFunction(F&& f)
    {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "callable too large for SmallFunction: capture less or capture a pointer");
        static_assert(alignof(Fn) <= kAlign, "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must be nothrow movable");
        // A function passed by reference is never null; only pointers and std::function can be empty.
        if constexpr (IsNullable<Fn>::value && !std::is_function_v<std::remove_reference_t<F>>) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
        ops_ = &OpsFor<Fn>::table;
    }

    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    /// Calls the stored callable; the function must not be empty.
    R operator()(Args... args) const
    {
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    /// Destroys the stored callable (and what it captured).
    void Reset() noexcept
    {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class T> struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T>> {
    };
    template <class S> struct IsNullable<std::function<S>> : std::true_type {
    };

    template <class Fn> struct OpsFor {
        static R Invoke(void* p, Args&&... a) { return std::invoke(*static_cast<Fn*>(p), std::forward<Args>(a)...); }
        static void Move(void* to, void* from) noexcept
        {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        }
        static void Destroy(void* p) noexcept { static_cast<Fn*>(p)->~Fn(); }
        static constexpr Ops table{&Invoke, &Move, &Destroy};
    };

    void MoveFrom(SmallFunction& other) noexcept
    {
        if (other.ops_) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    // The table first: testing for emptiness reads the function's first bytes, and the captures
    // follow in the same cache line. Pointer alignment keeps it free of padding where pointers are
    // 8 bytes; where they are 4 (the browser), captured doubles and std::functions still need 8.
    static constexpr std::size_t kAlign = alignof(void*) > alignof(double) ? alignof(void*) : alignof(double);
    const Ops* ops_ = nullptr;
    alignas(kAlign) unsigned char storage_[Capacity];
};

} // namespace Engine
