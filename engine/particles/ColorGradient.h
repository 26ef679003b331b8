#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class FieldVisitor;

/// One stop of a colour gradient: `time` in 0..1 of a particle's life.
struct ColorGradientKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};

    void Fields(FieldVisitor& v);
};

/// A colour that changes over normalised time: linear between the nearest keys, the first key's colour before
/// it and the last key's after it. Keys may be listed in any order. An empty gradient is opaque white.
struct ColorGradient {
    std::vector<ColorGradientKey> keys;

    glm::vec4 Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }

    void Fields(FieldVisitor& v);
};

} // namespace Engine
