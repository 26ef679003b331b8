#pragma once
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Engine {

/// Start-up configuration of the tweening facility.
struct TweensSettings {
    /// Tweens (value tweens, nested intervals and callbacks) kept ready; more grow the pool
    /// with a log line.
    std::size_t tweenCapacity = 500;
    /// Sequences kept ready; likewise.
    std::size_t sequenceCapacity = 100;
    /// The ease of tweens that set none (and of the stored code 0).
    Ease defaultEase = Ease::Linear;
};

/// Counts for tests, benchmarks and diagnostics.
struct TweensStats {
    std::size_t tweens = 0;           ///< tween slots in use (standalone and nested)
    std::size_t sequences = 0;        ///< sequence slots in use
    std::size_t tweenCapacity = 0;    ///< tween slots allocated
    std::size_t sequenceCapacity = 0; ///< sequence slots allocated
    std::size_t running = 0;          ///< standalone tweens and sequences that are active
};

/// The tweening facility: pooled tweens and sequences driven once per frame by the runtime
/// through Update (scaled ones first, then unscaled ones). Nothing here knows the scene
/// model: a tween only needs a getter and a setter of the value it animates.
///
/// Once the pools are warm, creating, running and killing tweens allocates nothing.
/// Killing anything from inside a callback (a sequence killing itself or another) is safe:
/// slots are recycled only when no callback is running.
///
/// Calls that select by identifier (...ById), by target (...ByTarget) or everything (...All)
/// act on standalone tweens and sequences, not on tweens inside sequences, except that
/// KillByTarget also silences nested tweens of that target in other sequences.
class Tweens {
public:
    /// Sizes the pools and sets the defaults; drops everything that runs (no callbacks).
    /// Optional: the first use initialises with the default settings.
    static void Initialize(const TweensSettings& settings = {});
    /// Drops every tween and sequence without calling callbacks and frees the pools.
    static void Shutdown();

    /// Advances standalone tweens and sequences: the scaled ones by `scaledDelta` (each
    /// times its own time scale), then the unscaled ones by `unscaledDelta`. Tweens created
    /// during this call start at the next one.
    static void Update(float scaledDelta, float unscaledDelta);
    /// Update with the frame deltas of Engine::Time.
    static void Update();

    // --- Factories. Every tween runs `duration` seconds with the default ease. -------------

    /// From the value read when the tween starts to `end`.
    template <class G, class S>
    requires TweenValue<TweenDetail::GetterValue<G>> && std::is_invocable_v < std::decay_t<S>
    &, TweenDetail::GetterValue < G >>
           static Tween To(G&& getter, S&& setter, std::type_identity_t<TweenDetail::GetterValue<G>> end, float duration)
    {
        using T = TweenDetail::GetterValue<G>;
        return Make<T>(TweenDetail::ValueMode::To, TweenDetail::WrapGetter<T>(std::forward<G>(getter)),
                       TweenDetail::WrapSetter<T>(std::forward<S>(setter)), T{}, end, duration, nullptr);
    }

    /// From `start` to `end`; needs no getter (e.g. a value driving any setter).
    template <TweenValue T, class S>
    requires std::is_invocable_v < std::decay_t<S>
    &, T > static Tween FromTo(S&& setter, T start, std::type_identity_t<T> end, float duration)
    {
        return Make<T>(TweenDetail::ValueMode::FromTo, {}, TweenDetail::WrapSetter<T>(std::forward<S>(setter)), start, end,
                       duration, nullptr);
    }

    /// From the value read when the tween starts to that value plus `offset`.
    template <class G, class S>
    requires TweenVector<TweenDetail::GetterValue<G>> && std::is_invocable_v < std::decay_t<S>
    &, TweenDetail::GetterValue < G >>
           static Tween By(G&& getter, S&& setter, std::type_identity_t<TweenDetail::GetterValue<G>> offset, float duration)
    {
        using T = TweenDetail::GetterValue<G>;
        return Make<T>(TweenDetail::ValueMode::By, TweenDetail::WrapGetter<T>(std::forward<G>(getter)),
                       TweenDetail::WrapSetter<T>(std::forward<S>(setter)), T{}, offset, duration, nullptr);
    }

    /// Blendable relative tween: each update adds only its own change of `offset`, so
    /// overlapping relative tweens of one property add their displacements. Restart loops
    /// keep adding (each loop starts where the last ended); yoyo loops go back and forth.
    template <class G, class S>
    requires TweenVector<TweenDetail::GetterValue<G>> && std::is_invocable_v < std::decay_t<S>
    &, TweenDetail::GetterValue < G >> static Tween BlendBy(G&& getter, S&& setter,
                                                            std::type_identity_t<TweenDetail::GetterValue<G>> offset,
                                                            float duration)
    {
        using T = TweenDetail::GetterValue<G>;
        return Make<T>(TweenDetail::ValueMode::BlendBy, TweenDetail::WrapGetter<T>(std::forward<G>(getter)),
                       TweenDetail::WrapSetter<T>(std::forward<S>(setter)), T{}, offset, duration, nullptr);
    }

    /// Rotation from the value read at start to the Euler angles `degrees` (z, x, then y;
    /// engine/math/Euler.h) the shortest way (never more than half a turn).
    template <class G, class S>
    requires std::is_same_v<TweenDetail::GetterValue<G>, glm::quat> && std::is_invocable_v < std::decay_t<S>
    &, glm::quat > static Tween RotateTo(G&& getter, S&& setter, const glm::vec3& degrees, float duration)
    {
        return MakeRotation(TweenDetail::ValueMode::RotateTo, TweenDetail::WrapGetter<glm::quat>(std::forward<G>(getter)),
                            TweenDetail::WrapSetter<glm::quat>(std::forward<S>(setter)), degrees, duration);
    }

    /// Blendable rotation by the Euler angles `degrees` about the object's own axes, any
    /// size (a 720 degree spin turns twice); overlapping ones add up like BlendBy.
    template <class G, class S>
    requires std::is_same_v<TweenDetail::GetterValue<G>, glm::quat> && std::is_invocable_v < std::decay_t<S>
    &, glm::quat > static Tween RotateBy(G&& getter, S&& setter, const glm::vec3& degrees, float duration)
    {
        return MakeRotation(TweenDetail::ValueMode::RotateBy, TweenDetail::WrapGetter<glm::quat>(std::forward<G>(getter)),
                            TweenDetail::WrapSetter<glm::quat>(std::forward<S>(setter)), degrees, duration);
    }

    /// To over a plain variable; the variable's address is the tween's target.
    template <TweenValue T> static Tween To(T* value, std::type_identity_t<T> end, float duration)
    {
        return To([value] { return *value; }, [value](const T& v) { *value = v; }, end, duration).SetTarget(value);
    }
    /// FromTo over a plain variable; the variable's address is the tween's target.
    template <TweenValue T> static Tween FromTo(T* value, T start, std::type_identity_t<T> end, float duration)
    {
        return FromTo<T>([value](const T& v) { *value = v; }, start, end, duration).SetTarget(value);
    }
    /// BlendBy over a plain variable; the variable's address is the tween's target.
    template <TweenVector T> static Tween BlendBy(T* value, std::type_identity_t<T> offset, float duration)
    {
        return BlendBy([value] { return *value; }, [value](const T& v) { *value = v; }, offset, duration).SetTarget(value);
    }

    /// A new empty sequence; it starts at the next Update.
    static Sequence CreateSequence();
    /// A sequence that waits `delay` seconds, then calls `callback`.
    static Sequence DelayedCall(float delay, TweenCallback callback);

    // --- Control by identifier, by target, for everything. Each returns how many it hit. ---

    /// Records an identifier ahead of its first use, so that naming a tween with it later allocates nothing.
    static void ReserveId(std::string_view id);
    static int KillById(std::string_view id, bool complete = false);
    /// Also silences tweens of `target` nested in sequences (they never write again).
    static int KillByTarget(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteById(std::string_view id);
    static int CompleteByTarget(const void* target);
    static int CompleteAll();
    static int PauseById(std::string_view id);
    static int PauseByTarget(const void* target);
    static int PauseAll();
    static int PlayById(std::string_view id);
    static int PlayByTarget(const void* target);
    static int PlayAll();
    static int RestartById(std::string_view id);
    static int RestartByTarget(const void* target);
    static int RestartAll();
    static bool IsPlayingById(std::string_view id);
    static bool IsPlayingByTarget(const void* target);

    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static TweensStats Stats();

private:
    template <TweenValue T> static Tween Make(TweenDetail::ValueMode mode, TweenDetail::RawGetter getter,
                                              TweenDetail::RawSetter setter, const T& a, const T& b, float duration,
                                              const void* target)
    {
        float pa[4] = {0, 0, 0, 0};
        float pb[4] = {0, 0, 0, 0};
        TweenDetail::Pack<T>(a, pa);
        TweenDetail::Pack<T>(b, pb);
        return Create(TweenDetail::KindOf<T>(), mode, std::move(getter), std::move(setter), pa, pb, duration, target);
    }
    static Tween MakeRotation(TweenDetail::ValueMode mode, TweenDetail::RawGetter getter, TweenDetail::RawSetter setter,
                              const glm::vec3& degrees, float duration);
    static Tween Create(TweenDetail::ValueKind kind, TweenDetail::ValueMode mode, TweenDetail::RawGetter getter,
                        TweenDetail::RawSetter setter, const float* a, const float* b, float duration, const void* target);
};

} // namespace Engine
