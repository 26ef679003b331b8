/*
 * Checks lookups and active state in a small object tree, and the limits of the layer table. The
 * fixture builds five objects with one numbered component each, so a test can tell from the number
 * alone which object a search reached. One branch is inactive, which shows where searches skip
 * objects and where they don't.
 */
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using Engine::Scene;
using Engine::SceneObject;

namespace {
struct Marker : Engine::Component {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
// Derived from Marker, so a search for Marker must find it too, while a search for Special must
// pass over plain Markers.
struct Special : Marker {
    using Marker::Marker;
};

// root(Marker 1) ─ a (inactive, Special 2) ─ a1 (Marker 3)
//               └ b (Marker 4) ─ b1 (Special 5)
struct Fixture {
    // The order of these members matters: each object is created under a parent that must already
    // be initialised, and all of them need the scene.
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& a = scene.CreateObject("a", &root);
    SceneObject& a1 = scene.CreateObject("a1", &a);
    SceneObject& b = scene.CreateObject("b", &root);
    SceneObject& b1 = scene.CreateObject("b1", &b);
    Fixture()
    {
        root.AddComponent<Marker>(1);
        a.AddComponent<Special>(2);
        a1.AddComponent<Marker>(3);
        b.AddComponent<Marker>(4);
        b1.AddComponent<Special>(5);
        // Only a is switched off. Its child a1 keeps its own flag but is inactive through its
        // parent.
        a.SetActive(false);
    }
};

std::vector<int> Values(const std::vector<Marker*>& ms)
{
    std::vector<int> v;
    for (auto* m : ms) v.push_back(m->value);
    return v;
}
} // namespace

TEST(Hierarchy, ComponentLookups)
{
    Fixture f;
    EXPECT_EQ(f.root.GetComponentInChildren<Special>()->value, 5);     // skips the inactive branch
    // The search goes depth first in order of creation, so with inactive objects included the 2 on
    // a is met before the 5 on b1.
    EXPECT_EQ(f.root.GetComponentInChildren<Special>(true)->value, 2); // unless asked
    EXPECT_EQ(f.b1.GetComponentInParent<Marker>()->value, 5);          // self first
    EXPECT_EQ(f.a1.GetComponentInParent<Special>()->value, 2);
    // The root holds a plain Marker, which is not a Special, and GetComponent doesn't look at
    // children.
    EXPECT_EQ(f.root.GetComponent<Special>(), nullptr);

    std::vector<Marker*> all;
    f.root.GetComponentsInChildren(all);
    // 3 is missing as well as 2: a1 is active itself, but it sits below the inactive a.
    EXPECT_EQ(Values(all), (std::vector<int>{1, 4, 5}));
    all.clear();
    f.root.GetComponentsInChildren(all, true);
    EXPECT_EQ(Values(all), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Hierarchy, FindByNameAndPath)
{
    Fixture f;
    EXPECT_EQ(f.scene.Find("root"), &f.root);
    // A path given to the scene starts with the root object's name; one given to an object starts
    // with its child.
    EXPECT_EQ(f.scene.Find("root/b/b1"), &f.b1);
    EXPECT_EQ(f.root.FindPath("a/a1"), &f.a1);
    EXPECT_EQ(f.root.FindDescendant("b1"), &f.b1);
    EXPECT_EQ(f.scene.Find("root/zz"), nullptr);
    EXPECT_EQ(f.scene.Find("nothing"), nullptr);
    // The transform offers the same search but returns the child's transform.
    EXPECT_EQ(f.b.GetTransform().Find("b1"), &f.b1.GetTransform());
}

TEST(Hierarchy, ActiveInHierarchyFollowsAncestors)
{
    Fixture f;
    EXPECT_FALSE(f.a1.ActiveInHierarchy());
    EXPECT_TRUE(f.a1.ActiveSelf());
    f.a.SetActive(true);
    EXPECT_TRUE(f.a1.ActiveInHierarchy());
    f.root.SetActive(false);
    EXPECT_FALSE(f.b1.ActiveInHierarchy());
    // A component counts as active only if its object is active in the hierarchy, so switching off
    // the root reaches it two levels down.
    EXPECT_FALSE(f.a1.Components()[0]->IsActiveAndEnabled());
}

TEST(Hierarchy, HideInHierarchyChangesNothing)
{
    Fixture f;
    f.b.SetHiddenInHierarchy(true);
    EXPECT_TRUE(f.b.HiddenInHierarchy());
    EXPECT_TRUE(f.b.ActiveInHierarchy());
    // Hiding must not remove the object from searches or switch it off.
    EXPECT_EQ(f.scene.Find("root/b"), &f.b);
}

TEST(Layers, NamesAndMasks)
{
    // The table is shared by the whole process, and another test may have renamed the layers.
    Engine::Layers::ResetToDefaults();
    EXPECT_EQ(Engine::Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Engine::Layers::LayerToName(8), "Obstacle");
    EXPECT_EQ(Engine::Layers::Mask({"Obstacle", "Interactable"}), (1u << 8) | (1u << 9));
    // An unknown name is an error here, where NameToLayer returns -1; in a mask it would otherwise
    // go unnoticed.
    EXPECT_THROW(Engine::Layers::Mask({"Nope"}), std::invalid_argument);
    Fixture f;
    // Layers run from 0 to 31, one bit each in a 32-bit mask, so 32 is the first number refused.
    EXPECT_THROW(f.b.SetLayer(32), std::out_of_range);
}
