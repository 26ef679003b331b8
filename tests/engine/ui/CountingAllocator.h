#pragma once
// Replaces the global operator new to count allocations; include it in one source file per test binary.
#include <atomic>
#include <cstdlib>
#include <new>

namespace UiTest {
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocations{0};

/// The number of heap allocations `work` made.
template <class F> long CountAllocations(F&& work)
{
    g_allocations = 0;
    g_counting = true;
    work();
    g_counting = false;
    return g_allocations.load();
}
} // namespace UiTest

// Not inlined, so the compiler pairs callers' new and delete rather than malloc and free.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (UiTest::g_counting.load(std::memory_order_relaxed)) UiTest::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
