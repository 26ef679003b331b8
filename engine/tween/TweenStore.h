#pragma once
#include "engine/tween/IdTable.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TweenSlots.h"
#include "engine/tween/Tweens.h"

#include <cstdint>
#include <vector>

namespace Engine::TweenDetail {

/// A standalone tween or a sequence, packed as index * 2 + (1 for a sequence).
struct Ref {
    RunnerKind kind = RunnerKind::Tween;
    std::uint32_t index = kNone;

    std::uint32_t Pack() const { return index * 2u + (kind == RunnerKind::Sequence ? 1u : 0u); }
    static Ref Unpack(std::uint32_t packed)
    {
        return {(packed & 1u) ? RunnerKind::Sequence : RunnerKind::Tween, packed / 2u};
    }
};

/// All state of the facility: the pools, the list of standalone runners in creation order,
/// the runners waiting to be recycled, identifiers and defaults.
class TweenStore {
public:
    static TweenStore& Get();

    void EnsureInitialized()
    {
        if (!initialized_) Initialize(TweensSettings{});
    }
    void Initialize(const TweensSettings& settings);
    void Shutdown();

    // Slots.
    TweenSlot& TweenAt(std::uint32_t index) { return tweens_[index]; }
    SequenceSlot& SequenceAt(std::uint32_t index) { return sequences_[index]; }
    Runner& At(Ref ref);
    /// The live slot of a handle, or null when the handle is null or stale.
    TweenSlot* FindTween(std::uint32_t index, std::uint32_t generation);
    SequenceSlot* FindSequence(std::uint32_t index, std::uint32_t generation);
    Runner* Find(RunnerKind kind, std::uint32_t index, std::uint32_t generation);

    /// A fresh tween slot; standalone ones join the run list.
    std::uint32_t NewTween(bool standalone);
    std::uint32_t NewSequence();
    /// Takes a standalone runner off the run list (when it is put into a sequence).
    void Unregister(Ref ref);

    // Life cycle. Each is a no-op on a runner that is already gone.
    void Kill(Ref ref, bool complete);
    void Complete(Ref ref);
    void Restart(Ref ref);
    /// Marks it complete, fires on-complete, then kills it when auto-kill is on.
    void Finish(Ref ref);
    /// Silences a nested tween (it stops writing; its sequence keeps time).
    void Silence(std::uint32_t tweenIndex, bool complete);
    /// Runs the control requests a runner received during its own update.
    void RunPending(Ref ref);
    /// Recycles killed runners when no callback is running.
    void Collect();

    void Update(float scaledDelta, float unscaledDelta);
    /// Called when a runner's update type changes (Update then checks its whole list again).
    void NoteUpdateTypeChanged() { updateTypeChanged_ = true; }

    /// Calls op(ref, runner) for each standalone runner alive at the start of the call.
    template <class Op> int ForEachRunner(Op&& op)
    {
        EnsureInitialized();
        int count = 0;
        {
            BusyScope busy(*this);
            const std::size_t n = active_.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t packed = active_[i];
                if (packed == kNone) continue;
                const Ref ref = Ref::Unpack(packed);
                Runner& r = At(ref);
                if (r.state == RunState::Free || r.state == RunState::Killed) continue;
                if (op(ref, r)) ++count;
            }
        }
        Collect();
        return count;
    }

    /// A callback fired with the store marked busy, so nothing is recycled under it. What it
    /// throws passes on (the store stays consistent); the runner's guard logs it and kills it.
    void Fire(TweenCallback& callback)
    {
        if (!callback) return;
        BusyScope busy(*this);
        callback();
    }

    IdTable& Ids() { return ids_; }
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::Linear : ease; }
    TweensStats Stats() const;

private:
    // Keeps the store marked busy for a scope, also when a callback throws out of it.
    struct BusyScope {
        explicit BusyScope(TweenStore& store) : store(store) { ++store.busy_; }
        ~BusyScope() { --store.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenStore& store;
    };

    /// Logs the exception a callback of `ref` threw (with its id and target) and kills it.
    void Fail(Ref ref, const char* during);
    void Register(Ref ref);
    void Release(Ref ref);
    void ReleaseTween(std::uint32_t index);
    void Compact();

    bool initialized_ = false;
    bool updating_ = false;
    bool updateTypeChanged_ = false;
    int busy_ = 0;
    std::size_t tombstones_ = 0;
    Ease defaultEase_ = Ease::Linear;
    SlotPool<TweenSlot> tweens_{"tween"};
    SlotPool<SequenceSlot> sequences_{"sequence"};
    std::vector<std::uint32_t> active_;    // packed refs in creation order; kNone: removed
    std::vector<std::uint32_t> graveyard_; // packed refs killed but not yet recycled
    IdTable ids_;
};

} // namespace Engine::TweenDetail
