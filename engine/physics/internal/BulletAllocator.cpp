/*
 * Serves Bullet's memory requests from free lists, one per power-of-two block size, all guarded by
 * one mutex. Free reads the header in front of a block to find its list, and Allocate takes from
 * that list before asking ::operator new. Requests above the largest class bypass the lists.
 */
#include "engine/physics/internal/BulletAllocator.h"

#include "engine/physics/PhysicsMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace Engine::PhysicsInternal {

namespace {

// Every block starts with a header naming its size class; the caller's memory follows it.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClassCount = 8; // 64 bytes .. 8 KiB
constexpr std::size_t kSmallest = 64;
// One past the last list index, so a header can't confuse a large block with a pooled one.
constexpr std::uintptr_t kLarge = kClassCount;

// Overlays the caller's part of a freed block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

// Plain globals without destructors: Bullet objects freed during exit still find them.
constinit FreeBlock* freeLists[kClassCount] = {};
constinit std::mutex lock;
// Requests served without ::operator new, so allocation counters can still see them.
constinit std::atomic<std::uint64_t> reuses{0};

std::size_t ClassSize(std::size_t sizeClass) { return kSmallest << sizeClass; }

void* Allocate(std::size_t size)
{
    // Picks the smallest class that fits: 100 bytes goes to class 1, which holds 128.
    std::size_t sizeClass = 0;
    while (sizeClass < kClassCount && ClassSize(sizeClass) < size) ++sizeClass;
    if (sizeClass == kClassCount) {
        auto* raw = static_cast<unsigned char*>(::operator new(size + kHeader));
        *reinterpret_cast<std::uintptr_t*>(raw) = kLarge;
        return raw + kHeader;
    }
    {
        std::lock_guard guard(lock);
        if (FreeBlock* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = block->next;
            reuses.fetch_add(1, std::memory_order_relaxed);
            // The header still holds the right class, because the link was written after it and
            // not over it.
            return block;
        }
    }
    auto* raw = static_cast<unsigned char*>(::operator new(ClassSize(sizeClass) + kHeader));
    *reinterpret_cast<std::uintptr_t*>(raw) = sizeClass;
    return raw + kHeader;
}

void Free(void* memory)
{
    if (!memory) return;
    unsigned char* raw = static_cast<unsigned char*>(memory) - kHeader;
    const std::uintptr_t sizeClass = *reinterpret_cast<std::uintptr_t*>(raw);
    if (sizeClass == kLarge) {
        ::operator delete(raw);
        return;
    }
    // Pooled blocks go back to their list rather than to ::operator delete, ready for the next
    // request of that class.
    std::lock_guard guard(lock);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = freeLists[sizeClass];
    freeLists[sizeClass] = block;
}

} // namespace

void InstallBulletAllocator()
{
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(Allocate, Free); });
}

} // namespace Engine::PhysicsInternal

std::uint64_t Engine::PhysicsPoolReuses() { return PhysicsInternal::reuses.load(std::memory_order_relaxed); }
