#pragma once
#include "engine/tween/Easing.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>

namespace Engine {
class Curve;
}

namespace Engine::TweenDetail {

enum class RunState : std::uint8_t {
    Free,      // in the pool's free list
    Alive,     // created; waiting, playing or paused
    Completed, // reached its end, kept because auto-kill is off
    Killed,    // removed; the slot is recycled when no callback runs
};

/// What a tween slot holds: a value tween, a callback step or a pause (the last two only
/// inside sequences).
enum class NodeKind : std::uint8_t { Value, Callback, Interval };

/// Where a step goes in its sequence.
enum class Placement : std::uint8_t { Append, Join, Insert };

/// Fields shared by standalone tweens and sequences. A frame's step reads a slot from its start, so
/// what a step touches comes first and the callbacks (only tested for emptiness most frames) last.
struct Runner {
    RunState state = RunState::Free;
    LoopType loopType = LoopType::Restart;
    UpdateType update = UpdateType::Scaled;
    bool autoKill = true;
    bool paused = false;
    bool started = false;
    // Set while its own update runs; controls asked for then are applied after it.
    bool inStep = false;
    bool pendingComplete = false;
    bool pendingKill = false;
    bool pendingRestart = false;
    int loops = 1; // -1: infinite
    float delay = 0.0f;
    float timeScale = 1.0f;
    double elapsed = 0.0;
    std::uint32_t activePos = kNone; // index in the store's run list, kNone when nested
    std::uint32_t generation = 1;
    std::uint32_t nextFree = kNone;
    std::uint32_t id = 0;
    const void* target = nullptr;
};

struct TweenSlot : Runner {
    NodeKind node = NodeKind::Value;
    ValueKind kind = ValueKind::None;
    ValueMode mode = ValueMode::FromTo;
    Placement placement = Placement::Append;
    bool captured = false;   // start value read (the tween has become active)
    bool reachedEnd = false; // nested: on-complete fired for this pass
    bool silenced = false;   // nested and killed: never writes again
    Ease ease = Ease::Linear;
    float duration = 0.0f;
    float insertAt = 0.0f;
    float lastProgress = 0.0f; // blended modes: progress already applied
    // Nesting.
    std::uint32_t parent = kNone; // sequence index
    std::uint32_t next = kNone;   // next step in insertion order
    std::uint32_t nextByStart = kNone;
    std::uint32_t prevByStart = kNone;
    double start = 0.0; // laid-out start within the sequence
    double end = 0.0;   // laid-out end (start plus delay and loops)
    const Curve* curve = nullptr;
    float a[4] = {0, 0, 0, 0}; // start; for RotateBy the turn applied so far
    float b[4] = {0, 0, 0, 0}; // end, offset, or Euler degrees for RotateBy
    RawGetter get;
    RawSetter set;
    TweenCallback onUpdate;
    TweenCallback onComplete; // a callback step keeps its callback here
    TweenCallback onKill;
};

struct SequenceSlot : Runner {
    std::uint32_t first = kNone; // steps in insertion order
    std::uint32_t last = kNone;
    std::uint32_t firstByStart = kNone; // steps ordered by start time
    std::uint32_t lastByStart = kNone;
    bool layoutDirty = true;
    bool fresh = true; // at the start of a forward pass: steps at its start time fire
    bool warnedZeroLoop = false;
    // What its steps animate, so a kill by target can pass over it: null while no step has a target,
    // else the one target all of them share, unless `mixedTargets`.
    bool mixedTargets = false;
    // Set by a forward move that touched nothing and left nothing due by its end: until the play head
    // reaches `quietUntil` in this loop, moving it on touches nothing either (a wait, a pause between
    // moves). Cleared whenever the steps, the loop or the direction change.
    bool quiet = false;
    int loop = 0; // current loop index
    double duration = 0.0;
    double contentPos = 0.0; // play head within the current loop
    double quietUntil = 0.0;
    const void* stepTarget = nullptr;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    TweenCallback onKill;

    /// Takes note of a step's target (when it joins or its target is set).
    void NoteStepTarget(const void* target)
    {
        if (!target || target == stepTarget) return;
        if (stepTarget)
            mixedTargets = true;
        else
            stepTarget = target;
    }
    /// False when no step of it can have this target.
    bool MayHaveStepTarget(const void* target) const { return mixedTargets || stepTarget == target; }
};

} // namespace Engine::TweenDetail
