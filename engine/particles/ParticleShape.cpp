/*
 * Picks random start positions and directions for particles from a point, cone, sphere, box or
 * triangle surface. Sample works in the shape's own space, with +z as the default direction, then
 * applies the rotation and lastly the offset. Surface sampling draws on a table of running areas
 * that Prepare builds from the triangle corners, either through SetTriangles or on demand from
 * Sample.
 */
#include "engine/particles/ParticleShape.h"

#include "engine/math/Euler.h"
#include "engine/serialize/EnumTable.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

const EnumTable& EnumTableOf(ParticleShapeType)
{
    static const EnumTable table{{"Point", ParticleShapeType::Point},
                                 {"Cone", ParticleShapeType::Cone},
                                 {"Sphere", ParticleShapeType::Sphere},
                                 {"Box", ParticleShapeType::Box},
                                 {"MeshSurface", ParticleShapeType::MeshSurface}};
    return table;
}

void ParticleShape::Fields(FieldVisitor& v)
{
    v.Field("type", type);
    v.Field("angle", angle);
    v.Field("radius", radius);
    v.Field("emitFromShell", emitFromShell);
    v.Field("boxSize", boxSize);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("triangles", triangles);
}

void ParticleShape::SetTriangles(std::vector<glm::vec3> corners)
{
    triangles = std::move(corners);
    Prepare();
}

void ParticleShape::Prepare() const
{
    // Integer division ignores one or two leftover corners. Each entry includes its own triangle,
    // so areas 1, 0 and 3 give 1, 1 and 4.
    const std::size_t count = triangles.size() / 3;
    cumulativeArea_.resize(count);
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& a = triangles[i * 3];
        total += 0.5f * glm::length(glm::cross(triangles[i * 3 + 1] - a, triangles[i * 3 + 2] - a));
        cumulativeArea_[i] = total;
    }
    preparedTriangles_ = count;
}

namespace {

glm::vec3 RandomUnitVector()
{
    // Uniform on the sphere: z uniform in [-1, 1], azimuth uniform.
    const float z = Random::Range(-1.0f, 1.0f);
    const float azimuth = Random::Range(0.0f, 6.28318530718f);
    // Clamping at zero keeps a rounding error near the poles from reaching the square root as a
    // negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(azimuth), r * std::sin(azimuth), z};
}

} // namespace

void ParticleShape::Sample(glm::vec3& outPosition, glm::vec3& outDirection) const
{
    glm::vec3 p(0.0f);
    glm::vec3 d(0.0f, 0.0f, 1.0f);
    switch (type) {
    case ParticleShapeType::Point: break;
    case ParticleShapeType::Cone: {
        // A point of the unit disc sets both the start (scaled by the radius) and how far the direction leans.
        const float azimuth = Random::Range(0.0f, 6.28318530718f);
        // The square root makes points uniform by area: a value of 0.25 gives r = 0.5, the disc
        // holding a quarter of the area.
        const float r = emitFromShell ? 1.0f : std::sqrt(Random::Value());
        const glm::vec2 onDisc(r * std::cos(azimuth), r * std::sin(azimuth));
        p = glm::vec3(onDisc * radius, 0.0f);
        // The limit of 89 degrees keeps the tangent finite. At 45 degrees spread is 1, so a rim
        // point leans 45 degrees and the centre goes straight along +z.
        const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
        d = glm::normalize(glm::vec3(onDisc * spread, 1.0f));
        break;
    }
    case ParticleShapeType::Sphere: {
        d = RandomUnitVector();
        // The cube root makes points uniform by volume: 0.125 gives 0.5, the ball holding an
        // eighth of it.
        const float r = emitFromShell ? 1.0f : std::cbrt(Random::Value());
        p = d * (r * radius);
        break;
    }
    case ParticleShapeType::Box:
        p = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) * boxSize;
        break;
    case ParticleShapeType::MeshSurface: {
        const std::size_t count = triangles.size() / 3;
        if (count == 0) break;
        // Only the count is compared, so corners changed in place without changing the count need
        // an explicit Prepare.
        if (preparedTriangles_ != count) Prepare();
        const float total = cumulativeArea_.back();
        std::size_t index = 0;
        if (total > 0.0f) {
            const float pick = Random::Range(0.0f, total);
            // Finds the first running area above the pick. With 1, 1 and 4, a pick of 1 gives
            // index 2, skipping the empty triangle; a pick equal to the total lands past the end,
            // hence the clamp.
            index = static_cast<std::size_t>(std::upper_bound(cumulativeArea_.begin(), cumulativeArea_.end(), pick) -
                                             cumulativeArea_.begin());
            index = std::min(index, count - 1);
        } else {
            index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)));
        }
        const glm::vec3& a = triangles[index * 3];
        const glm::vec3& b = triangles[index * 3 + 1];
        const glm::vec3& c = triangles[index * 3 + 2];
        // Folding the unit square onto the triangle keeps the points uniform.
        float u = Random::Value();
        float w = Random::Value();
        // For example, u = 0.8 and w = 0.6 fold to 0.2 and 0.4.
        if (u + w > 1.0f) {
            u = 1.0f - u;
            w = 1.0f - w;
        }
        p = a + (b - a) * u + (c - a) * w;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // A triangle without area has no normal, so the direction stays +z.
        if (length > 0.0f) d = n / length;
        break;
    }
    }
    if (rotation != glm::vec3(0.0f)) {
        const glm::quat q = EulerToQuaternion(rotation);
        p = q * p;
        d = q * d;
    }
    outPosition = p + position;
    outDirection = d;
}

} // namespace Engine
