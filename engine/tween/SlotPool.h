#pragma once
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::TweenDetail {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

/// Slots in fixed chunks, so a slot's address never changes while the pool grows; a free
/// list hands out recycled slots first. Each slot carries a generation bumped on release.
template <class Slot> class SlotPool {
public:
    static constexpr std::uint32_t kChunk = 64;

    explicit SlotPool(const char* what) : what_(what) {}

    void Reserve(std::size_t count)
    {
        while (Capacity() < count) AddChunk();
    }

    /// Drops every slot. Slots made afterwards start past every generation handed out so
    /// far, so handles from before stay stale.
    void Clear()
    {
        for (auto& chunk : chunks_)
            for (std::uint32_t i = 0; i < kChunk; ++i) nextGeneration_ = std::max(nextGeneration_, chunk[i].generation + 1);
        if (nextGeneration_ == 0) nextGeneration_ = 1;
        chunks_.clear();
        freeHead_ = kNone;
        inUse_ = 0;
    }

    std::uint32_t Acquire()
    {
        if (freeHead_ == kNone) {
            const std::size_t before = Capacity();
            AddChunk();
            if (before > 0) Log::Info("Tweens: {} pool full at {}; grown to {}", what_, before, Capacity());
        }
        const std::uint32_t index = freeHead_;
        Slot& slot = (*this)[index];
        freeHead_ = slot.nextFree;
        slot.nextFree = kNone;
        ++inUse_;
        return index;
    }

    /// Resets the slot to its defaults, keeping (and bumping) its generation.
    void Release(std::uint32_t index)
    {
        Slot& slot = (*this)[index];
        std::uint32_t generation = slot.generation + 1;
        if (generation == 0) generation = 1; // 0 is the null handle
        slot = Slot{};
        slot.generation = generation;
        slot.nextFree = freeHead_;
        freeHead_ = index;
        --inUse_;
    }

    Slot& operator[](std::uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
    bool Contains(std::uint32_t index) const { return index < Capacity(); }
    std::size_t Capacity() const { return chunks_.size() * kChunk; }
    std::size_t InUse() const { return inUse_; }

private:
    void AddChunk()
    {
        const auto base = static_cast<std::uint32_t>(Capacity());
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        Slot* chunk = chunks_.back().get();
        // Lowest index first out of the free list.
        for (std::uint32_t i = kChunk; i-- > 0;) {
            chunk[i].generation = nextGeneration_;
            chunk[i].nextFree = freeHead_;
            freeHead_ = base + i;
        }
    }

    const char* what_;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::uint32_t freeHead_ = kNone;
    std::size_t inUse_ = 0;
    std::uint32_t nextGeneration_ = 1;
};

} // namespace Engine::TweenDetail
