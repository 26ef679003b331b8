#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ModelGen {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTwoPi = 2.0f * kPi;

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 weights{1.0f, 0.0f}; // joint 0 (Tail), joint 1 (Head); used only by skinned meshes
};

// Colour chosen per triangle from its centroid and normal (after the current transform).
using ColorFn = std::function<glm::vec4(const glm::vec3& centroid, const glm::vec3& normal)>;

// Collects flat-shaded triangles: every triangle owns its three vertices and carries its face normal,
// which is what gives the low-poly look.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    const std::string& Name() const { return name_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::vector<Vertex>& Vertices() { return vertices_; }
    bool Skinned() const { return skinned_; }
    void SetSkinned(bool skinned) { skinned_ = skinned; }

    void SetColor(const glm::vec4& color);
    void SetColor(const glm::vec3& color) { SetColor(glm::vec4(color, 1.0f)); }
    void SetColorFn(ColorFn fn) { colorFn_ = std::move(fn); }
    void ClearColorFn() { colorFn_ = nullptr; }

    void Push(const glm::mat4& transform);
    void Pop();
    void Translate(const glm::vec3& t);
    void Rotate(float degrees, const glm::vec3& axis);
    void Scale(const glm::vec3& s);

    // Counter-clockwise seen from outside. UVs default to a box projection, one unit per world unit.
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua, const glm::vec2& ub,
                  const glm::vec2& uc);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // Like Triangle, but wound so that the face points along `outward` (given in the same local space).
    void TriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward);
    void TriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua, const glm::vec2& ub,
                        const glm::vec2& uc, const glm::vec3& outward);

    void Box(const glm::vec3& min, const glm::vec3& max);
    // Box with its edges along x and z bevelled by `bevel` (a chunky, friendly look).
    void BevelBox(const glm::vec3& min, const glm::vec3& max, float bevel);
    // Frustum along +y from y0 (radius r0) to y1 (radius r1); a radius of 0 gives a cone.
    void Frustum(float r0, float r1, float y0, float y1, int sides, bool caps = true, float phase = 0.0f);
    // Revolves the (radius, y) profile about the y axis; the ends are closed when the radius is not 0.
    void Lathe(const std::vector<glm::vec2>& profile, int sides, float phase = 0.0f);
    // Ellipsoid centred at the origin with the given radii.
    void Sphere(const glm::vec3& radii, int segments, int rings);
    // Subdivided icosahedron with each vertex pushed by a deterministic jitter (bushes, crowns of trees).
    void Blob(const glm::vec3& radii, int subdivisions, float jitter, std::uint32_t seed);
    // A simple polygon in the xy plane (counter-clockwise) extruded from z0 to z1.
    void Extrude(const std::vector<glm::vec2>& polygon, float z0, float z1);
    // Square-section tube through the points (a thin rod, a stalk, a tail).
    void Tube(const std::vector<glm::vec3>& points, float radius0, float radius1, int sides);

    void Append(const MeshBuilder& other);

    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    // Distance along `dir` (unit length) to the nearest triangle hit in front of `origin`.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& dir) const;

private:
    glm::vec4 ColorFor(const glm::vec3& centroid, const glm::vec3& normal) const;
    void Emit(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua, const glm::vec2& ub,
              const glm::vec2& uc, bool projectUv);

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<glm::mat4> stack_;
    glm::vec4 color_{1.0f};
    ColorFn colorFn_;
    bool skinned_ = false;
};

// Triangulates a simple counter-clockwise polygon by ear clipping; returns index triples.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& polygon);

// Transform that puts the origin at `origin` with +y along `dir`.
glm::mat4 AlongDirection(const glm::vec3& origin, const glm::vec3& dir);

// Small deterministic hash for jitter and scatter: same inputs, same values, on every run.
float Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

glm::vec4 Rgb(std::uint32_t hex);

} // namespace ModelGen
