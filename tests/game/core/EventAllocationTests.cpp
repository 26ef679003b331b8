// Its own executable: it replaces the global allocation functions to count what a call allocates.
#include "game/core/Event.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local int allocations = 0;
// Reached through pointers so the compiler does not pair these with new-expressions it sees.
void* (*volatile acquire)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

void* Allocate(std::size_t size)
{
    if (counting) ++allocations;
    return acquire(size ? size : 1);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using IntEvent = Vellox::Event<int>;

TEST(EventAllocation, CallAllocatesNothing)
{
    struct Receiver {
        int sum = 0;
        void On(int v) { sum += v; }
    };
    Receiver r;
    IntEvent event("Alloc");
    const int key = 0;
    int keyed = 0;
    for (int i = 0; i < 8; ++i) event.Add<&Receiver::On>(&r);
    event += IntEvent::Subscriber::Callable(&key, [&keyed](int v) { keyed += v; });
    event.SubscribeVoid([&keyed] { ++keyed; });
    event.Call(1);  // warm

    allocations = 0;
    counting = true;
    for (int i = 0; i < 100; ++i) event.Call(1);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(r.sum, 8 * 101);
}

} // namespace
