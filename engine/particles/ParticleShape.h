#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class EnumTable;
class FieldVisitor;

/// Where new particles start and which way they fly.
enum class ParticleShapeType : std::int32_t {
    /// From the shape's origin along its +z.
    Point,
    /// From a disc of `radius` at the origin, spreading up to `angle` degrees from +z towards the rim.
    Cone,
    /// From inside a sphere of `radius` (its surface with `emitFromShell`), outwards from the centre.
    Sphere,
    /// From inside a box of `boxSize` centred on the origin, along +z.
    Box,
    /// From the surface of `triangles` (area weighted), along each triangle's normal.
    MeshSurface,
};
const EnumTable& EnumTableOf(ParticleShapeType);

/// The emission shape of a particle system, in its object's local space, offset by `position` and turned by
/// `rotation` (Euler degrees).
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    bool emitFromShell = false;
    glm::vec3 boxSize{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    /// Mesh surface: three corners per triangle (counter-clockwise seen from the side the normal points to).
    std::vector<glm::vec3> triangles;

    /// Replaces the triangles and refreshes the area weights.
    void SetTriangles(std::vector<glm::vec3> corners);

    /// Draws a start point and a unit direction from Engine::Random. A mesh surface without triangles
    /// behaves like a point.
    void Sample(glm::vec3& position, glm::vec3& direction) const;

    /// Refreshes cached values (area weights); Play calls it. Allocates only when the triangle count grew.
    void Prepare() const;

    void Fields(FieldVisitor& v);

private:
    mutable std::vector<float> cumulativeArea_;
    mutable std::size_t preparedTriangles_ = 0;
};

} // namespace Engine
