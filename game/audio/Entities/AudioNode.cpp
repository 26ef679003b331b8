#include "game/audio/Entities/AudioNode.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/core/Reference.h"

#include <algorithm>

namespace Vellox::Audio::Entities {

namespace {
// Below this a source barely advances; its give-back falls back to the stored length.
constexpr float minimumPitch = 1e-3f;
} // namespace

void Node::Fields(Engine::FieldVisitor& visitor)
{
    Vellox::Entities::Node::Fields(visitor);
    visitor.Field("source", source);
}

void Node::Awake() { Source(); }

Engine::AudioSource& Node::Source()
{
    if (!source) source = Object().GetComponent<Engine::AudioSource>();
    if (!source) source = &Object().AddComponent<Engine::AudioSource>();
    return *source;
}

float Node::PlayingTime(float length, float pitch) { return pitch > minimumPitch ? length / pitch : length; }

Node& Node::Play(const Reference& reference, float pitch, float volume, bool loop)
{
    Engine::AudioSource& s = Source();
    StopTween(singleLoopTweenName);
    s.clip = reference.clip;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.spatialBlend = reference.spatial ? 1.0f : 0.0f;
    s.output = reference.output;
    SetParent(nullptr);
    if (!s.clip) {
        Stop();
        return *this;
    }
    // The source counts its delay on the same clock it plays on.
    if (reference.delay > 0.0f)
        s.PlayDelayed(reference.delay);
    else
        s.Play();
    if (loop) return *this;
    pendingDelay_ = std::max(reference.delay, 0.0f);
    // A clip at pitch p lasts length / p: giving it back after its stored length would cut it off.
    ScheduleGiveBack(pendingDelay_ + PlayingTime(s.clip->Length(), pitch));
    return *this;
}

Node& Node::Play(const Reference& reference, float pitch) { return Play(reference, pitch, reference.volume, false); }

Node& Node::Play(const Reference& reference) { return Play(reference, reference.pitch, reference.volume, false); }

void Node::ScheduleGiveBack(float seconds)
{
    StopTween(singleLoopTweenName);
    Delay(seconds, [this] { Stop(); });
    Name(singleLoopTweenName);
    // Sources play on real time, so their give-back waits on real time too.
    Sequence().SetUpdate(Engine::UpdateType::Unscaled);
}

void Node::SetVolume(float volume) { Source().volume = volume; }

void Node::SetPitch(float pitch)
{
    Engine::AudioSource& s = Source();
    s.pitch = pitch;
    const Engine::Sequence pending = GetTween(singleLoopTweenName);
    if (!pending || s.loop || !s.clip) return;
    const float delayLeft = std::max(0.0f, pendingDelay_ - pending.Elapsed());
    const float clipLeft = std::max(0.0f, s.clip->Length() - s.PlaybackTime());
    pendingDelay_ = delayLeft;
    ScheduleGiveBack(delayLeft + PlayingTime(clipLeft, pitch));
}

void Node::SetLoop(bool loop)
{
    Source().loop = loop;
    StopTween(singleLoopTweenName, false);
}

void Node::Stop() { Destroy(true); }

void Node::OnDestroy() { Source().clip = nullptr; }

void Node::Pause()
{
    Vellox::Entities::Node::Pause();
    Source().Pause();
}

void Node::Resume()
{
    Vellox::Entities::Node::Resume();
    Source().UnPause();
}

} // namespace Vellox::Audio::Entities
