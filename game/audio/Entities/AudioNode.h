#pragma once
#include "game/core/PoolEntity.h"
#include "game/presentation/Node.h"

#include <string_view>

namespace Engine {
class AudioSource;
}

namespace Vellox::Audio {
class Reference;
}

namespace Vellox::Audio::Entities {

// A pooled player of one audio source: takes its clip and playing values from a reference, plays
// it, and gives itself back to its pool when a one-shot has ended.
class Node : public Vellox::Entities::Node, public Pools::IPoolable, public Vellox::Entities::IAudioNode {
public:
    static constexpr std::string_view singleLoopTweenName = "audio.singleLoopTween";

    Engine::AudioSource* source = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;

    virtual Node& Play(const Reference& reference, float pitch, float volume, bool loop);
    virtual Node& Play(const Reference& reference, float pitch);
    virtual Node& Play(const Reference& reference);
    virtual void SetVolume(float volume);
    // On a pending one-shot the give-back is moved to when the clip now ends.
    virtual void SetPitch(float pitch);
    virtual void SetLoop(bool loop);
    virtual void Stop();

    void OnDestroy() override;
    void Pause() override;
    void Resume() override;

    // Seconds of real time a clip of `length` takes at `pitch` (its stored length at pitch 0).
    static float PlayingTime(float length, float pitch);

protected:
    Node() = default;

private:
    void ScheduleGiveBack(float seconds);
    Engine::AudioSource& Source();

    float pendingDelay_ = 0.0f;
    float playStartedAt_ = 0.0f;
};

} // namespace Vellox::Audio::Entities
