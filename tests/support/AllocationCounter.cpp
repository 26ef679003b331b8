// Replaces the global allocation functions of the executable that links it (see the header).
#include "tests/support/AllocationCounter.h"

#include "engine/physics/PhysicsMemory.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer brings its own malloc and must keep it, so the C functions are left alone there
// and the operators below do the counting.
#define ES_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested test keeps compilers without __has_feature from having to parse the call. Without the
// sanitizer the macro stays undefined and the C library decides below.
#define ES_COUNT_MALLOC 0
#endif
#endif
#if !defined(ES_COUNT_MALLOC)
#if defined(__GLIBC__)
#define ES_COUNT_MALLOC 1
#else
#define ES_COUNT_MALLOC 0
#endif
#endif

// Weak: executables without the physics module have no pool to ask.
namespace Engine {
[[gnu::weak]] std::uint64_t PhysicsPoolReuses();
}

namespace {
// Allocations can happen before dynamic initialisers run, so the counter is initialised at compile
// time. Relaxed order is enough for a bare total that guards no other data.
constinit std::atomic<long long> requests{0};
inline void Count() { requests.fetch_add(1, std::memory_order_relaxed); }
} // namespace

#if ES_COUNT_MALLOC
// glibc's own allocator under the names it exports for replacements like this one.
extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* p);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {
// Goes straight to glibc, past the malloc below, so that one operator new counts once. Size 0
// becomes 1 because operator new must return a non-null pointer.
void* RawAllocate(std::size_t size) { return __libc_malloc(size ? size : 1); }
void* RawAllocateAligned(std::size_t size, std::size_t alignment) { return __libc_memalign(alignment, size ? size : 1); }
void RawRelease(void* p) { __libc_free(p); }
} // namespace

extern "C" {
void* malloc(std::size_t size) noexcept
{
    Count();
    return __libc_malloc(size);
}
void free(void* p) noexcept { __libc_free(p); }
void* calloc(std::size_t count, std::size_t size) noexcept
{
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept
{
    // In glibc, resizing a block to 0 frees it, so that is not counted as a request.
    if (size) Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    // A power of two shares no bit with the number below it: 16 & 15 is 0 and passes, 24 & 23 is
    // 16 and is refused. A refused call is not counted, and errors are returned with out left
    // untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept
{
    Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept
{
    Count();
    return __libc_pvalloc(size);
}
}
#else
namespace {
void* RawAllocate(std::size_t size) { return std::malloc(size ? size : 1); }
void* RawAllocateAligned(std::size_t size, std::size_t alignment)
{
    // Rounds the size up to a multiple of the alignment, as C11 asked of aligned_alloc: 20 bytes
    // at 16 become 35 / 16 * 16 = 32.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void RawRelease(void* p) { std::free(p); }
} // namespace
#endif

namespace {
// Kept out of line so the optimiser cannot pair callers' new with the delete below.
[[gnu::noinline]] void* Allocate(std::size_t size)
{
    // Counted before the attempt, so a request that fails counts too.
    Count();
    if (void* p = RawAllocate(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    Count();
    if (void* p = RawAllocateAligned(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
// One release serves plain and aligned blocks, since free accepts both. That is why the delete
// forms below can ignore size and alignment.
[[gnu::noinline]] void Release(void* p) noexcept { RawRelease(p); }
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow form reports failure as null; an exception leaving a noexcept function would end
    // the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept
{
    return operator new(size, a, tag);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace TestSupport {

long long AllocationCount()
{
    long long count = requests.load(std::memory_order_relaxed);
    // The weak function's address is null when nothing linked defines it, so it is tested before
    // the call. Nothing here resets the counter: measure a stretch of code by the difference
    // between two readings.
    if (Engine::PhysicsPoolReuses) count += static_cast<long long>(Engine::PhysicsPoolReuses());
    return count;
}

// When false, direct calls to malloc and its relatives go uncounted, while the new operators still
// count.
bool CountsMalloc() { return ES_COUNT_MALLOC != 0; }

} // namespace TestSupport
