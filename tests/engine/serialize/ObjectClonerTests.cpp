/*
 * Clones a small object tree and checks that the copy is complete, detached from any scene, and
 * refers to its own objects wherever the original referred to objects within the tree. The fixture
 * builds the original in a live scene, and its tests clone from `root` and look the copied objects
 * up by path or index. Further tests cover a component class missing from the registry and a class
 * whose declared fields differ between original and copy. The last one copies a plain record with
 * CopyFields and compares both sides as YAML text.
 */
#include "TestComponents.h"
#include "TestRecords.h"

#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ObjectCloner.h"
#include "engine/serialize/YamlWriter.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace SerializeTest;

namespace {

// A racer tree in a live scene, with references inside the tree and one to an object beside it.
class ClonerFixture : public ::testing::Test {
protected:
    // Builds the objects first and sets the references last, once every target exists. Head is
    // created before Body, and the tests rely on that order when they read child 0.
    void SetUp() override
    {
        // Cloning needs the component classes in this registry; an unlisted one makes Clone throw.
        RegisterTestComponents(types);
        world = &scene.CreateObject("World");
        outsidePart = &world->AddComponent<Part>();
        root = &scene.CreateObject("Racer");
        root->SetLayer(10);
        racer = &root->AddComponent<Racer>();
        head = &scene.CreateObject("Head", root);
        SceneObject& body = scene.CreateObject("Body", root);
        middle = &scene.CreateObject("Middle", &body);
        middle->GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
        middle->GetTransform().SetLocalRotation(EulerToQuaternion({0.0f, 90.0f, 0.0f}));
        // A HeavyPart is also found as a Part, so a copy that made only the base class would lose
        // `extra`, and the tests would notice.
        middlePart = &middle->AddComponent<HeavyPart>();
        middlePart->weight = 3.0f;
        middlePart->extra = 9;
        middlePart->SetEnabled(false);
        head->SetActive(false);
        racer->head = head;
        racer->middleRenderer = middlePart;
        racer->outside = world;
        // One list with a target inside the tree and one outside, so the choice between
        // redirecting and keeping must be made for each element.
        racer->parts = {middlePart, outsidePart};
        racer->self = racer;
        racer->speed = 2.5f;
    }

    TypeRegistry types;
    Scene scene;
    // These pointers only borrow objects that live in `scene`; they are filled by SetUp and are
    // valid as long as the scene keeps those objects.
    SceneObject* world = nullptr;
    Part* outsidePart = nullptr;
    SceneObject* root = nullptr;
    Racer* racer = nullptr;
    SceneObject* head = nullptr;
    SceneObject* middle = nullptr;
    HeavyPart* middlePart = nullptr;
};

TEST_F(ClonerFixture, ReferencesInsideTheTreePointAtTheCopy)
{
    ObjectCloner cloner(types);
    // The returned pointer owns the whole copied tree, so the raw pointers taken from it below
    // must not outlive it.
    std::unique_ptr<SceneObject> copy = cloner.Clone(*root);
    auto* copiedRacer = copy->GetComponent<Racer>();
    ASSERT_NE(copiedRacer, nullptr);
    SceneObject* copiedHead = copy->FindPath("Head");
    SceneObject* copiedMiddle = copy->FindPath("Body/Middle");
    ASSERT_NE(copiedHead, nullptr);
    ASSERT_NE(copiedMiddle, nullptr);

    EXPECT_EQ(copiedRacer->head, copiedHead);
    EXPECT_NE(copiedRacer->head, head);
    EXPECT_EQ(copiedRacer->middleRenderer, copiedMiddle->GetComponent<HeavyPart>());
    EXPECT_EQ(copiedRacer->self, copiedRacer);
    ASSERT_EQ(copiedRacer->parts.size(), 2u);
    // Looking for the base class finds the copied HeavyPart, the only component Middle was given
    // in SetUp.
    EXPECT_EQ(copiedRacer->parts[0], copiedMiddle->GetComponent<Part>());
    // References outside the copied tree stay as they are.
    EXPECT_EQ(copiedRacer->outside, world);
    EXPECT_EQ(copiedRacer->parts[1], outsidePart);
    EXPECT_EQ(copiedRacer->speed, 2.5f);

    // The original keeps its own references.
    EXPECT_EQ(racer->head, head);
    EXPECT_EQ(racer->middleRenderer, middlePart);
}

TEST_F(ClonerFixture, CopiesObjectStateAndComponentClassesButStaysDetached)
{
    ObjectCloner cloner(types);
    std::unique_ptr<SceneObject> copy = cloner.Clone(*root);
    EXPECT_EQ(copy->GetScene(), nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Name(), "Racer");
    EXPECT_EQ(copy->Layer(), 10);
    // An assertion, because the indexed access below needs the children to be there.
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->Child(0).Name(), "Head");
    EXPECT_FALSE(copy->Child(0).ActiveSelf());

    SceneObject* copiedMiddle = copy->FindPath("Body/Middle");
    ASSERT_NE(copiedMiddle, nullptr);
    EXPECT_EQ(copiedMiddle->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.5f, 1.0f));
    // Exact equality is fair here: the copy is expected to hold the very same quaternion, with no
    // tolerance for rounding.
    EXPECT_EQ(copiedMiddle->GetTransform().LocalRotation(), middle->GetTransform().LocalRotation());
    auto* part = copiedMiddle->GetComponent<HeavyPart>();
    ASSERT_NE(part, nullptr) << "the copy has the original's exact class";
    EXPECT_EQ(part->weight, 3.0f);
    EXPECT_EQ(part->extra, 9);
    EXPECT_FALSE(part->Enabled());
    EXPECT_FALSE(part->HasStarted());
}

TEST_F(ClonerFixture, UnregisteredComponentClassIsAnError)
{
    struct Unlisted : Component {};
    // Placed on a child rather than the root, so the error also proves that cloning reaches the
    // components further down.
    head->AddComponent<Unlisted>();
    ObjectCloner cloner(types);
    EXPECT_THROW(cloner.Clone(*root), std::invalid_argument);
}

// Declares a field only when a member that is not itself a field says so.
struct Conditional : Component {
    // Not passed to the visitor, so a copy keeps the default false whatever the original holds.
    bool withExtra = false;
    float extra = 0.0f;
    void Fields(FieldVisitor& v) override
    {
        if (withExtra) v.Field("extra", extra);
    }
};

// The original declares `extra` because its flag is true, while the copy's flag is still false and
// it declares nothing. One field against none cannot be paired up, and Clone must throw instead of
// leaving the copy incomplete.
TEST(ObjectCloner, FieldsThatDifferBetweenCopiesAreReported)
{
    TypeRegistry types;
    types.Register<Conditional>("Test.Conditional");
    SceneObject original("Original");
    original.AddComponent<Conditional>().withExtra = true;
    ObjectCloner cloner(types);
    EXPECT_THROW(cloner.Clone(original), std::logic_error);
}

TEST(CopyFields, CopiesEveryKindOfARecord)
{
    FakeResolver assets;
    AllKinds from;
    from.flag = true;
    from.count = 5;
    from.text = "copied";
    from.display = Display::OnMenuState;
    from.rotation = EulerToQuaternion({0, 45, 0});
    from.curve = Curve{{0, 0}, {1, 1}};
    from.inners = {Inner{1, 2, {3}}};
    from.fixed = {1, 2, 3};
    from.pair[1] = 4;
    from.grid = {{1}, {2, 3}};
    from.asset = assets.Add("A");
    AllKinds to;
    // The source list is empty, so the three nines must be gone afterwards: copying replaces a
    // list and does not merge or skip it.
    to.ints = {9, 9, 9};
    CopyFields(from, to);
    WriteOptions options;
    options.assets = &assets;
    // Comparing the text covers all declared fields at once, including those left at their
    // defaults. The resolver is needed because the record holds an asset.
    EXPECT_EQ(WriteFields(to, options), WriteFields(from, options));
    EXPECT_EQ(to.asset, from.asset);
}

} // namespace
