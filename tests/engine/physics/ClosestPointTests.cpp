/*
 * Checks the closest-point queries of box, sphere and mesh colliders against answers worked out by
 * hand. Each test builds its own World, places one collider, queries it directly without stepping
 * physics, and compares through ExpectNear. A point in a solid shape must come back unchanged,
 * while a mesh made of loose triangles pulls it to the surface.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace PhysicsTest;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

struct ClosestCase {
    const char* name;
    glm::vec3 point;
    glm::vec3 expected;
};
// GoogleTest finds this overload by argument type and prints the case name in failure output
// instead of raw bytes.
void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestPointOnBox : public testing::TestWithParam<ClosestCase> {};

// An obstacle box of size (2, 2, 4) centred at (0, 1, 10): x -1..1, y 0..2, z 8..12.
TEST_P(ClosestPointOnBox, IsExact)
{
    World w;
    auto& box = w.Box("rock", {0, 1, 10}, {2, 2, 4}, kObstacle);
    ExpectNear(Engine::Physics::ClosestPoint(box, GetParam().point), GetParam().expected);
}

// Outside the box each axis is clamped on its own: BesideAnEdge takes x 3 to 1, keeps y 1, and
// takes z 7 to 8.
INSTANTIATE_TEST_SUITE_P(Table, ClosestPointOnBox,
                         testing::Values(ClosestCase{"BehindTheFace", {0, 1, 0}, {0, 1, 8}}, // a racer root behind the box
                                         ClosestCase{"BeyondTheFarFace", {0.5f, 0.5f, 20}, {0.5f, 0.5f, 12}},
                                         ClosestCase{"BesideAnEdge", {3, 1, 7}, {1, 1, 8}},
                                         ClosestCase{"OffACorner", {-4, 5, 14}, {-1, 2, 12}},
                                         ClosestCase{"OnTheSurface", {1, 1.5f, 9}, {1, 1.5f, 9}},
                                         ClosestCase{"Inside", {0.2f, 0.3f, 11}, {0.2f, 0.3f, 11}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosestPoint, BoxFollowsRotationScaleAndCentre)
{
    World w;
    auto& box = w.Box("rock", {5, 0, 0}, {1, 1, 1}, kObstacle);
    box.SetCenter({0, 0, 1});
    // The scale applies to the centre offset as well as the size, and the rotation then turns that
    // offset: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), so the box sits at (7, 0, 0) and spans
    // x 6..8.
    box.GetTransform().SetLocalScale({2, 2, 2});                                             // centre 2 ahead, half size 1
    box.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // ahead is +x
    ExpectNear(box.ClosestPoint({0, 0, 0}), {6, 0, 0});
    ExpectNear(box.ClosestPoint({7, 0, -5}), {7, 0, -1});
}

TEST(ClosestPoint, Sphere)
{
    World w;
    auto& ball = w.Sphere("ball", {0, 0, 0}, 0.5f);
    ball.SetCenter({0, 1, 0});
    // With unequal scales the radius follows the largest one, 0.5 * 2 = 1, and the shape stays
    // round.
    ball.GetTransform().SetLocalScale({1, 2, 1}); // radius 1 around (0, 2, 0)
    ExpectNear(ball.ClosestPoint({0, 2, 5}), {0, 2, 1});
    // The offset from the centre is (3, 4, 0) with length 5, so the surface point is (0, 2, 0) +
    // (0.6, 0.8, 0).
    ExpectNear(ball.ClosestPoint({3, 6, 0}), {0.6f, 2.8f, 0});
    ExpectNear(ball.ClosestPoint({0, 2.5f, 0}), {0, 2.5f, 0});
}

TEST(ClosestPoint, MeshTrianglesOrHull)
{
    World w;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    CubeMesh(1, positions, indices);
    auto& mesh = w.Object("crate", {0, 0, 10}, kObstacle).AddComponent<Engine::MeshCollider>();
    // With nothing to measure against, the query returns its own point.
    ExpectNear(mesh.ClosestPoint({1, 2, 3}), {1, 2, 3}); // no triangles yet
    mesh.SetTriangles(positions, indices);
    mesh.GetTransform().SetLocalScale({1, 1, 2}); // z 8..12
    ExpectNear(mesh.ClosestPoint({0, 0, 0}), {0, 0, 8});
    ExpectNear(mesh.ClosestPoint({3, 3, 10}), {1, 1, 10});
    // The top face is 0.5 away, nearer than the sides at 1 and the ends at 2.
    ExpectNear(mesh.ClosestPoint({0, 0.5f, 10}), {0, 1, 10}); // a shell has no inside

    mesh.SetConvex(true);
    // Outside points on the convex hull are compared with a looser tolerance than the default
    // 1e-4.
    ExpectNear(mesh.ClosestPoint({0, 0, 0}), {0, 0, 8}, 3e-3f);
    ExpectNear(mesh.ClosestPoint({3, 3, 10}), {1, 1, 10}, 3e-3f);
    ExpectNear(mesh.ClosestPoint({0, 0.5f, 10}), {0, 0.5f, 10}); // inside the hull
}
