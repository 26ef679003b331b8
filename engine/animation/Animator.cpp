/*
 * Plays layered state machines of animation clips onto the transforms of an object's tree. Restart
 * sets up parameters and layer states from the controller, and Bind turns curve paths into
 * Transform pointers. Step then fires transitions, advances state times and writes the sampled
 * values through ApplyClip. The entries of parameters_, layers_ and bindings_ lie in the same
 * order as the controller's parameters, layers and clips, so an index from the controller works in
 * them directly. They have to be rebuilt whenever the controller changes. Later layers blend over
 * what earlier ones wrote.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Samples one member of the keys, position-like or rotation, chosen by field and blended by lerp.
// Keys must be non-empty and sorted by time. Times outside the range hold the first or last key.
template <class V, class F>
V SampleKeys(const std::vector<AnimationClip::Key>& keys, float t, F&& lerp, V AnimationClip::Key::*field)
{
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // Finds the first key later than t. The two returns above rule out both ends, so next and the
    // key before it are valid. With keys at 0 and 2 s, t = 0.5 gives a blend factor of 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.time; });
    auto prev = next - 1;
    // A held value (both keys alike) needs no blend.
    if ((*prev).*field == (*next).*field) return (*prev).*field;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return lerp((*prev).*field, (*next).*field, f);
}

// Maps a state's running time into the clip. fmod keeps the sign of its argument, so a looping
// clip played backwards needs the shift: -0.25 in a clip of length 1 becomes 0.75. A looping clip
// needs a length above zero, since fmod by zero gives NaN.
float ClipTime(const AnimationClip& clip, float time)
{
    if (clip.loop) {
        const float t = std::fmod(time, clip.length);
        return t < 0 ? t + clip.length : t;
    }
    return std::clamp(time, 0.0f, clip.length);
}

} // namespace

// Changing the controller discards all parameter values and running states, as their indexes
// belong to the old one.
void Animator::SetController(const AnimatorController* controller)
{
    controller_ = controller;
    Restart();
}

int Animator::ParameterIndex(std::uint32_t hash) const { return controller_ ? controller_->FindParameter(hash) : -1; }

// Integers and booleans share the float array. Whole numbers are exact up to 2^24, and GetInteger
// rounds to the nearest on the way back.
void Animator::SetInteger(std::uint32_t hash, int value) { SetFloat(hash, static_cast<float>(value)); }
void Animator::SetBool(std::uint32_t hash, bool value) { SetFloat(hash, value ? 1.0f : 0.0f); }

void Animator::SetFloat(std::uint32_t hash, float value)
{
    const int i = ParameterIndex(hash);
    // An unknown hash, or having no controller, drops the value with only a debug message;
    // GetFloat then reads 0.
    if (i < 0) {
        Log::Debug("Animator on '{}': no parameter with hash {}", Object().Name(), hash);
        return;
    }
    parameters_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::uint32_t hash) const
{
    const int i = ParameterIndex(hash);
    return i < 0 ? 0.0f : parameters_[static_cast<std::size_t>(i)];
}
int Animator::GetInteger(std::uint32_t hash) const { return static_cast<int>(std::lround(GetFloat(hash))); }
bool Animator::GetBool(std::uint32_t hash) const { return GetFloat(hash) != 0.0f; }

void Animator::Restart()
{
    parameters_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerState s;
        s.current = l.entry;
        layers_.push_back(s);
    }
    // An animator that was never active is left unbound here, because OnEnable calls Restart again
    // and binds then.
    if (IsActiveAndEnabled() || HasStarted()) Bind();
}

// Paths are looked up only here, so objects added or renamed later are not picked up until the
// next Bind.
void Animator::Bind()
{
    if (!controller_) {
        bindings_.clear();
        return;
    }
    // Rows are refilled in place: an animator enabled again (a pooled racer) binds without allocating.
    bindings_.resize(controller_->clips.size());
    for (std::size_t c = 0; c < controller_->clips.size(); ++c) {
        std::vector<Transform*>& row = bindings_[c];
        row.clear();
        for (const auto& curve : controller_->clips[c].curves) {
            SceneObject* target = curve.path.empty() ? &Object() : Object().FindPath(curve.path);
            // A path that is not found still takes a null slot, which keeps the row aligned with
            // the clip's curves; ApplyClip skips it.
            row.push_back(target ? &target->GetTransform() : nullptr);
        }
    }
}

// Makes state current at once and keeps the old one as previous until the fade ends. If a fade is
// already running, its older state is dropped. With zero or negative seconds the fade is complete
// immediately and there is no previous state.
void Animator::StartFade(LayerState& layer, int state, float seconds)
{
    layer.previous = layer.current;
    layer.previousTime = layer.time;
    layer.current = state;
    layer.time = 0.0f;
    layer.fadeDuration = std::max(0.0f, seconds);
    layer.fade = layer.fadeDuration > 0 ? 0.0f : 1.0f;
    if (layer.fade >= 1.0f) layer.previous = -1;
}

void Animator::CrossFadeInFixedTime(std::uint32_t stateHash, float seconds, int layer)
{
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    const int state = controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash);
    if (state < 0) {
        Log::Warn("Animator on '{}': layer {} has no state with hash {}", Object().Name(), layer, stateHash);
        return;
    }
    // Unlike a transition in Step, this does not skip the state already playing: it starts again
    // from 0 and fades from its own old time.
    StartFade(layers_[static_cast<std::size_t>(layer)], state, seconds);
}

// Cuts to the state without a fade and ends any running one. normalizedTime is a fraction of the
// clip: 0.5 in a 2 s clip starts at 1 s. A state without a clip starts at 0.
void Animator::Play(std::uint32_t stateHash, int layer, float normalizedTime)
{
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    const auto& data = controller_->layers[static_cast<std::size_t>(layer)];
    const int state = data.FindState(stateHash);
    if (state < 0) {
        Log::Warn("Animator on '{}': layer {} has no state with hash {}", Object().Name(), layer, stateHash);
        return;
    }
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    l.current = state;
    l.previous = -1;
    l.fade = 1.0f;
    const int clip = data.states[static_cast<std::size_t>(state)].clip;
    l.time = clip >= 0 ? normalizedTime * controller_->clips[static_cast<std::size_t>(clip)].length : 0.0f;
}

// During a fade this is already the state being faded to. Returns 0 without a controller or for a
// layer out of range.
std::uint32_t Animator::CurrentStateHash(int layer) const
{
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return controller_->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(layers_[layer].current)]
        .hash;
}

// Seconds scaled by the state's speed and not wrapped, so it runs past the clip's length while a
// clip loops.
float Animator::StateTime(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<std::size_t>(layer)].time : 0.0f;
}

float Animator::FadeWeight(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<std::size_t>(layer)].fade : 1.0f;
}

// All conditions must hold, so a transition with none fires at once. Equals and NotEqual compare
// rounded values, making 2.4 equal to 2, while Greater and Less use the raw floats.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const
{
    using M = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const float v = parameters_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case M::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
        case M::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
        case M::Greater: ok = v > c.threshold; break;
        case M::Less: ok = v < c.threshold; break;
        case M::If: ok = v != 0.0f; break;
        case M::IfNot: ok = v == 0.0f; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Multiplies three factors: a state speed of 2, a parameter of 0.5 and an animator speed of 1 give
// 1. A negative speedParameter means none is used.
float Animator::StateSpeed(const AnimatorController::State& s) const
{
    const float factor = s.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(s.speedParameter)] : 1.0f;
    return s.speed * factor * speed;
}

// A state without a clip, or a weight of zero, writes nothing and leaves the transforms as they
// are. Below full weight the value is blended from what the transform holds now, so the order of
// calls matters.
void Animator::ApplyClip(int clipIndex, float time, float weight)
{
    if (clipIndex < 0 || weight <= 0.0f) return;
    const AnimationClip& clip = controller_->clips[static_cast<std::size_t>(clipIndex)];
    const auto& row = bindings_[static_cast<std::size_t>(clipIndex)];
    const float t = ClipTime(clip, time);
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        Transform* target = row[i];
        if (!target) continue;
        const auto& curve = clip.curves[i];
        auto mix = [](const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; };
        // At full weight the clip's value is the answer: blending towards it from the current one adds nothing.
        const bool whole = weight >= 1.0f;
        switch (curve.property) {
        case AnimationClip::Property::Position: {
            const glm::vec3 v = SampleKeys(curve.keys, t, mix, &AnimationClip::Key::value);
            target->SetLocalPosition(whole ? v : mix(target->LocalPosition(), v, weight));
            break;
        }
        case AnimationClip::Property::Scale: {
            const glm::vec3 v = SampleKeys(curve.keys, t, mix, &AnimationClip::Key::value);
            target->SetLocalScale(whole ? v : mix(target->LocalScale(), v, weight));
            break;
        }
        case AnimationClip::Property::Rotation: {
            auto slerp = [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); };
            const glm::quat q = SampleKeys(curve.keys, t, slerp, &AnimationClip::Key::rotation);
            target->SetLocalRotation(whole ? q : glm::slerp(target->LocalRotation(), q, weight));
            break;
        }
        }
    }
}

void Animator::Step(float seconds)
{
    if (!controller_) return;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& data = controller_->layers[li];
        LayerState& l = layers_[li];
        // The first transition in list order whose conditions hold wins, at most one per layer and
        // step. A negative from matches any state. Skipping those that lead to the current state
        // keeps such a transition from restarting it every step.
        for (const auto& t : data.transitions) {
            if (t.from >= 0 && t.from != l.current) continue;
            if (t.to == l.current) continue;
            if (ConditionsHold(t)) {
                StartFade(l, t.to, t.duration);
                break;
            }
        }
        // Taken after the transitions, so a state entered in this step already advances in it.
        const auto& current = data.states[static_cast<std::size_t>(l.current)];
        l.time += seconds * StateSpeed(current);
        if (l.previous >= 0) {
            const auto& prev = data.states[static_cast<std::size_t>(l.previous)];
            l.previousTime += seconds * StateSpeed(prev);
            // The fade runs on the step's seconds, not on the states' speeds: 0.05 s of a 0.25 s
            // fade adds 0.2.
            l.fade = l.fadeDuration > 0 ? std::min(1.0f, l.fade + seconds / l.fadeDuration) : 1.0f;
        }
        // The first layer ignores its own weight and applies fully.
        const float layerWeight = li == 0 ? 1.0f : std::clamp(data.weight, 0.0f, 1.0f);
        // The previous state goes first and the current one is blended over it. If they give 10
        // and 20 at fade 0.25 in the first layer, the result is 10 + 10 * 0.25 = 12.5.
        if (l.previous >= 0) ApplyClip(data.states[static_cast<std::size_t>(l.previous)].clip, l.previousTime, layerWeight);
        ApplyClip(current.clip, l.time, layerWeight * (l.previous >= 0 ? l.fade : 1.0f));
        if (l.fade >= 1.0f) l.previous = -1;
    }
}

// Enabling returns parameters and states to their defaults, so values set while disabled are lost.
// Restart comes before Track so that the bindings exist when the first Step arrives.
void Animator::OnEnable()
{
    Restart();
    AnimationSystem::Track(*this);
}

void Animator::OnDisable() { AnimationSystem::Untrack(*this); }

} // namespace Engine
