/*
 * Checks positions, rotations, scales and sibling order in a transform tree against values worked
 * out by hand. Most tests start from Rig, whose parent is moved, turned and scaled at once, so a
 * step applied in the wrong order or left out gives a different number. Vectors are compared with
 * a tolerance because the results pass through rotations.
 */
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using Engine::Scene;
using Engine::SceneObject;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A parent moved, turned 90° about y and scaled by 2, with one child.
struct Rig {
    // The scene must be declared before the objects it creates, and the parent before the child.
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
    rig.parent.GetTransform().SetLocalPosition({0, 5, 0});  // the cached world matrix must follow
    // The child's offset is still (2, 0, 0) in world space; added to the new parent position (0,
    // 5, 0) it gives (2, 5, 0).
    ExpectNear(rig.child.GetTransform().Position(), {2, 5, 0});
}

TEST(Transform, SettingWorldPositionAndRotationUnderParent)
{
    Rig rig;
    rig.child.GetTransform().SetPosition({10, 0, 4});
    // Backwards through the parent: (10, 0, 4) less (10, 0, 0) is (0, 0, 4), turning back by 90°
    // gives (-4, 0, 0), and halving gives (-2, 0, 0).
    ExpectNear(rig.child.GetTransform().LocalPosition(), {-2, 0, 0});
    ExpectNear(rig.child.GetTransform().Position(), {10, 0, 4});
    const glm::quat target = Engine::EulerToQuaternion({0, 30, 0});
    rig.child.GetTransform().SetRotation(target);
    // 30° in the world less the parent's 90° is -60°, which is reported as 300°.
    ExpectNear(rig.child.GetTransform().LocalEulerAngles(), {0, 300, 0}, 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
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
            // Under a parent scaled by 2, the world scale stays 1 only if the local scale was
            // halved.
            ExpectNear(loose.GetTransform().LossyScale(), {1, 1, 1});
        } else {
            ExpectNear(loose.GetTransform().LocalPosition(), {1, 2, 3});
            // Local values are kept, so the object jumps: (1, 2, 3) doubles to (2, 4, 6), turns to
            // (6, 4, -2) and ends at (16, 4, -2).
            ExpectNear(loose.GetTransform().Position(), rig.parent.GetTransform().TransformPoint({1, 2, 3}));
        }
        // Under the parent the object no longer counts as a root; detaching it below brings the
        // count back to 2.
        EXPECT_EQ(rig.scene.RootCount(), 1u);
        // World placement is kept in both passes here, so the object stays where the first
        // reparenting put it.
        loose.GetTransform().SetParent(nullptr, true);
        ExpectNear(loose.GetTransform().Position(), keep ? glm::vec3(1, 2, 3)
                                                         : rig.parent.GetTransform().TransformPoint({1, 2, 3}));
        EXPECT_EQ(rig.scene.RootCount(), 2u);
    }
}

TEST(Transform, ParentingUnderOwnDescendantIsRejected)
{
    Rig rig;
    // Accepting this would make a loop in the tree. The check after it shows that the failed call
    // changed nothing.
    EXPECT_THROW(rig.parent.GetTransform().SetParent(&rig.child.GetTransform()), std::invalid_argument);
    EXPECT_EQ(rig.child.Parent(), &rig.parent);
}

TEST(Transform, EulerRoundTrip)
{
    // Components are compared directly, so angles must come back within 0 to 360: 350 may not
    // return as -10.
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
    auto order = [&] {
        std::string s;
        for (std::size_t i = 0; i < p.ChildCount(); ++i) s += p.Child(i).Name();
        return s;
    };
    p.FindChild("c")->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(order(), "cabd");
    p.FindChild("c")->GetTransform().SetSiblingIndex(2);
    // The index is the final position: taking c out leaves "abd", and inserting it at 2 gives
    // "abcd".
    EXPECT_EQ(order(), "abcd");
    p.FindChild("a")->GetTransform().SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    EXPECT_EQ(p.FindChild("d")->GetTransform().SiblingIndex(), 2u);
}
