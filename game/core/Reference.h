#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Audio {

// An authored audio record: which clip plays, how loud, at which pitch, where.
class Reference {
public:
    virtual ~Reference() = default;

    Engine::AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    bool spatial = false;
    bool randomPitch = false;
    float minRandomPitch = 1.0f;
    float maxRandomPitch = 1.0f;
    Engine::AudioMixerGroup* output = nullptr;

    virtual float GetTargetVolume() const { return volume; }
    // A pitch drawn from the shared generator when `randomPitch`, else `pitch`.
    virtual float GetTargetPitch() const;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Vellox::Audio
