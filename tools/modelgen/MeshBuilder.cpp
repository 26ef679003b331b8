/*
 * Builds flat-shaded triangle meshes from simple shapes under a stack of transforms. The shape
 * methods work in local space and pass their triangles through Triangle to Emit, which applies the
 * top matrix, corrects the winding, computes the face normal and colour and stores three new
 * vertices. Transform and colour are therefore fixed at the moment a shape is added, and later
 * changes touch new shapes alone. Bounds and ray queries read the stored, already transformed
 * vertices. Append merges the finished triangles of another builder without going through Emit.
 */
#include "MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

namespace ModelGen {

namespace {

// The length is twice the triangle's area and the direction follows the winding, so callers use
// the sign of a dot product with it or divide by the length themselves.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return glm::cross(b - a, c - a); }

// Drops the coordinate along which the normal is largest, so the texture is projected from the
// side the face looks towards most. With normal (0, 1, 0) the point (2, 5, 3) gets the UV (2, 3).
// On a tie y wins over x and z, and x wins over z.
glm::vec2 BoxUv(const glm::vec3& p, const glm::vec3& n)
{
    const glm::vec3 an = glm::abs(n);
    if (an.y >= an.x && an.y >= an.z) return {p.x, p.z};
    if (an.x >= an.z) return {p.z, p.y};
    return {p.x, p.y};
}

} // namespace

// Mixes the three inputs in unsigned arithmetic, where overflow wraps by definition, so the result
// does not depend on the platform.
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, which keeps the result in [0, 1). Converting all 32
    // bits could round up and return 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Builds a rotation whose columns are the images of the local axes, with the origin as the fourth
// column. The direction may have any length except zero, which cannot be normalised. For (0, 1, 0)
// the axes come out as the world axes.
glm::mat4 AlongDirection(const glm::vec3& origin, const glm::vec3& dir)
{
    const glm::vec3 y = glm::normalize(dir);
    // Keep local x as close to world x as possible, so things leaning forward or back do not twist.
    glm::vec3 x = glm::vec3(1.0f, 0.0f, 0.0f) - y * y.x;
    // When the direction runs along world x, nothing is left of x after the projection, so world
    // -z takes its place. For (1, 0, 0) this gives local x = (0, 0, -1) and local z = (0, -1, 0).
    if (glm::length(x) < 1e-3f) x = glm::vec3(0.0f, 0.0f, -1.0f) - y * (-y.z);
    x = glm::normalize(x);
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
}

// Reads the value as 0xRRGGBB with full opacity: 0xFF8000 gives about (1, 0.502, 0, 1). Bits above
// the lowest 24 are ignored.
glm::vec4 Rgb(std::uint32_t hex)
{
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// The identity at the bottom of the stack lets the other methods read stack_.back() without a
// check; Pop refuses to remove it.
MeshBuilder::MeshBuilder(std::string name) : name_(std::move(name)) { stack_.push_back(glm::mat4(1.0f)); }

// Clears the colour function too, because ColorFor prefers it and would otherwise hide the new
// colour.
void MeshBuilder::SetColor(const glm::vec4& color)
{
    color_ = color;
    colorFn_ = nullptr;
}

// The new matrix is multiplied on the right, so it acts inside the current local space: points go
// through it first and through the outer transforms after.
void MeshBuilder::Push(const glm::mat4& transform) { stack_.push_back(stack_.back() * transform); }

void MeshBuilder::Pop()
{
    if (stack_.size() <= 1) throw std::logic_error("MeshBuilder::Pop without Push in mesh " + name_);
    stack_.pop_back();
}

// Translate, Rotate and Scale change the top matrix in place, so a Push must come before them if a
// Pop is to undo them. The last call acts on a point first: after Translate by (5, 0, 0) and Scale
// by 2, the point (1, 0, 0) lands at x = 7.
void MeshBuilder::Translate(const glm::vec3& t) { stack_.back() = glm::translate(stack_.back(), t); }
void MeshBuilder::Rotate(float degrees, const glm::vec3& axis)
{
    stack_.back() = glm::rotate(stack_.back(), glm::radians(degrees), glm::normalize(axis));
}
void MeshBuilder::Scale(const glm::vec3& s) { stack_.back() = glm::scale(stack_.back(), s); }

// The function gets the centroid and normal after the transform, so a colour rule based on height,
// for example, sees the height in the finished mesh.
glm::vec4 MeshBuilder::ColorFor(const glm::vec3& centroid, const glm::vec3& normal) const
{
    return colorFn_ ? colorFn_(centroid, normal) : color_;
}

// The one place where shapes turn into vertices. The corners arrive in local space,
// counter-clockwise from outside; with projectUv set the given UVs are ignored and BoxUv derives
// them from the transformed position, so the texture does not stretch when a shape is scaled.
void MeshBuilder::Emit(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0, const glm::vec2& ua,
                       const glm::vec2& ub0, const glm::vec2& uc0, bool projectUv)
{
    const glm::mat4& m = stack_.back();
    glm::vec3 a = glm::vec3(m * glm::vec4(a0, 1.0f));
    glm::vec3 b = glm::vec3(m * glm::vec4(b0, 1.0f));
    glm::vec3 c = glm::vec3(m * glm::vec4(c0, 1.0f));
    glm::vec2 ub = ub0, uc = uc0;
    // A mirroring transform has a negative determinant and reverses the winding. Swapping two
    // corners together with their UVs turns the face outward again.
    if (glm::determinant(glm::mat3(m)) < 0.0f) {
        std::swap(b, c);
        std::swap(ub, uc);
    }
    // The cross product is as long as the product of both edges times the sine of their angle, so
    // the relative limit below rejects thin triangles at any scale. The absolute limit catches
    // coincident corners, for which the relative limit is itself zero.
    const glm::vec3 cross = FaceNormal(a, b, c);
    const float len = glm::length(cross);
    // Slivers (an edge collapsed to a point) have no valid normal and nothing to see.
    if (len < 1e-6f * glm::length(b - a) * glm::length(c - a) || len < 1e-10f) return;
    const glm::vec3 n = cross / len;
    const glm::vec4 col = ColorFor((a + b + c) / 3.0f, n);
    const std::array<glm::vec3, 3> p{a, b, c};
    const std::array<glm::vec2, 3> uv{ua, ub, uc};
    for (int i = 0; i < 3; ++i) {
        Vertex v;
        v.position = p[i];
        v.normal = n;
        v.uv = projectUv ? BoxUv(p[i], n) : uv[i];
        v.color = col;
        vertices_.push_back(v);
    }
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Emit(a, b, c, {}, {}, {}, true); }

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua,
                           const glm::vec2& ub, const glm::vec2& uc)
{
    Emit(a, b, c, ua, ub, uc, false);
}

// The corners must go round the outline, since the quad is split along the diagonal from a to c.
// Each half gets its own normal, so four corners that are not in one plane show a crease.
void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d)
{
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// The test runs in local space before the transform, which is enough because Emit deals with
// mirroring. Just the sign of the dot product counts, so outward needs no unit length.
void MeshBuilder::TriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward)
{
    if (glm::dot(FaceNormal(a, b, c), outward) < 0.0f)
        Triangle(a, c, b);
    else
        Triangle(a, b, c);
}

// The UVs of b and c are swapped together with their corners, so each corner keeps its own texture
// coordinate.
void MeshBuilder::TriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec2& ua,
                                 const glm::vec2& ub, const glm::vec2& uc, const glm::vec3& outward)
{
    if (glm::dot(FaceNormal(a, b, c), outward) < 0.0f)
        Triangle(a, c, b, ua, uc, ub);
    else
        Triangle(a, b, c, ua, ub, uc);
}

namespace {

// Emits a triangle wound so that its normal agrees with `expected` (both in the builder's local space).
template <typename F>
void Oriented(F&& emit, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& expected)
{
    // A product of exactly zero keeps the given order, so the expected direction must not lie in
    // the plane of the triangle if the winding is to be decided here.
    if (glm::dot(FaceNormal(a, b, c), expected) < 0.0f)
        emit(a, c, b);
    else
        emit(a, b, c);
}

} // namespace

void MeshBuilder::Box(const glm::vec3& mn, const glm::vec3& mx)
{
    const glm::vec3 centre = (mn + mx) * 0.5f;
    // The bits of the index pick max over min: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // binary 101, so it sits at max x, min y, max z.
    auto corner = [&](int i) { return glm::vec3((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z); };
    // Each row walks round one side, so that it can be split along its first diagonal. The four
    // corners of {1, 3, 7, 5} all have bit 0 set, which makes it the +x side. The direction of the
    // walk does not matter, as Oriented fixes the winding.
    static constexpr int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    for (const auto& f : faces) {
        const glm::vec3 a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
        const glm::vec3 expected = (a + b + c + d) * 0.25f - centre;
        Oriented(emit, a, b, c, expected);
        Oriented(emit, a, c, d, expected);
    }
}

void MeshBuilder::BevelBox(const glm::vec3& mn, const glm::vec3& mx, float bevel)
{
    // An octagonal prism along y: the vertical edges are cut, the top edges are cut too.
    const float bx = std::min(bevel, (mx.x - mn.x) * 0.45f);
    // Each cut is held to 45 percent of its side, so the two cuts on one side of the outer ring
    // cannot meet. On a side of length 1 a bevel of 0.6 becomes 0.45 and leaves 0.1 between them.
    const float bz = std::min(bevel, (mx.z - mn.z) * 0.45f);
    const float by = std::min(bevel, (mx.y - mn.y) * 0.45f);
    // Gives the eight corners in order round the outline, as (x, z) pairs. Both rings come from
    // here, so equal indices match and the sloped band can join them corner by corner.
    auto ring = [&](float inset) {
        return std::vector<glm::vec2>{{mn.x + bx + inset, mn.z + inset}, {mx.x - bx - inset, mn.z + inset},
                                      {mx.x - inset, mn.z + bz + inset}, {mx.x - inset, mx.z - bz - inset},
                                      {mx.x - bx - inset, mx.z - inset}, {mn.x + bx + inset, mx.z - inset},
                                      {mn.x + inset, mx.z - bz - inset}, {mn.x + inset, mn.z + bz + inset}};
    };
    const auto outer = ring(0.0f);
    const auto inner = ring(std::min(bx, bz) * 0.7f);
    const glm::vec3 centre = (mn + mx) * 0.5f;
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    const float yTop = mx.y - by;
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        const glm::vec3 a(outer[i].x, mn.y, outer[i].y), b(outer[j].x, mn.y, outer[j].y);
        const glm::vec3 c(outer[j].x, yTop, outer[j].y), d(outer[i].x, yTop, outer[i].y);
        // Points from the axis of the box to the middle of this wall, with no height part because
        // the wall is vertical.
        const glm::vec3 out = glm::vec3((a + b).x * 0.5f - centre.x, 0.0f, (a + b).z * 0.5f - centre.z);
        Oriented(emit, a, b, c, out);
        Oriented(emit, a, c, d, out);
        const glm::vec3 e(inner[j].x, mx.y, inner[j].y), f(inner[i].x, mx.y, inner[i].y);
        // Adding an upward part as long as the outward one gives a direction between the wall and
        // the top, which is enough to orient the sloped band.
        const glm::vec3 slope = out + glm::vec3(0.0f, glm::length(out), 0.0f);
        Oriented(emit, d, c, e, slope);
        Oriented(emit, d, e, f, slope);
    }
    // Both caps are fans from corner 0, which works because the outline is convex. The bottom uses
    // the outer ring, as its edges are not bevelled, and the top uses the smaller inner one.
    for (size_t i = 1; i + 1 < outer.size(); ++i) {
        Oriented(emit, glm::vec3(outer[0].x, mn.y, outer[0].y), glm::vec3(outer[i].x, mn.y, outer[i].y),
                 glm::vec3(outer[i + 1].x, mn.y, outer[i + 1].y), glm::vec3(0, -1, 0));
        Oriented(emit, glm::vec3(inner[0].x, mx.y, inner[0].y), glm::vec3(inner[i].x, mx.y, inner[i].y),
                 glm::vec3(inner[i + 1].x, mx.y, inner[i + 1].y), glm::vec3(0, 1, 0));
    }
}

// A cap is made by starting or ending the profile on the axis, so that Lathe sweeps a flat disc. A
// radius of 0 needs no cap, because that end is already a point.
void MeshBuilder::Frustum(float r0, float r1, float y0, float y1, int sides, bool caps, float phase)
{
    std::vector<glm::vec2> profile;
    if (caps && r0 > 0.0f) profile.push_back({0.0f, y0});
    profile.push_back({r0, y0});
    profile.push_back({r1, y1});
    if (caps && r1 > 0.0f) profile.push_back({0.0f, y1});
    Lathe(profile, sides, phase);
}

// Each pair of neighbouring profile points becomes a band of quads round the axis. The profile
// must run from bottom to top on the outside, since its direction decides which way the faces
// look. Nothing is added at the ends, so a closed end needs a profile point on the axis.
void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int sides, float phase)
{
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p = profile[i], q = profile[i + 1];
        const glm::vec2 d = q - p;
        // Outward side of a profile walked from bottom to top is to its right.
        const glm::vec2 n2(d.y, -d.x);
        for (int s = 0; s < sides; ++s) {
            const float a0 = phase + 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const float a1 = phase + 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(sides);
            // The expected normal is taken at the middle angle of the segment, where it matches
            // the flat face.
            const float am = (a0 + a1) * 0.5f;
            const glm::vec3 expected(n2.x * std::cos(am), n2.y, n2.x * std::sin(am));
            const glm::vec3 p0(p.x * std::cos(a0), p.y, p.x * std::sin(a0));
            const glm::vec3 p1(p.x * std::cos(a1), p.y, p.x * std::sin(a1));
            const glm::vec3 q0(q.x * std::cos(a0), q.y, q.x * std::sin(a0));
            const glm::vec3 q1(q.x * std::cos(a1), q.y, q.x * std::sin(a1));
            // When one end of the band lies on the axis, its two points coincide and the quad is a
            // single triangle; the half that would have no area is left out.
            if (p.x > 1e-6f) Oriented(emit, p0, p1, q1, expected);
            if (q.x > 1e-6f) Oriented(emit, p0, q1, q0, expected);
        }
    }
}

void MeshBuilder::Sphere(const glm::vec3& radii, int segments, int rings)
{
    // r runs from the +y pole (0) to the -y pole (rings), s runs round the y axis. The unit point
    // is scaled per axis at the end, which turns the sphere into an ellipsoid.
    auto point = [&](int s, int r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radii;
    };
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            // The shape is centred on the origin, so the middle of a face also serves as its
            // outward direction.
            const glm::vec3 expected = (a + b + c + d) * 0.25f;
            // In the first ring a and b both sit on the pole, in the last one c and d do, so one
            // triangle of each quad is dropped there.
            if (r != 0) Oriented(emit, a, b, c, expected);
            if (r != rings - 1) Oriented(emit, a, c, d, expected);
        }
    }
}

// Starts from 12 corners and 20 faces on the unit sphere, subdivides, then moves each vertex along
// its own ray and scales it by the radii. Keep jitter below 1, or a vertex may reach the centre or
// pass through it.
void MeshBuilder::Blob(const glm::vec3& radii, int subdivisions, float jitter, std::uint32_t seed)
{
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> verts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                    {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& v : verts) v = glm::normalize(v);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each pass splits a face into four, three at the corners and one in the middle: 20 faces
    // become 80, then 320.
    for (int s = 0; s < subdivisions; ++s) {
        // Two faces share each edge, and the sorted index pair makes both find the same midpoint.
        // Without this the copies would get different jitter and the surface would crack open.
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            const auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalising lifts the midpoint from the chord onto the sphere, so subdivision makes
            // the shape rounder.
            verts.push_back(glm::normalize(verts[a] + verts[b]));
            const int idx = static_cast<int>(verts.size()) - 1;
            mid.emplace(key, idx);
            return idx;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& f : faces) {
            const int ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    std::vector<glm::vec3> moved(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        // Maps the hash from [0, 1) to a factor between 1 - jitter and 1 + jitter. With jitter 0.2
        // a hash of 0.25 gives 0.9. The hash takes the vertex index, so changing the order in
        // which vertices are made changes the shape for the same seed.
        const float k = 1.0f + jitter * (2.0f * Hash01(seed, static_cast<std::uint32_t>(i)) - 1.0f);
        moved[i] = verts[i] * k * radii;
    }
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    for (const auto& f : faces) {
        // The direction comes from the vertices before jitter, so uneven displacement does not
        // disturb it.
        const glm::vec3 expected = verts[f[0]] + verts[f[1]] + verts[f[2]];
        Oriented(emit, moved[f[0]], moved[f[1]], moved[f[2]], expected * radii);
    }
}

// Cuts off one convex corner at a time until three points remain, so n points give n - 2
// triangles. The counter-clockwise square 0, 1, 2, 3 yields (3, 0, 1) and then (1, 2, 3). Fewer
// than three points give an empty result.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& polygon)
{
    std::vector<int> idx(polygon.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<int> out;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Skips reflex corners, where the triangle would lie outside the polygon, and straight
            // ones, where it would have no area.
            if (cross(a, b, c) <= 1e-9f) continue;
            bool inside = false;
            for (int other : idx) {
                if (other == ia || other == ib || other == ic) continue;
                const glm::vec2 p = polygon[other];
                // A point on the border counts as inside, so a corner is not cut off along a line
                // that touches another vertex.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The scan starts again after each cut, because erasing a point changes the neighbours
            // and may turn a blocked corner into one that can be cut.
            break;
        }
        if (!clipped) throw std::runtime_error("polygon cannot be triangulated (not simple or not counter-clockwise)");
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

// The polygon is triangulated before anything is emitted, so a bad outline throws without leaving
// half a shape behind. The cap at z1 faces +z and the one at z0 faces -z, so z0 must be the
// smaller value.
void MeshBuilder::Extrude(const std::vector<glm::vec2>& polygon, float z0, float z1)
{
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    const std::vector<int> tris = TriangulatePolygon(polygon);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 a = polygon[tris[i]], b = polygon[tris[i + 1]], c = polygon[tris[i + 2]];
        Oriented(emit, {a, z1}, {b, z1}, {c, z1}, {0, 0, 1});
        Oriented(emit, {a, z0}, {b, z0}, {c, z0}, {0, 0, -1});
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        // The right-hand side of an edge is the outside of a counter-clockwise outline. The edge
        // from (0, 0) to (1, 0) gives (0, -1), which points away from a polygon above it.
        const glm::vec3 out(q.y - p.y, p.x - q.x, 0.0f);
        Oriented(emit, {p, z0}, {q, z0}, {q, z1}, out);
        Oriented(emit, {p, z0}, {q, z1}, {p, z1}, out);
    }
}

// Places a ring of points round each path point and joins neighbouring rings. Neighbouring path
// points must differ, or the direction between them cannot be normalised. Fewer than two points
// add nothing.
void MeshBuilder::Tube(const std::vector<glm::vec3>& points, float radius0, float radius1, int sides)
{
    if (points.size() < 2) return;
    auto emit = [this](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Triangle(a, b, c); };
    std::vector<std::vector<glm::vec3>> rings;
    glm::vec3 prevSide(1.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 dir = glm::normalize(i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1]);
        // Takes the side vector of the previous ring and removes the part along the new direction.
        // Carrying it on like this keeps the rings from twisting against each other along a bend.
        glm::vec3 side = prevSide - dir * glm::dot(prevSide, dir);
        // If the path turns straight along the previous side vector, nothing is left of it and a
        // new one is made from z, or from y when the path itself runs along z.
        if (glm::length(side) < 1e-4f) side = glm::cross(dir, glm::vec3(0, 0, 1));
        if (glm::length(side) < 1e-4f) side = glm::cross(dir, glm::vec3(0, 1, 0));
        side = glm::normalize(side);
        prevSide = side;
        const glm::vec3 up = glm::cross(dir, side);
        // The radius changes by point number and not by distance: with three points and radii 0.4
        // and 0.2 the middle ring gets 0.3 wherever it lies.
        const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float r = radius0 + (radius1 - radius0) * t;
        std::vector<glm::vec3> ring;
        for (int s = 0; s < sides; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            ring.push_back(points[i] + (side * std::cos(a) + up * std::sin(a)) * r);
        }
        rings.push_back(std::move(ring));
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const glm::vec3 mid = (points[i] + points[i + 1]) * 0.5f;
        for (int s = 0; s < sides; ++s) {
            const int t = (s + 1) % sides;
            const glm::vec3 a = rings[i][s], b = rings[i][t], c = rings[i + 1][t], d = rings[i + 1][s];
            const glm::vec3 out = (a + b + c + d) * 0.25f - mid;
            Oriented(emit, a, b, c, out);
            Oriented(emit, a, c, d, out);
        }
    }
    const glm::vec3 startDir = points.front() - points[1];
    const glm::vec3 endDir = points.back() - points[points.size() - 2];
    // Closes each end with a fan, facing away from the rest of the path. An end with radius 0 is
    // already a point and gets no cap.
    for (int s = 1; s + 1 < sides; ++s) {
        if (radius0 > 1e-6f) Oriented(emit, rings.front()[0], rings.front()[s], rings.front()[s + 1], startDir);
        if (radius1 > 1e-6f) Oriented(emit, rings.back()[0], rings.back()[s], rings.back()[s + 1], endDir);
    }
}

// Copies the finished triangles through the current transform. Colours, UVs and weights are taken
// over as they are, so neither this builder's colour nor its colour function applies to them.
void MeshBuilder::Append(const MeshBuilder& other)
{
    const glm::mat4& m = stack_.back();
    // Normals need the inverse transpose to stay perpendicular to their faces under uneven
    // scaling, which is why the upper 3x3 part must be invertible.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
    const auto& src = other.vertices_;
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
        std::array<Vertex, 3> tri{src[i], src[i + 1], src[i + 2]};
        for (auto& v : tri) {
            v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
            v.normal = glm::normalize(nm * v.normal);
        }
        // The inverse transpose already keeps the normals on the outer side of a mirrored mesh, so
        // just the winding has to be reversed to match them.
        if (flip) std::swap(tri[1], tri[2]);
        vertices_.insert(vertices_.end(), tri.begin(), tri.end());
    }
}

// Without vertices the minimum stays at the largest float and BoundsMax at the lowest, so min is
// greater than max for an empty mesh.
glm::vec3 MeshBuilder::BoundsMin() const
{
    glm::vec3 mn(std::numeric_limits<float>::max());
    for (const auto& v : vertices_) mn = glm::min(mn, v.position);
    return mn;
}

glm::vec3 MeshBuilder::BoundsMax() const
{
    glm::vec3 mx(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices_) mx = glm::max(mx, v.position);
    return mx;
}

// Solves for the hit point in barycentric coordinates u and v (the Möller-Trumbore test). The ray
// is given in the space of the stored vertices, so the current transform plays no part. Taking the
// absolute value of det lets both sides of a triangle be hit. The result is empty when nothing
// lies in front of the origin.
std::optional<float> MeshBuilder::Raycast(const glm::vec3& origin, const glm::vec3& dir) const
{
    std::optional<float> best;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const glm::vec3 a = vertices_[i].position, b = vertices_[i + 1].position, c = vertices_[i + 2].position;
        const glm::vec3 e1 = b - a, e2 = c - a;
        const glm::vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-6f * glm::length(e1) * glm::length(e2)) continue; // edge-on or degenerate
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        if (u < 0.0f || u > 1.0f) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float t = glm::dot(e2, q) / det;
        if (t > 0.0f && (!best || t < *best)) best = t;
    }
    return best;
}

} // namespace ModelGen
