/*
 * Checks box overlaps and box sweeps against box, sphere and mesh colliders placed at distances
 * worked out by hand. Most tests build a fresh World, place colliders just inside or just outside
 * the reach of a query, and compare the names, counts or distances that come back. Several change
 * a transform, size, layer or enabled state between queries, some with a physics step in between
 * and some without, to pin down when a change must be visible. Expected values follow from full
 * sizes on colliders and half sizes on query boxes.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace PhysicsTest;
using Names_ = std::vector<std::string>;

namespace {
const glm::quat kNoRotation(1, 0, 0, 0);
const unsigned kObstacleMask = 1u << kObstacle;
const unsigned kRacerProbeMask = (1u << kObstacle) | (1u << kInteractable);

// Around a query box of half size 1 at the origin: things it touches and things it just misses.
struct Surroundings : World {
    Surroundings()
    {
        Box("tree", {0, 0, 0}, {1, 1, 1}, kDefault);                     // inside, wrong layer
        // A full size of 1 puts its near face at 1.4 - 0.5 = 0.9, inside the query's face at 1.
        Box("rock", {1.4f, 0, 0}, {1, 1, 1}, kObstacle);                 // overlaps by 0.1
        Box("nearMiss", {0, 0, 1.52f}, {1, 1, 1}, kObstacle);            // 0.02 gap
        // The nearest edge of the query box runs through (1, 1), so the distance is 0.4 * sqrt(2)
        // = 0.566, more than the radius of 0.5.
        Sphere("ballMiss", {1.4f, 1.4f, 0}, 0.5f, kObstacle);            // bounds overlap, shape misses the edge
        Box("pad", {0, 0, -1.45f}, {1, 1, 1}, kInteractable);            // overlaps by 0.05
        // Here the distance to the same edge is 0.3 * sqrt(2) = 0.424, less than the radius.
        Sphere("ball", {1.3f, 1.3f, 0}, 0.5f, kObstacle);                // reaches over the edge
        Box("ghost", {0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, kObstacle, true); // a trigger
    }
    Names_ Overlap(unsigned mask, Engine::QueryTriggers triggers = Engine::QueryTriggers::Ignore,
                   const glm::quat& rotation = kNoRotation)
    {
        std::vector<Engine::Collider*> found{nullptr, nullptr}; // stale content is cleared
        const std::size_t n = physics.OverlapBox({0, 0, 0}, {1, 1, 1}, rotation, mask, found, triggers);
        // The returned count and the size of the list must agree, which also fails if the two null
        // entries were kept.
        EXPECT_EQ(n, found.size());
        return Names(found);
    }
};

std::vector<Engine::Collider*> At(World& w, const glm::vec3& point, unsigned mask = ~0u)
{
    std::vector<Engine::Collider*> found;
    // A box of half size 0.01 stands in for a point, so expected reach is accurate to about a
    // hundredth of a unit.
    w.physics.OverlapBox(point, {0.01f, 0.01f, 0.01f}, kNoRotation, mask, found);
    return found;
}
} // namespace

TEST(OverlapBox, FindsExactlyTheTouchedCollidersOfTheMaskedLayersInCreationOrder)
{
    Surroundings w;
    // The expected order is that of creation in the constructor, not of distance: pad comes before
    // ball because it was made first.
    EXPECT_EQ(w.Overlap(kRacerProbeMask), (Names_{"rock", "pad", "ball"}));
    EXPECT_EQ(w.Overlap(kObstacleMask), (Names_{"rock", "ball"}));
    EXPECT_EQ(w.Overlap(~0u), (Names_{"tree", "rock", "pad", "ball"}));
    // An empty mask selects no layer, so even the tree around the origin is left out.
    EXPECT_EQ(w.Overlap(0u), Names_{});
}

TEST(OverlapBox, TriggersOnlyWhenAsked)
{
    Surroundings w;
    // The ghost joins the solid colliders instead of replacing them, and keeps its place in
    // creation order.
    EXPECT_EQ(w.Overlap(kObstacleMask, Engine::QueryTriggers::Collide), (Names_{"rock", "ball", "ghost"}));
}

TEST(OverlapBox, RotationTurnsTheBox)
{
    World w;
    w.Box("east", {1.7f, 0, 0}, {0.8f, 0.8f, 0.8f}, kObstacle); // from x = 1.3: beyond the face, within the corner
    std::vector<Engine::Collider*> found;
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 0}, {1, 1, 1}, kNoRotation, kObstacleMask, found), 0u);
    // Turned by 45 degrees about y, the box reaches sqrt(2) = 1.414 along x at its edge, past the
    // collider's face at 1.7 - 0.4 = 1.3.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 0}, {1, 1, 1}, turned, kObstacleMask, found), 1u);
}

TEST(OverlapBox, SeesMovesWithoutAStep)
{
    World w;
    auto& rock = w.Box("rock", {5, 0, 0}, {1, 1, 1}, kObstacle);
    w.Step();
    EXPECT_TRUE(At(w, {0, 0, 0}).empty());
    // No step follows, so the query itself has to pick up the move. The rock now spans z from -0.1
    // to 0.9 and covers the origin.
    rock.GetTransform().SetPosition({0, 0, 0.4f});
    EXPECT_EQ(Names(At(w, {0, 0, 0})), Names_{"rock"});
}

TEST(OverlapBox, ColliderResizedEveryFrameIsFoundAtItsNewSize)
{
    World w;
    auto& racer = w.Box("racer", {0, 0, 0}, {0.8f, 1, 1}, kCharacter);
    const glm::vec3 probe(0, 0.5f, 4.2f);
    for (int frame = 0; frame <= 10; ++frame) {
        // The body's length L grows by 0.5 per frame; the box spans 0.5 behind to 0.5 beyond it.
        const float length = 0.5f * static_cast<float>(frame);
        // Size and centre have to change together: size length + 1 around length / 2 keeps the
        // back at -0.5 while the front moves to length + 0.5.
        racer.SetSize({0.8f, 1, length + 1});
        racer.SetCenter({0, 0.5f, length * 0.5f});
        // The probe's near side is at 4.19. Frame 7 reaches 3.5 + 0.5 = 4.0 and misses; frame 8
        // reaches 4.5 and hits.
        const bool reaches = length + 0.5f >= probe.z - 0.01f;
        // Asked before this frame's step, so the new size must count without waiting for one.
        EXPECT_EQ(At(w, probe).size(), reaches ? 1u : 0u) << "frame " << frame;
        w.Step();
    }
}

TEST(OverlapBox, ChildColliderFollowsItsParentsMoveRotationAndScale)
{
    World w;
    Engine::SceneObject& parent = w.Object("parent", {0, 0, 0}, kDefault);
    w.Box("child", {0, 0, 1}, {1, 1, 1}, kObstacle, false, &parent);
    w.Step();
    // The child spans z from 0.5 to 1.5 here, which makes 1.4 a point inside it.
    ASSERT_EQ(At(w, {0, 0, 1.4f}).size(), 1u);

    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2}); // child centre at z = 2, half size 1
    EXPECT_TRUE(At(w, {0, 0, 1}).empty());
    // Scaled, the child spans z from 1 to 3 around x = 10, so 2.9 is inside and 3.1 below is
    // outside.
    EXPECT_EQ(At(w, {10, 0, 2.9f}).size(), 1u);
    EXPECT_TRUE(At(w, {10, 0, 3.1f}).empty());
    // Close to a corner of the box from 9 to 11 in x, -1 to 1 in y and 1 to 3 in z; this fails if
    // the scale reached only the position and not the size.
    EXPECT_EQ(At(w, {10.9f, 0.9f, 1.1f}).size(), 1u);

    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // +z turns to +x
    w.Step();
    EXPECT_TRUE(At(w, {10, 0, 2.9f}).empty());
    // The centre has swung from (10, 0, 2) to (12, 0, 0), so the box covers x from 11 to 13.
    EXPECT_EQ(At(w, {12.9f, 0, 0}).size(), 1u);
}

// Colliders laid once are not looked at again until they change: each kind of change must still reach
// the physics, also when something else read the moved transform before the query.
TEST(OverlapBox, ALaidColliderIsSeenAgainAfterEachKindOfChange)
{
    World w;
    Engine::SceneObject& parent = w.Object("parent", {0, 0, 0}, kDefault);
    auto& child = w.Box("child", {0, 0, 1}, {1, 1, 1}, kObstacle, false, &parent);
    w.Box("still", {-20, 0, 0}, {1, 1, 1}, kObstacle);
    // A few steps without changes let the colliders come to rest before the first change is made.
    w.Step(3);
    ASSERT_EQ(Names(At(w, {0, 0, 1.4f}, kObstacleMask)), Names_{"child"});

    // Only the parent is moved; the child's own local position stays as it was, so the change has
    // to reach its collider through the hierarchy.
    parent.GetTransform().SetPosition({5, 0, 0});
    child.GetTransform().Position(); // read before the physics looks
    w.Step();
    EXPECT_TRUE(At(w, {0, 0, 1.4f}).empty());
    EXPECT_EQ(Names(At(w, {5, 0, 1.4f}, kObstacleMask)), Names_{"child"});

    child.Object().SetLayer(kInteractable);
    w.Step();
    // Both masks are tried after the layer change: the old layer must lose the collider and the
    // new one must gain it.
    EXPECT_TRUE(At(w, {5, 0, 1.4f}, kObstacleMask).empty());
    EXPECT_EQ(Names(At(w, {5, 0, 1.4f}, 1u << kInteractable)), Names_{"child"});

    child.SetSize({4, 1, 1});
    w.Step();
    // With a width of 4 around x = 5 the box ends at 7; at the old width it ended at 5.5 and would
    // miss this probe.
    EXPECT_EQ(Names(At(w, {6.9f, 0, 1}, 1u << kInteractable)), Names_{"child"});

    child.SetEnabled(false);
    w.Step();
    EXPECT_TRUE(At(w, {5, 0, 1}).empty());
    parent.GetTransform().SetPosition({-5, 0, 0}); // moved while out of play
    child.SetEnabled(true);
    w.Step();
    EXPECT_TRUE(At(w, {5, 0, 1}).empty());
    EXPECT_EQ(Names(At(w, {-5, 0, 1}, 1u << kInteractable)), Names_{"child"});
    // The collider that was not touched must still be found after all the changes to its
    // neighbour.
    EXPECT_EQ(Names(At(w, {-20, 0, 0}, kObstacleMask)), Names_{"still"});
}

TEST(OverlapBox, SphereRadiusGrowsWithTheLargestScale)
{
    World w;
    auto& ball = w.Sphere("ball", {0, 0, 0}, 0.5f, kObstacle);
    // A sphere stays a sphere under uneven scale: the radius becomes 0.5 * 3 = 1.5 in all
    // directions, so it grows along x although the x scale is 1.
    ball.GetTransform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(At(w, {1.45f, 0, 0}).size(), 1u);
    EXPECT_TRUE(At(w, {1.55f, 0, 0}).empty());
}

namespace {
struct MeshFloor : World {
    // The World base is complete before this member is initialised, so the scene is ready to
    // create the object.
    Engine::MeshCollider& floor = Object("floor", {0, 0, 0}, kDefault).AddComponent<Engine::MeshCollider>();
    MeshFloor()
    {
        const std::vector<glm::vec3> quad{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles are wound so that their normals point to +y.
        const std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
        floor.SetTriangles(quad, indices);
    }
    std::size_t Touching(const glm::vec3& center)
    {
        std::vector<Engine::Collider*> found;
        return physics.OverlapBox(center, {0.5f, 0.5f, 0.5f}, kNoRotation, ~0u, found);
    }
};
} // namespace

TEST(MeshCollider, TrianglesAreFoundExactlyAndScaleWithTheObject)
{
    MeshFloor w;
    // The query box has half size 0.5, so its underside is at -0.01 and crosses the plane; at 0.52
    // it hovers 0.02 above it.
    EXPECT_EQ(w.Touching({0, 0.49f, 0}), 1u);
    EXPECT_EQ(w.Touching({0, 0.52f, 0}), 0u);
    // The box starts at x = 6.5, beyond the floor's edge at 5. Scaling x by 2 moves that edge to
    // 10, and the same query then hits.
    EXPECT_EQ(w.Touching({7, 0.4f, 0}), 0u);
    w.floor.GetTransform().SetLocalScale({2, 1, 2});
    EXPECT_EQ(w.Touching({7, 0.4f, 0}), 1u);
}

TEST(MeshCollider, ConvexHullIsSolid)
{
    World w;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    CubeMesh(1, positions, indices);
    auto& mesh = w.Object("crate", {0, 0, 0}, kObstacle).AddComponent<Engine::MeshCollider>();
    mesh.SetTriangles(positions, indices);
    std::vector<Engine::Collider*> found;
    auto small = [&](const glm::vec3& c) { return w.physics.OverlapBox(c, {0.1f, 0.1f, 0.1f}, kNoRotation, ~0u, found); };
    EXPECT_EQ(small({0, 0, 0}), 0u); // deep inside, a hollow shell of triangles is not touched
    // The small box spans z from 0.95 to 1.15 and so cuts through the face at 1.
    EXPECT_EQ(small({0, 0, 1.05f}), 1u);
    mesh.SetConvex(true);
    EXPECT_EQ(small({0, 0, 0}), 1u); // the hull is solid
    // The near side is at 1.02, outside the hull, which shows that making it solid did not make it
    // noticeably larger.
    EXPECT_EQ(small({0, 0, 1.12f}), 0u);
}

TEST(MeshCollider, BadTrianglesAreRejectedAndTheOldOnesKept)
{
    MeshFloor w;
    const std::vector<glm::vec3> two{{0, 0, 0}, {1, 0, 0}};
    // Two indices do not make a whole triangle; the next call has a whole triangle, but index 2 is
    // past the two positions.
    EXPECT_THROW(w.floor.SetTriangles(two, std::vector<std::uint32_t>{0, 1}), std::invalid_argument);
    EXPECT_THROW(w.floor.SetTriangles(two, std::vector<std::uint32_t>{0, 1, 2}), std::invalid_argument);
    // The floor still has both of its triangles and is still hit, so input has to be checked
    // before the stored mesh is replaced.
    EXPECT_EQ(w.floor.TriangleCount(), 2u);
    EXPECT_EQ(w.Touching({0, 0.49f, 0}), 1u);
    w.floor.ClearTriangles();
    EXPECT_EQ(w.Touching({0, 0.49f, 0}), 0u);
}

struct CastCase {
    const char* name;
    glm::vec3 start;
    float maxDistance;
    unsigned mask;
    Engine::QueryTriggers triggers;
    const char* expected; // nullptr: no hit
    // How far the box travels until contact, not the gap measured from its centre; unused when no
    // hit is expected.
    float distance;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CastCase; failures then show the case name instead of raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class BoxCast : public testing::TestWithParam<CastCase> {};

// A bot-sized box (half size 0.4, 0.5, 0.5) sweeping +z at a wall whose face is at z = 4.5,
// past a trigger gate at z = 2 and, off to the side, a Default-layer post.
TEST_P(BoxCast, StopsAtTheFirstColliderOfTheMask)
{
    const CastCase& c = GetParam();
    World w;
    w.Box("wall", {0, 0.5f, 5}, {3, 2, 1}, kObstacle);
    w.Box("gate", {0, 0.5f, 2}, {3, 2, 0.2f}, kObstacle, true);
    w.Box("post", {0, 0.5f, 3}, {0.2f, 2, 0.2f}, kDefault);
    Engine::RaycastHit hit;
    // An impossible distance, so that an expected 0 for a start inside the wall has to be written
    // by the call.
    hit.distance = -1;
    const bool found = w.physics.BoxCast(c.start, {0.4f, 0.5f, 0.5f}, {0, 0, 1}, c.maxDistance, c.mask, &hit, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider->Object().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // Contact point and normal are checked only after some travel; a box that starts in overlap
    // has no single face it arrived at.
    if (c.distance > 0) {
        // The front of the box leads its centre by 0.5, so the point must lie on the face: 0 + 0.5
        // + 4.0 = 4.5 for the wall.
        EXPECT_NEAR(hit.point.z, c.start.z + 0.5f + c.distance, 2e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

// Distances are face minus start minus 0.5. The gate's face is at 2 - 0.1 = 1.9, giving 1.4 from z
// = 0; the post's is at 2.9, giving 2.4. BotProbeClear ends its front at 1.9 + 0.5 + 2 = 4.4, a
// tenth short of the wall. GoogleTest accepts only letters, digits and underscores in the
// generated names.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, BoxCast,
    testing::Values(
        CastCase{"StopsShortByATenth", {0, 0.5f, 0}, 3.9f, kObstacleMask, Engine::QueryTriggers::Ignore, nullptr, 0},
        CastCase{"ReachesTheWall", {0, 0.5f, 0}, 4.1f, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 4.0f},
        CastCase{"LongSweepStopsAtTheFace", {0, 0.5f, 0}, 50, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 4.0f},
        CastCase{"BotProbeTwoUnitsAhead", {0, 0.5f, 2.2f}, 2, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 1.8f},
        CastCase{"BotProbeClear", {0, 0.5f, 1.9f}, 2, kObstacleMask, Engine::QueryTriggers::Ignore, nullptr, 0},
        CastCase{"TriggerWhenAsked", {0, 0.5f, 0}, 10, kObstacleMask, Engine::QueryTriggers::Collide, "gate", 1.4f},
        CastCase{"OtherLayerOnly", {0, 0.5f, 0}, 10, 1u << kDefault, Engine::QueryTriggers::Ignore, "post", 2.4f},
        CastCase{"Endless", {0, 0.5f, 0}, INFINITY, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 4.0f},
        CastCase{"StartsInside", {0, 0.5f, 4.8f}, 2, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 0},
        CastCase{"ZeroLengthInside", {0, 0.5f, 4.8f}, 0, kObstacleMask, Engine::QueryTriggers::Ignore, "wall", 0},
        CastCase{"ZeroLengthOutside", {0, 0.5f, 0}, 0, kObstacleMask, Engine::QueryTriggers::Ignore, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxCastTies, EqualDistancesGoToTheOlderCollider)
{
    World w;
    w.Box("older", {-0.5f, 0, 3}, {1, 1, 1}, kObstacle);
    w.Box("newer", {0.5f, 0, 3}, {1, 1, 1}, kObstacle);
    Engine::RaycastHit hit;
    // Both near faces are at z = 2.5 and the box, half a unit wide on either side of x = 0, meets
    // them together after 2 units.
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, 5, ~0u, &hit));
    EXPECT_EQ(hit.collider->Object().Name(), "older");
    EXPECT_NEAR(hit.distance, 2.0f, 2e-3f);
}

TEST(BoxCastTies, EndlessSweepReachesFarColliders)
{
    World w;
    w.Box("far", {0, 0, 900}, {1, 1, 1}, kObstacle);
    // Closer to the start than the other box but behind it, so an endless sweep must not run
    // backwards.
    w.Box("near", {0, 0, -20}, {1, 1, 1}, kObstacle);
    Engine::RaycastHit hit;
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, INFINITY, ~0u, &hit));
    EXPECT_EQ(hit.collider->Object().Name(), "far");
    // 900 less the two half sizes of 0.5; the tolerance is wider than elsewhere because of the
    // long distance.
    EXPECT_NEAR(hit.distance, 899.0f, 0.05f);
    // Infinity is a valid length but NaN is not, and it is refused with an exception instead of
    // counting as no hit.
    EXPECT_THROW(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, NAN, ~0u), std::invalid_argument);
}

// A sweep is only run when a collider of the mask lies around the box's whole move; one that only the far
// end of a slanted move reaches is found, and one beside the path is looked at and passed over.
TEST(BoxCastTies, ASlantedSweepFindsWhatOnlyItsFarEndReaches)
{
    World w;
    w.Box("corner", {4, 0, 4}, {1, 1, 1}, kObstacle);
    w.Box("aside", {4, 0, 0}, {1, 1, 1}, kObstacle);
    w.Box("post", {2, 0, 2}, {1, 1, 1}, kDefault); // in the way, but not on the mask
    Engine::RaycastHit hit;
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 1}, 5.0f, kObstacleMask, &hit));
    EXPECT_EQ(hit.collider->Object().Name(), "corner");
    // Both axes have a gap of 4 - 0.5 - 0.5 = 3 to close, which is 3 * sqrt(2) = 4.243 along the
    // diagonal.
    EXPECT_NEAR(hit.distance, 3.0f * std::sqrt(2.0f), 0.02f); // the boxes' rounded edges meet
    // A length of 4 moves the box 4 / sqrt(2) = 2.83 along each axis, less than the 3 needed.
    EXPECT_FALSE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 1}, 4.0f, kObstacleMask)) << "short of the corner";
    EXPECT_FALSE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 2.0f, kObstacleMask)) << "short of aside";
    // Straight along x the gap to the box aside is 3, so 3.1 gets there where 2 did not.
    EXPECT_TRUE(w.physics.BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 3.1f, kObstacleMask));
}

TEST(BoxCastTies, DirectionNeedNotBeNormalised)
{
    MeshFloor w;
    Engine::RaycastHit hit;
    // The direction has length 4, yet range and result are in world units: the underside falls
    // from 2.5 to 0, so the distance is 2.5 and not 2.5 / 4.
    ASSERT_TRUE(w.physics.BoxCast({0, 3, 0}, {0.5f, 0.5f, 0.5f}, {0, -4, 0}, 5, ~0u, &hit));
    EXPECT_EQ(&hit.collider->Object(), &w.floor.Object());
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST(PhysicsFacade, QueriesNeedAWorld)
{
    std::vector<Engine::Collider*> found;
    // Without a physics world the static calls throw instead of reporting nothing found; creating
    // a World below is enough to make them work.
    EXPECT_THROW(Engine::Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, kNoRotation, ~0u, found), std::logic_error);
    World w;
    w.Box("rock", {0, 0, 0}, {1, 1, 1}, kObstacle);
    EXPECT_EQ(Engine::Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, kNoRotation, ~0u, found), 1u);
    EXPECT_TRUE(Engine::Physics::BoxCast({0, 0, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, 5, ~0u));
}

// A disabled collider (its body kept for when it comes back) is in no query; enabled again it is
// found where its object is then, not where it was disabled.
TEST(Queries, DisabledCollidersAreFoundOnlyWhereTheyComeBack)
{
    World w;
    auto& rock = w.Box("rock", {0, 0, 0}, {1, 1, 1}, kObstacle);
    auto& wall = w.Box("wall", {0, 0, 8}, {4, 4, 1}, kObstacle);
    std::vector<Engine::Collider*> found;
    Engine::RaycastHit hit;
    auto overlapsAt = [&](const glm::vec3& p) {
        return w.physics.OverlapBox(p, {0.4f, 0.4f, 0.4f}, kNoRotation, kObstacleMask, found);
    };
    auto castHits = [&](const glm::vec3& from) {
        // Hands back the collider of this very cast, or null on a miss, so a result left in hit by
        // an earlier cast cannot be mistaken for a new one.
        return w.physics.BoxCast(from, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, 20.0f, kObstacleMask, &hit) ? hit.collider : nullptr;
    };
    w.Step();
    ASSERT_EQ(overlapsAt({0, 0, 0}), 1u);
    rock.SetEnabled(false);
    w.Step();
    EXPECT_EQ(overlapsAt({0, 0, 0}), 0u);
    // With the rock out of play the sweep passes through its place and goes on to the wall.
    EXPECT_EQ(castHits({0, 0, -3}), &wall);
    // Disabled colliders are not counted, although their objects are still in the scene.
    EXPECT_EQ(w.physics.ColliderCount(), 1u);
    rock.GetTransform().SetPosition({0, 0, 4});
    rock.SetEnabled(true);
    // No step runs after enabling, so the queries themselves must see both the return and the new
    // position.
    EXPECT_EQ(overlapsAt({0, 0, 0}), 0u);
    EXPECT_EQ(overlapsAt({0, 0, 4}), 1u);
    // The rock's near face at 3.5 now comes before the wall's at 7.5.
    EXPECT_EQ(castHits({0, 0, -3}), &rock);
    EXPECT_EQ(w.physics.ColliderCount(), 2u);
}
