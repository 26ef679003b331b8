/*
 * A shared atomic counter goes up by one for each allocation made through the operators below, so
 * a caller can compare Count() before and after a stretch of code. Plain, array and nothrow forms
 * of new lead to two helpers, one on malloc and one on aligned_alloc. The matching deletes all end
 * in std::free, which accepts memory from both.
 */
#pragma once
// Replaces the global allocation functions with counting ones. Include it in exactly one source
// file of an executable (replacement functions may not be inline).
#include <atomic>
#include <cstdlib>
#include <new>

namespace CountingAllocator {
inline std::atomic<long> allocations{0};
inline long Count() { return allocations.load(std::memory_order_relaxed); }

inline void* Allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32
    // become 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace CountingAllocator

void* operator new(std::size_t size) { return CountingAllocator::Allocate(size); }
void* operator new[](std::size_t size) { return CountingAllocator::Allocate(size); }
// Failure comes back as null instead of an exception; the attempt is counted either way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountingAllocator::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a) { return CountingAllocator::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountingAllocator::AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
