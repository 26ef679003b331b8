#pragma once
// Counts heap allocations of the whole benchmark process. Include from exactly one .cpp of a
// benchmark executable (it replaces the global operator new).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> count{0};
inline long long Count() { return count.load(std::memory_order_relaxed); }
} // namespace BenchAlloc

// GCC pairs the replaced operators with its built-in new and warns about the free below; the
// pairing here is malloc/free throughout, so the warning does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    BenchAlloc::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
