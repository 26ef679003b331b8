/*
 * Checks that templates read from .prefab files become live object trees whose internal references
 * point into the new tree. The fixture writes three templates, registers the component types they
 * name, opens a store and makes a scene active; tests then load a Prefab through the store and
 * pass it to Instantiate. SkinChanger records what it could see in Awake, which lets a test judge
 * the order of attaching, reference binding and hooks after the fact. Further cases cover live
 * objects as the source, placement under a parent, error positions and cloning without a scene.
 */
#include "TempAssets.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Engine;
using ResourcesTest::TempAssets;

namespace {

struct Renderer : Component {
    // Differs from the 4101 in the template, so a test can tell a value read from the file from
    // one left at its default.
    float queue = 2000.0f;
    void Fields(FieldVisitor& v) override { v.Field("queue", queue); }
};

// Records what it could see when its hooks ran.
struct SkinChanger : Component {
    SceneObject* head = nullptr;
    Renderer* middleRenderer = nullptr;
    // The template has no key for this, so it stays null until a test points it at an object
    // outside the template.
    SceneObject* world = nullptr;
    std::string materialPostfix;
    // Not visited by Fields, so a copy starts again from 0 instead of taking over the count of its
    // source.
    int awakeCount = 0;
    bool headWasSetInAwake = false;
    bool headWasInSceneInAwake = false;
    void Fields(FieldVisitor& v) override
    {
        v.Field("head", head);
        v.Field("middleRenderer", middleRenderer);
        v.Field("world", world);
        v.Field("materialPostfix", materialPostfix);
    }
    void Awake() override
    {
        ++awakeCount;
        // Stored as flags because the test can look only after Instantiate returns, when a late
        // binding would look the same as an early one.
        headWasSetInAwake = head != nullptr && middleRenderer != nullptr;
        headWasInSceneInAwake = head && head->GetScene() == Object().GetScene();
    }
};

// References are written as paths from the template's root. "Body/Middle" names an object, yet the
// field is a Renderer pointer, so it must resolve to the component on that object. Both paths
// point to objects further down the file, so they can't be bound in a single pass from top to
// bottom.
constexpr const char* kRacer = R"(name: Racer
layer: Character
components:
  - type: Test.SkinChanger
    head: Head
    middleRenderer: Body/Middle
    materialPostfix: .player
children:
  - name: Head
    position: [0, 0, 1]
  - name: Body
    children:
      - name: Middle
        components:
          - type: Test.Renderer
            queue: 4101
)";

class PrefabFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        types.Register<Renderer>("Test.Renderer");
        types.Register<SkinChanger>("Test.SkinChanger");
        assets.Write("Prefabs/Racers/racer.prefab", kRacer);
        assets.Write("Prefabs/Misc/light.prefab", "name: Light\nposition: [1, 2, 3]\n");
        assets.Write("Prefabs/Auto/a.prefab", "name: A\n");
        store = std::make_unique<Resources>(assets.Root(), types);
        // Instantiate without a parent puts its clone in the active scene. TearDown clears the
        // pointer again because the scene dies with the fixture.
        Scene::SetActive(&scene);
    }
    void TearDown() override { Scene::SetActive(nullptr); }

    // Members are destroyed in reverse order: the scene and its clones go first, then the store
    // with its templates, then the type registry, and the folder last.
    TempAssets assets;
    TypeRegistry types;
    std::unique_ptr<Resources> store;
    Scene scene;
};

TEST_F(PrefabFixture, ReferencesPointAtTheClonesObjectsNotThePrototypes)
{
    const Prefab* prefab = store->Load<Prefab>("Prefabs/Racers/racer");
    ASSERT_NE(prefab, nullptr);
    SceneObject& clone = Instantiate(*prefab);
    EXPECT_EQ(clone.Name(), "Racer(Clone)");
    EXPECT_EQ(clone.GetScene(), &scene);
    // The template gives the layer by name; Character is number 10 in the default table.
    EXPECT_EQ(clone.Layer(), 10);
    SceneObject* head = clone.FindPath("Head");
    SceneObject* middle = clone.FindPath("Body/Middle");
    ASSERT_TRUE(head && middle);
    EXPECT_EQ(head->Name(), "Head") << "only the root is renamed";

    auto* changer = clone.GetComponent<SkinChanger>();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(changer->head, head);
    EXPECT_EQ(changer->middleRenderer, middle->GetComponent<Renderer>());
    EXPECT_EQ(changer->middleRenderer->queue, 4101.0f);
    EXPECT_EQ(changer->materialPostfix, ".player");

    const auto* prototype = prefab->GetComponent<SkinChanger>();
    ASSERT_NE(prototype, nullptr);
    // The prototype's reference leads into its own tree, so a plain copy of the pointer would
    // leave the clone's head pointing at the prototype. The next check rules that out.
    EXPECT_EQ(prototype->head, prefab->Root().FindPath("Head"));
    EXPECT_NE(changer->head, prototype->head);
    EXPECT_EQ(prototype->awakeCount, 0) << "the prototype never runs hooks";
    EXPECT_EQ(prefab->Root().GetScene(), nullptr);
}

TEST_F(PrefabFixture, ReferencesOutsideTheTemplateStayAsTheyAre)
{
    SceneObject& world = scene.CreateObject("World");
    Prefab* prefab = store->Load<Prefab>("Prefabs/Racers/racer");
    // The target lives in the scene and has no counterpart in the clone, so the pointer must be
    // carried over unchanged, not remapped or cleared.
    prefab->Root().GetComponent<SkinChanger>()->world = &world;
    SceneObject& clone = Instantiate(*prefab);
    EXPECT_EQ(clone.GetComponent<SkinChanger>()->world, &world);
}

TEST_F(PrefabFixture, AwakeRunsOnceWithTheWholeTreeAttachedAndReferencesSet)
{
    SceneObject& clone = Instantiate(*store->Load<Prefab>("Prefabs/Racers/racer"));
    auto* changer = clone.GetComponent<SkinChanger>();
    EXPECT_EQ(changer->awakeCount, 1);
    EXPECT_TRUE(changer->headWasSetInAwake);
    EXPECT_TRUE(changer->headWasInSceneInAwake);
    EXPECT_TRUE(changer->IsActiveAndEnabled());
}

TEST_F(PrefabFixture, ClonesAreIndependentOfEachOtherAndOfThePrototype)
{
    const Prefab& prefab = *store->Load<Prefab>("Prefabs/Racers/racer");
    SceneObject& first = Instantiate(prefab);
    SceneObject& second = Instantiate(prefab);
    // Writes through the first clone's reference. If that reference or the component were shared,
    // the second clone or the prototype would show 1 instead of 4101.
    first.GetComponent<SkinChanger>()->middleRenderer->queue = 1.0f;
    EXPECT_EQ(second.GetComponent<SkinChanger>()->middleRenderer->queue, 4101.0f);
    EXPECT_EQ(prefab.Root().FindPath("Body/Middle")->GetComponent<Renderer>()->queue, 4101.0f);
    EXPECT_NE(second.GetComponent<SkinChanger>()->head, first.GetComponent<SkinChanger>()->head);
}

TEST_F(PrefabFixture, UnderAParentKeepsLocalOrWorldPlacement)
{
    SceneObject& parent = scene.CreateObject("Canvas");
    parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    const Prefab& light = *store->Load<Prefab>("Prefabs/Misc/light");

    // By default the template's position is taken as local to the parent: (1, 2, 3) under a parent
    // at x = 10 gives x = 11 in the world.
    SceneObject& local = Instantiate(light, &parent);
    EXPECT_EQ(local.Parent(), &parent);
    EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(11, 2, 3));

    // With true as the third argument the world position is kept, so the local x becomes 1 - 10 =
    // -9.
    SceneObject& world = Instantiate(light, &parent, true);
    EXPECT_EQ(world.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(world.GetTransform().LocalPosition(), glm::vec3(-9, 2, 3));
}

TEST_F(PrefabFixture, LiveObjectsCloneTheSameWay)
{
    SceneObject& original = Instantiate(*store->Load<Prefab>("Prefabs/Racers/racer"));
    original.GetComponent<SkinChanger>()->materialPostfix = ".bot";
    // This Instantiate gets an object and no store, so the fixture's own registry is not at hand;
    // the types are registered in the process-wide one as well.
    TypeRegistry& global = TypeRegistry::Instance();
    global.Register<Renderer>("Test.Renderer");
    global.Register<SkinChanger>("Test.SkinChanger");
    SceneObject& copy = Instantiate(original);
    // The suffix is added to the source's current name, so cloning a clone stacks it.
    EXPECT_EQ(copy.Name(), "Racer(Clone)(Clone)");
    EXPECT_EQ(copy.GetScene(), &scene);
    auto* changer = copy.GetComponent<SkinChanger>();
    EXPECT_EQ(changer->head, copy.FindPath("Head"));
    EXPECT_EQ(changer->materialPostfix, ".bot");
    // The original's count is already 1. The copy starts at 0 and its own Awake makes it 1; a
    // copied count would give 2.
    EXPECT_EQ(changer->awakeCount, 1);
}

TEST_F(PrefabFixture, TemplatesAreListedAndLoadedOnce)
{
    std::vector<Prefab*> all;
    store->LoadAll<Prefab>("Prefabs", all);
    // One for each template written in SetUp, sorted by path: Auto, Misc, Racers.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Path(), "Prefabs/Auto/a");
    EXPECT_EQ(all[1]->Path(), "Prefabs/Misc/light");
    // Name() comes from the file, "racer", and not from the root object, which is called "Racer".
    EXPECT_EQ(all[2]->Name(), "racer");
    EXPECT_EQ(all[2], store->Load<Prefab>("Prefabs/Racers/racer"));
    EXPECT_NE(all[2]->GetComponent<SkinChanger>(), nullptr);
}

TEST_F(PrefabFixture, MalformedTemplateNamesFileLineAndKey)
{
    assets.Write("Prefabs/bad.prefab", "name: Bad\ncomponents:\n  - type: Test.SkinChanger\n    head: Hed\n");
    try {
        store->Load<Prefab>("Prefabs/bad");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_EQ(std::string(e.what()), "Prefabs/bad.prefab:4:11: no object 'Hed' in the template for 'head'");
    }
}

TEST_F(PrefabFixture, InstantiatingWithoutASceneIsAnError)
{
    Scene::SetActive(nullptr);
    const Prefab& light = *store->Load<Prefab>("Prefabs/Misc/light");
    EXPECT_THROW(Instantiate(light), std::logic_error);
    // A parent is no way round the rule: this one belongs to no scene, so the clone would have
    // none either.
    SceneObject detached("Detached");
    EXPECT_THROW(Instantiate(light, &detached), std::logic_error);
    // CloneDetached needs no scene and hands ownership to the caller. The copy is still renamed
    // like any other clone.
    std::unique_ptr<SceneObject> copy = CloneDetached(light);
    EXPECT_EQ(copy->Name(), "Light(Clone)");
    EXPECT_EQ(copy->GetScene(), nullptr);
}

} // namespace
