/*
 * Turns a list of points into an endlessly repeating tween sequence. OnEnable restores the value
 * recorded in Awake and schedules StartCycle after the start delay; StartCycle then asks the
 * derived class for one tween per point and appends them in order. Disabling, destroying or
 * retiming the object stops the running sequence. The position, rotation and scale variants differ
 * only in which local transform property they record, restore and animate.
 */
#include "game/generation/Cycler.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/core/Exceptions.h"

namespace Vellox::Application::Entities {

void Cycler::Fields(Engine::FieldVisitor& v)
{
    Tweener::Fields(v);
    v.Field("points", points);
    v.Field("startDelay", startDelay);
    v.Field("delayBetweenCycles", delayBetweenCycles);
}

// Must run before the first OnEnable, which writes the recorded default back to the transform.
void Cycler::Awake() { SetDefaultParameter(); }

void Cycler::OnEnable()
{
    // Restoring the default first makes a reused object start from the same pose each time, which
    // matters for additive steps.
    ResetParameter();
    if (points.empty()) throw Exceptions::Exception(std::string(noPointsMessage));
    StartCycleWithDelay();
}

void Cycler::OnDisable() { StopCycle(); }

void Cycler::OnDestroyed() { StopCycle(); }

void Cycler::StartCycleWithDelay()
{
    Delay(startDelay, [this] { StartCycle(); });
    Sequence();
}

void Cycler::StartCycle()
{
    // A cycle still running is removed first, so two sequences never drive the same property.
    if (cycle.IsActive()) DestroySequence(cycle);
    cycle = CreateSequence();
    for (std::size_t j = 0; j < points.size(); ++j) {
        cycle.Append(GetTween(static_cast<int>(j)));
        if (points[j].onComplete.HasListeners())
            cycle.AppendCallback([this, j] {
                // The step is captured by index and checked again on each call, because the points
                // list may have been replaced by a shorter one.
                if (j < points.size()) points[j].onComplete.Invoke();
            });
    }
    // The pause sits at the end of the sequence, so it is part of every loop: steps of 1 and 2
    // seconds with a delay of 0.5 repeat every 3.5 seconds.
    cycle.AppendInterval(delayBetweenCycles);
    cycle.SetLoops(-1, Engine::LoopType::Restart);
    ApplyLayerUpdate(cycle);
}

void Cycler::StopCycle()
{
    if (cycle.IsActive()) cycle.Kill(false);
    // Emptying the handle makes IsRunning report false.
    cycle = {};
    StopTweens(false, false);
}

void Cycler::SetCyclerSettings(const Generation::BlockData::CyclerData& data)
{
    if (data.points.size() == points.size()) {
        // Same count: take the record's steps in place, keeping each step's template listeners (no allocation).
        for (std::size_t j = 0; j < points.size(); ++j) {
            const Point& from = data.points[j];
            points[j].isAdditive = from.isAdditive;
            points[j].vector = from.vector;
            points[j].time = from.time;
            points[j].ease = from.ease;
        }
    } else {
        Engine::Log::Error("{}", pointsCountMessage);
        // Replacing the whole list also replaces each step's onComplete, so listeners added to the
        // template's steps are gone on this path.
        points = data.points;
    }
    startDelay = data.startDelay;
    delayBetweenCycles = data.delayBetweenCycles;
    // Tweens already built hold the old values, so the cycle is rebuilt. The start delay applies
    // again, and the property is not put back to its default here.
    StopCycle();
    StartCycleWithDelay();
}

Engine::Tween Cycler::Prepare(Engine::Tween built, const Point& point) const
{
    // An empty tween is passed through, since there is nothing to configure.
    if (!built) return built;
    built.SetTarget(TweenTarget());
    built.SetEase(point.ease);
    return built;
}

// --- position -----------------------------------------------------------------------------

void PositionCycler::SetDefaultParameter() { defaultPosition = GetTransform().LocalPosition(); }
void PositionCycler::ResetParameter() { GetTransform().SetLocalPosition(defaultPosition); }

Engine::Tween PositionCycler::GetTween(int index)
{
    // A bad index throws std::out_of_range here.
    const Point& p = points.at(static_cast<std::size_t>(index));
    Engine::Transform* t = &GetTransform();
    // The accessors keep a raw transform pointer, so the tween must not outlive the object;
    // OnDestroyed stops the cycle for that reason.
    auto get = [t] { return t->LocalPosition(); };
    auto set = [t](const glm::vec3& value) { t->SetLocalPosition(value); };
    // With x at 5 and a vector x of 2, an additive step ends at 7 and an absolute one at 2.
    return Prepare(p.isAdditive ? Engine::Tweens::BlendBy(get, set, p.vector, p.time)
                                : Engine::Tweens::To(get, set, p.vector, p.time),
                   p);
}

// --- rotation -----------------------------------------------------------------------------

void RotationCycler::SetDefaultParameter() { defaultRotation = GetTransform().LocalEulerAngles(); }
void RotationCycler::ResetParameter() { GetTransform().SetLocalEulerAngles(defaultRotation); }

Engine::Tween RotationCycler::GetTween(int index)
{
    const Point& p = points.at(static_cast<std::size_t>(index));
    Engine::Transform* t = &GetTransform();
    // Steps animate the quaternion, although the default is recorded and restored as Euler angles.
    auto get = [t] { return t->LocalRotation(); };
    auto set = [t](const glm::quat& value) { t->SetLocalRotation(value); };
    return Prepare(p.isAdditive ? Engine::Tweens::RotateBy(get, set, p.vector, p.time)
                                : Engine::Tweens::RotateTo(get, set, p.vector, p.time),
                   p);
}

// --- scale --------------------------------------------------------------------------------

void ScaleCycler::SetDefaultParameter() { defaultScale = GetTransform().LocalScale(); }
void ScaleCycler::ResetParameter() { GetTransform().SetLocalScale(defaultScale); }

Engine::Tween ScaleCycler::GetTween(int index)
{
    const Point& p = points.at(static_cast<std::size_t>(index));
    Engine::Transform* t = &GetTransform();
    auto get = [t] { return t->LocalScale(); };
    auto set = [t](const glm::vec3& value) { t->SetLocalScale(value); };
    return Prepare(p.isAdditive ? Engine::Tweens::BlendBy(get, set, p.vector, p.time)
                                : Engine::Tweens::To(get, set, p.vector, p.time),
                   p);
}

} // namespace Vellox::Application::Entities
