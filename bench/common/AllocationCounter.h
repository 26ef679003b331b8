#pragma once
// Counts heap allocations of the whole process, for benchmarks and allocation tests. Include it
// from exactly one .cpp of an executable: it replaces the global allocation functions.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> count{0};
inline long long Count() { return count.load(std::memory_order_relaxed); }

// Kept out of line so the optimiser cannot pair callers' new with the free below.
[[gnu::noinline]] inline void* Allocate(std::size_t size)
{
    count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    count.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
} // namespace BenchAlloc

void* operator new(std::size_t size) { return BenchAlloc::Allocate(size); }
void* operator new[](std::size_t size) { return BenchAlloc::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return BenchAlloc::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a) { return BenchAlloc::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return BenchAlloc::AllocateAligned(size, a); }
void operator delete(void* p) noexcept { BenchAlloc::Release(p); }
void operator delete[](void* p) noexcept { BenchAlloc::Release(p); }
void operator delete(void* p, std::size_t) noexcept { BenchAlloc::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { BenchAlloc::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { BenchAlloc::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { BenchAlloc::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { BenchAlloc::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { BenchAlloc::Release(p); }
