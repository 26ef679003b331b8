#include "engine/particles/ColorGradient.h"

#include "engine/serialize/FieldVisitor.h"

namespace Engine {

void ColorGradientKey::Fields(FieldVisitor& v)
{
    v.Field("time", time);
    v.Color("color", color);
}

void ColorGradient::Fields(FieldVisitor& v) { v.Field("keys", keys); }

glm::vec4 ColorGradient::Evaluate(float time) const
{
    if (keys.empty()) return glm::vec4(1.0f);
    // A scan instead of a sort keeps authored order valid and costs nothing for a handful of keys.
    const ColorGradientKey* below = nullptr;
    const ColorGradientKey* above = nullptr;
    for (const auto& key : keys) {
        if (key.time <= time && (!below || key.time >= below->time)) below = &key;
        if (key.time >= time && (!above || key.time < above->time)) above = &key;
    }
    if (!below) return above->color;
    if (!above) return below->color;
    const float span = above->time - below->time;
    if (span <= 0.0f) return below->color;
    return glm::mix(below->color, above->color, (time - below->time) / span);
}

} // namespace Engine
