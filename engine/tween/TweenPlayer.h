#pragma once
#include "engine/tween/TweenSlots.h"
#include "engine/tween/TweenStore.h"

namespace Engine::TweenDetail {

/// The time logic: advancing standalone tweens and sequences, laying out and driving the
/// steps of sequences, loops, and writing values.
class TweenPlayer {
public:
    /// Advances a standalone runner by `delta` seconds (already time-scaled).
    static void Step(TweenStore& store, Ref ref, float delta);
    /// Moves a runner to its end (the end of the current loop when infinite), firing the
    /// callbacks on the way; the caller then finishes it.
    static void JumpToEnd(TweenStore& store, Ref ref);
    /// Puts a runner's values back to where it started, without firing callbacks.
    static void Rewind(TweenStore& store, Ref ref);
    /// Writes the value a nested tween has at its end.
    static void WriteEnd(TweenStore& store, TweenSlot& tween);
    /// Works out the start of every step of a sequence and its duration.
    static void Layout(TweenStore& store, SequenceSlot& sequence);
    /// The duration Layout would give, without changing anything (safe during playback).
    static double Measure(TweenStore& store, const SequenceSlot& sequence);
    /// Delay plus all loops of a nested step.
    static double FullDuration(const TweenSlot& tween);
};

} // namespace Engine::TweenDetail
