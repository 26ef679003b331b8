/*
 * Picks the pitch for an audio record and names its fields for the serializer.
 */
#include "game/core/Reference.h"

#include "engine/time/Random.h"

namespace Vellox::Audio {

float Reference::GetTargetPitch() const
{
    // Each call draws again when randomPitch is set, so two calls on one record can differ.
    return randomPitch ? Engine::Random::Range(minRandomPitch, maxRandomPitch) : pitch;
}

void Reference::Fields(Engine::FieldVisitor& v)
{
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("delay", delay);
    v.Field("spatial", spatial);
    v.Field("randomPitch", randomPitch);
    v.Field("minRandomPitch", minRandomPitch);
    v.Field("maxRandomPitch", maxRandomPitch);
    v.Field("output", output);
}

} // namespace Vellox::Audio
