/*
 * Checks the world placement that transforms derive from their parents, and how far a change
 * travels through the tree. The first tests compare with values worked out by hand on Rig. The
 * cache tests apply one change to Chain and compare each object with FromScratch, which recomputes
 * the placement from local values. The last tests count calls to listeners and watchers. Reading a
 * world value makes a transform clean and a change makes it dirty again, so the order of reads and
 * writes in these tests is part of what they check.
 */
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

using Engine::Scene;
using Engine::SceneObject;

namespace {

// Compares each axis separately with an absolute tolerance, so a failure names the axis. Callers
// that compare angles pass a wider one.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A parent moved, turned 90° about y and scaled by 2, with one child.
struct Rig {
    // Must stay the first member: the references below are initialised from it, in order of
    // declaration, and the parent has to exist before the child.
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    Rig()
    {
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    }
};

} // namespace

TEST(Transform, WorldPositionComposesParentPlacement)
{
    Rig rig;
    rig.child.GetTransform().SetLocalPosition({0, 0, 1});
    // +z turned 90° about y points along +x, scaled by 2.
    ExpectNear(rig.child.GetTransform().Position(), {12, 0, 0});
    // The child's offset from its parent is still (2, 0, 0), so the new position is (0, 5, 0) +
    // (2, 0, 0).
    rig.parent.GetTransform().SetLocalPosition({0, 5, 0}); // the cached world matrix must follow
    ExpectNear(rig.child.GetTransform().Position(), {2, 5, 0});
}

TEST(Transform, SettingWorldPositionAndRotationUnderParent)
{
    Rig rig;
    // Worked backwards: less the parent's position this is (0, 0, 4); undoing the 90° turn gives
    // (-4, 0, 0), and undoing the scale of 2 gives the local (-2, 0, 0).
    rig.child.GetTransform().SetPosition({10, 0, 4});
    ExpectNear(rig.child.GetTransform().LocalPosition(), {-2, 0, 0});
    ExpectNear(rig.child.GetTransform().Position(), {10, 0, 4});
    const glm::quat target = Engine::EulerToQuaternion({0, 30, 0});
    rig.child.GetTransform().SetRotation(target);
    // The parent already turns by 90°, so a world angle of 30° needs a local one of -60°, which is
    // reported as 300°.
    ExpectNear(rig.child.GetTransform().LocalEulerAngles(), {0, 300, 0}, 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(rig.child.GetTransform().Rotation(), target)), 1.0f, 1e-5f);
}

TEST(Transform, ReparentKeepsOrResetsWorldPlacement)
{
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep world" : "keep local");
        Rig rig;
        SceneObject& loose = rig.scene.CreateObject("L");
        loose.GetTransform().SetLocalPosition({1, 2, 3});
        loose.GetTransform().SetParent(&rig.parent.GetTransform(), keep);
        if (keep) {
            ExpectNear(loose.GetTransform().Position(), {1, 2, 3});
            // The parent's scale is 2, so keeping the world size means the local scale has become
            // 0.5.
            ExpectNear(loose.GetTransform().LossyScale(), {1, 1, 1});
        } else {
            ExpectNear(loose.GetTransform().LocalPosition(), {1, 2, 3});
            // Here the local values stay and the object jumps: (1, 2, 3) is scaled to (2, 4, 6),
            // turned to (6, 4, -2) and moved to (16, 4, -2).
            ExpectNear(loose.GetTransform().Position(), rig.parent.GetTransform().TransformPoint({1, 2, 3}));
        }
        // The reparented object has left the roots, and only P remains.
        EXPECT_EQ(rig.scene.RootCount(), 1u);
        // A null parent makes it a root again. World placement is kept this time in both passes,
        // so the position must equal the one it had under the parent.
        loose.GetTransform().SetParent(nullptr, true);
        ExpectNear(loose.GetTransform().Position(),
                   keep ? glm::vec3(1, 2, 3) : rig.parent.GetTransform().TransformPoint({1, 2, 3}));
        EXPECT_EQ(rig.scene.RootCount(), 2u);
    }
}

TEST(Transform, ParentingUnderOwnDescendantIsRejected)
{
    Rig rig;
    EXPECT_THROW(rig.parent.GetTransform().SetParent(&rig.child.GetTransform()), std::invalid_argument);
    // The refused call must leave the tree as it was, not half changed.
    EXPECT_EQ(rig.child.Parent(), &rig.parent);
}

TEST(Transform, EulerRoundTrip)
{
    // Several angle triples can describe one rotation, so the cases are written in the form the
    // conversion returns: 270 and 350 come back as such, not as -90 and -10.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 10, 5}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Engine::QuaternionToEuler(Engine::EulerToQuaternion(e)), e, 1e-3f);
    }
}

TEST(Transform, SiblingOrderMoves)
{
    Scene scene;
    SceneObject& p = scene.CreateObject("P");
    for (const char* n : {"a", "b", "c", "d"}) scene.CreateObject(n, &p);
    // Joins the children's names in sibling order, so a whole arrangement is compared as one
    // string.
    auto order = [&] {
        std::string s;
        for (std::size_t i = 0; i < p.ChildCount(); ++i) s += p.Child(i).Name();
        return s;
    };
    p.FindChild("c")->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), "cabd");
    // The index counts places after the move: taking c out of "cabd" leaves "abd", and inserting
    // it at 2 gives "abcd".
    p.FindChild("c")->GetTransform().SetSiblingIndex(2);
    EXPECT_EQ(order(), "abcd");
    p.FindChild("a")->GetTransform().SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    EXPECT_EQ(p.FindChild("d")->GetTransform().SiblingIndex(), 2u);
}

namespace {

// The world placement computed from scratch, up the chain, with nothing cached.
struct Expected {
    glm::mat4 world{1.0f};
    // GLM's constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Climbs from the transform to its root and puts each ancestor's local values on the left, so the
// outermost parent is applied last. It reads only local values, which keeps the result independent
// of the caches under test.
Expected FromScratch(const Engine::Transform& t)
{
    Expected e;
    for (const Engine::Transform* p = &t; p; p = p->Parent()) {
        // Applied to a point from right to left: scale, then rotation, then translation. Another
        // order would give a different placement.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), p->LocalPosition()) * glm::mat4_cast(p->LocalRotation()) *
                                glm::scale(glm::mat4(1.0f), p->LocalScale());
        e.world = local * e.world;
        e.rotation = p->LocalRotation() * e.rotation;
        // A plain product per axis that ignores the rotations in between; LossyScale is held to
        // the same rule.
        e.scale = p->LocalScale() * e.scale;
    }
    return e;
}

// Root R > A > B > C, and a second root S; every object turned, moved and scaled a little.
struct Chain {
    // Declared before the references, which are initialised from it in order, each parent ahead of
    // its child.
    Scene scene;
    SceneObject& r = scene.CreateObject("R");
    SceneObject& a = scene.CreateObject("A", &r);
    SceneObject& b = scene.CreateObject("B", &a);
    SceneObject& c = scene.CreateObject("C", &b);
    SceneObject& s = scene.CreateObject("S");
    Chain()
    {
        float k = 1.0f;
        // k runs from 1 to 5, so no two objects share a placement and using the wrong one shows. R
        // gets position (1, 2, -1) and x scale 1.1, while S gets (5, 10, -5) and 1.5. The uneven
        // scales also make the order of multiplication matter.
        for (SceneObject* o : {&r, &a, &b, &c, &s}) {
            o->GetTransform().SetLocalPosition({k, 2.0f * k, -k});
            o->GetTransform().SetLocalEulerAngles({10.0f * k, 25.0f * k, 5.0f});
            o->GetTransform().SetLocalScale({1.0f + 0.1f * k, 1.0f, 0.9f});
            k += 1.0f;
        }
    }
};

struct CacheCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything; whatever
    // they need comes through the Chain.
    void (*change)(Chain&);
};

// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class TransformCache : public ::testing::TestWithParam<CacheCase> {};

// Compares each derived world value with the recomputed one. As it reads them all, it also leaves
// the transform and its ancestors clean.
void ExpectMatches(const Engine::Transform& t, const char* who)
{
    SCOPED_TRACE(who);
    const Expected e = FromScratch(t);
    // Columns 0 to 2 are the turned and scaled axes and column 3 is the position; the bottom row
    // is left out.
    for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(t.LocalToWorld()[col]), glm::vec3(e.world[col]));
    const glm::quat q = t.Rotation();
    EXPECT_NEAR(std::abs(glm::dot(q, e.rotation)), 1.0f, 1e-5f);
    ExpectNear(t.LossyScale(), e.scale);
    const glm::vec3 p{0.3f, -1.2f, 2.5f};
    // Going out to world space and back must return the same point. This needs an invertible
    // matrix, so no case may set a scale of zero.
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    // Checks the cached inverse against the cached matrix, which catches the one being renewed
    // without the other.
    const glm::mat4 identity = t.WorldToLocal() * t.LocalToWorld();
    for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(identity[col]), glm::vec3(glm::mat4(1.0f)[col]));
}

} // namespace

TEST_P(TransformCache, CachedWorldValuesFollowEveryChange)
{
    Chain chain;
    // Read everything first, so that every cache is warm before the change.
    for (SceneObject* o : {&chain.r, &chain.a, &chain.b, &chain.c, &chain.s}) ExpectMatches(o->GetTransform(), "before");
    // Holds the versions in the order R, A, B, C, S, which makes index 3 the leaf C.
    unsigned versions[5];
    int i = 0;
    for (SceneObject* o : {&chain.r, &chain.a, &chain.b, &chain.c, &chain.s}) versions[i++] = o->GetTransform().Version();

    GetParam().change(chain);

    for (SceneObject* o : {&chain.r, &chain.a, &chain.b, &chain.c, &chain.s})
        ExpectMatches(o->GetTransform(), o->Name().c_str());
    // The leaf always lies below what changed, so its version moved; a second read without a change keeps it.
    EXPECT_NE(chain.c.GetTransform().Version(), versions[3]);
    const unsigned now = chain.c.GetTransform().Version();
    EXPECT_EQ(chain.c.GetTransform().Version(), now);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        CacheCase{"RootMoved",
                  [](Chain& ch) {
                      ch.r.GetTransform().SetLocalPosition({5, 5, 5});
                  }},
        CacheCase{"MiddleTurned",
                  [](Chain& ch) {
                      ch.a.GetTransform().SetLocalEulerAngles({0, 90, 30});
                  }},
        CacheCase{"MiddleScaledNegative",
                  [](Chain& ch) {
                      // A negative scale mirrors the subtree, which no rotation can express. The
                      // world rotation must therefore come from the local rotations, as in
                      // FromScratch, and not be taken from the matrix.
                      ch.b.GetTransform().SetLocalScale({-2, 1, 0.5f});
                  }},
        CacheCase{"TwoChangesWithoutARead",
                  [](Chain& ch) {
                      // A and what lies below it are already dirty when the root turns, so both
                      // changes have to be picked up by the one read that follows.
                      ch.a.GetTransform().SetLocalPosition({0, 0, 1});
                      ch.r.GetTransform().SetLocalEulerAngles({0, 45, 0});
                  }},
        CacheCase{"ChildChangedThenParent",
                  [](Chain& ch) {
                      // Here the lower transform is dirty first. The leaf must end up with its own
                      // new position as well as its parent's new scale.
                      ch.c.GetTransform().SetLocalPosition({1, 1, 1});
                      ch.b.GetTransform().SetLocalScale({3, 3, 3});
                  }},
        CacheCase{"ReadBetweenTwoChanges",
                  [](Chain& ch) {
                      // The read of B in between cleans R, A and B but leaves C dirty, so the
                      // second change meets a chain that is clean only in part.
                      ch.r.GetTransform().SetLocalPosition({0, 1, 0});
                      (void)ch.b.GetTransform().Rotation();
                      ch.a.GetTransform().SetLocalEulerAngles({15, 0, 0});
                  }},
        CacheCase{"ReparentedKeepingWorld", [](Chain& ch) { ch.b.GetTransform().SetParent(&ch.s.GetTransform(), true); }},
        CacheCase{"ReparentedKeepingLocal", [](Chain& ch) { ch.b.GetTransform().SetParent(&ch.s.GetTransform(), false); }},
        CacheCase{"ReparentedUnderDirtyParent",
                  [](Chain& ch) {
                      // The new parent is dirty at the moment it takes B, so B must not keep
                      // values from before the move.
                      ch.s.GetTransform().SetLocalPosition({-4, 0, 0});
                      ch.b.GetTransform().SetParent(&ch.s.GetTransform(), false);
                  }},
        CacheCase{"MadeARoot", [](Chain& ch) { ch.a.GetTransform().SetParent(nullptr, false); }},
        CacheCase{"WorldPositionAndRotationSet",
                  [](Chain& ch) {
                      // Both setters take world values under a turned and scaled parent, so each
                      // must work out a local value that the check from scratch agrees with.
                      ch.c.GetTransform().SetPosition({1, 2, 3});
                      // This glm::quat constructor takes angles in radians, unlike
                      // SetLocalEulerAngles.
                      ch.c.GetTransform().SetRotation(glm::quat(glm::vec3(0.1f, 0.2f, 0.3f)));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct CountingListener : Engine::TreeListener {
    int heard = 0;
    void OnTreeChanged() override { ++heard; }
};
} // namespace

// Marking a subtree dirty visits each transform once: a second change before anything is read stops at once.
TEST(Transform, AChangeBelowAnAlreadyDirtyTransformWalksNothing)
{
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    std::vector<SceneObject*> leaves;
    for (int i = 0; i < 10; ++i) {
        SceneObject* parent = &root;
        // Each round hangs a new object under the last one, which gives ten separate chains of ten
        // below the root: 100 nodes, and 101 transforms with the root.
        for (int d = 0; d < 10; ++d) parent = &scene.CreateObject("Node", parent);
        leaves.push_back(parent);
    }
    CountingListener listener;
    // Set once the tree is complete, so that building it is not counted.
    root.SetTreeListener(&listener);
    // Needed for the count below: a change stops at what is already dirty, so transforms that had
    // not been read would not all be reached.
    for (SceneObject* leaf : leaves) (void)leaf->GetTransform().Position(); // all clean

    root.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(listener.heard, 101) << "the first change reaches every transform below";
    listener.heard = 0;
    root.GetTransform().SetLocalPosition({2, 0, 0});
    root.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(listener.heard, 2) << "already dirty below: each later change stops at the root";

    // Reading one leaf cleans its chain only; a change then walks that chain and stops at the top of the others.
    ExpectNear(leaves[0]->GetTransform().Position(), {3, 0, 0});
    listener.heard = 0;
    root.GetTransform().SetLocalPosition({4, 0, 0});
    // The root, the ten transforms of the chain just read, and the topmost one of each of the nine
    // other chains, where the walk stops: 20 in all.
    EXPECT_EQ(listener.heard, 1 + 10 + 9);
    // Stopping early must not cost correctness: the leaves that were skipped still have to show
    // the latest position.
    for (SceneObject* leaf : leaves) ExpectNear(leaf->GetTransform().Position(), {4, 0, 0});
    // The listener was declared after the scene and is destroyed before it, so the tree must let
    // go of it first.
    root.SetTreeListener(nullptr);
}

namespace {
// Counts what it is told, so a test can see which changes reach it.
struct MoveWatch final : Engine::TransformWatcher {
    int told = 0;
    void TransformChanged() override { ++told; }
};
} // namespace

TEST(TransformWatcher, IsToldOfItsOwnAncestorsAndLayerChangesOncePerRead)
{
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    SceneObject& other = scene.CreateObject("other");
    MoveWatch watch;
    leaf.GetTransform().Watch(watch);
    // Returns how many calls one change causes. It first makes both chains clean, since a change
    // to something already dirty tells nobody, and resets the counter so that earlier steps do not
    // count.
    auto told = [&](auto&& change) {
        leaf.GetTransform().LocalToWorld(); // read: clean again, as a sync leaves it
        other.GetTransform().LocalToWorld();
        watch.told = 0;
        change();
        return watch.told;
    };
    EXPECT_EQ(told([&] { leaf.GetTransform().SetLocalPosition({1, 0, 0}); }), 1);
    EXPECT_EQ(told([&] { root.GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }), 1);
    EXPECT_EQ(told([&] { mid.GetTransform().SetLocalScale({2, 2, 2}); }), 1);
    // A layer is not part of the placement, yet a change of it reaches the same watcher.
    EXPECT_EQ(told([&] { leaf.SetLayer(5); }), 1);
    EXPECT_EQ(told([&] { leaf.SetLayer(5); }), 0) << "the same layer again changes nothing";
    EXPECT_EQ(told([&] { leaf.GetTransform().SetLocalPosition(leaf.GetTransform().LocalPosition()); }), 0);
    EXPECT_EQ(told([&] { other.GetTransform().SetLocalPosition({3, 0, 0}); }), 0);
    // Changing the parent is itself one change to the leaf. From here on the leaf follows other,
    // which the next two checks confirm from both sides.
    EXPECT_EQ(told([&] { leaf.GetTransform().SetParent(&other.GetTransform()); }), 1);
    EXPECT_EQ(told([&] { other.GetTransform().SetLocalPosition({4, 0, 0}); }), 1) << "its new parent moves it now";
    EXPECT_EQ(told([&] { root.GetTransform().SetLocalPosition({4, 0, 0}); }), 0) << "its old one no longer does";
    // Changes before the next read are one change: it is told of the first.
    EXPECT_EQ(told([&] {
                  // This makes the leaf dirty, so the move of its parent that follows stops at it
                  // without a second call.
                  leaf.GetTransform().SetLocalPosition({7, 0, 0});
                  other.GetTransform().SetLocalPosition({8, 0, 0});
              }),
              1);
    // Read between changes: each is told.
    EXPECT_EQ(told([&] {
                  leaf.GetTransform().SetLocalPosition({9, 0, 0});
                  // The result is not used; the read makes the leaf clean, so that the next change
                  // can be told again.
                  leaf.GetTransform().Position();
                  other.GetTransform().SetLocalPosition({10, 0, 0});
              }),
              2);
}

TEST(TransformWatcher, StopsBeingToldOnUnwatchAndWatchesOneTransformAtATime)
{
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    MoveWatch first, second;
    a.GetTransform().Watch(first);
    // A transform can have several watchers, and both must hear of the same change.
    a.GetTransform().Watch(second);
    a.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(first.told, 0) << "a transform never read is not clean yet: nothing new to tell";
    // Both are read so that they are clean from here on; b's turn comes only after first has moved
    // over to it.
    a.GetTransform().LocalToWorld();
    b.GetTransform().LocalToWorld();
    a.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);

    b.GetTransform().Watch(first); // leaves a
    a.GetTransform().LocalToWorld();
    // A value different from the held 2, as writing the same one would tell nobody and prove
    // nothing.
    a.GetTransform().SetLocalPosition({2.5f, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 2);
    // b has been clean since its read above, so the watcher that moved here is told at the first
    // change.
    b.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.told, 2);

    a.GetTransform().Unwatch(second);
    a.GetTransform().Unwatch(first); // not a's: changes nothing
    // Without these reads a silent watcher would prove nothing, because a dirty transform tells
    // nobody anyway.
    a.GetTransform().LocalToWorld();
    b.GetTransform().LocalToWorld();
    a.GetTransform().SetLocalPosition({3, 0, 0});
    b.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(second.told, 2);
    // The Unwatch on a, where first was no longer registered, must not have ended its watch on b.
    EXPECT_EQ(first.told, 3);
    // Both watchers are now unregistered, before they are destroyed ahead of the scene.
    b.GetTransform().Unwatch(first);
}
