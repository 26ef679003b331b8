/*
 * Reads object trees from YAML text and checks the objects, components and references that result,
 * then writes them out again. The fixture supplies the type registry, the warning list and the
 * options that tie them together, and its Read helper is the common way in. References are paths
 * from the root of the tree, so the tests look at how a path picks an object and a component on
 * it, and at references that have no path. A table of faulty texts checks that errors name file,
 * line and column, while unknown keys only add warnings.
 */
#include "TestComponents.h"

#include "engine/math/Euler.h"
#include "engine/scene/Layers.h"
#include "engine/serialize/ObjectTreeYaml.h"
#include "engine/serialize/YamlError.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace SerializeTest;

namespace {

// Middle carries two components that both count as a Test.Part, so a plain path and a path with a
// type lead to different ones. `.` stands for the root itself. One layer is given by name and
// another by number, to cover both forms.
constexpr const char* kRacer = R"(name: Racer
layer: Character
position: [0, 0, 2]
rotation: [0, 90, 0]
components:
  - type: Test.Racer
    head: Head
    middleRenderer: Body/Middle
    parts: [Body/Middle, {path: Body/Middle, type: Test.HeavyPart}]
    self: .
    speed: 4
children:
  - name: Head
    active: false
    layer: 9
  - name: Body
    scale: [1, 2, 1]
    children:
      - name: Middle
        components:
          - type: Test.Part
            weight: 2
          - type: Test.HeavyPart
            enabled: false
            extra: 3
)";

class ObjectTreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layer names are state shared by the whole process, so they are reset here to keep
        // changes by other tests from altering what `Character` means; the tests expect it to be
        // 10.
        Layers::ResetToDefaults();
        RegisterTestComponents(types);
        // The options hold pointers to members of this fixture, so `types` and `warnings` must
        // live as long as the options are used.
        options.types = &types;
        options.warnings = &warnings;
    }

    // The path passed to Parse is what errors and warnings quote; the last argument is the name
    // given to a root that has none of its own.
    std::unique_ptr<SceneObject> Read(const char* text)
    {
        return ReadObjectTree(YamlNode::Parse(text, "Prefabs/racer.prefab"), options, "racer");
    }

    TypeRegistry types;
    std::vector<std::string> warnings;
    ReadOptions options;
};

TEST_F(ObjectTreeFixture, BuildsObjectsComponentsAndReferencesByPath)
{
    std::unique_ptr<SceneObject> root = Read(kRacer);
    EXPECT_EQ(root->Name(), "Racer");
    EXPECT_EQ(root->GetScene(), nullptr);
    EXPECT_EQ(root->Layer(), 10);
    EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(0, 0, 2));
    // The angle has gone through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(QuaternionToEuler(root->GetTransform().LocalRotation()).y, 90.0f, 1e-3f);
    SceneObject* head = root->FindPath("Head");
    SceneObject* middle = root->FindPath("Body/Middle");
    ASSERT_TRUE(head && middle);
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_EQ(head->Layer(), 9);
    EXPECT_EQ(root->FindPath("Body")->GetTransform().LocalScale(), glm::vec3(1, 2, 1));

    auto* racer = root->GetComponent<Racer>();
    ASSERT_NE(racer, nullptr);
    EXPECT_EQ(racer->head, head);
    // A path without a type takes the first component that fits the field, here the Test.Part at
    // index 0, although the HeavyPart after it would fit as well.
    EXPECT_EQ(racer->middleRenderer, middle->Components()[0].get());
    ASSERT_EQ(racer->parts.size(), 2u);
    EXPECT_EQ(racer->parts[0], middle->Components()[0].get());
    // The type in the map form skips the plain Test.Part and selects the component at index 1.
    EXPECT_EQ(racer->parts[1], middle->Components()[1].get());
    EXPECT_EQ(racer->self, racer);
    EXPECT_EQ(racer->speed, 4.0f);
    auto* heavy = middle->GetComponent<HeavyPart>();
    ASSERT_NE(heavy, nullptr);
    EXPECT_FALSE(heavy->Enabled());
    EXPECT_EQ(heavy->extra, 3);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ObjectTreeFixture, WritesWhatItReads)
{
    std::unique_ptr<SceneObject> root = Read(kRacer);
    const std::string text = WriteObjectTree(*root, WriteOptions{nullptr, nullptr, &types});
    std::unique_ptr<SceneObject> again = ReadObjectTree(YamlNode::Parse(text, "again.prefab"), options, "x");
    // Compared with the first written text and not with kRacer, because the writer need not keep
    // the layout of the input. What must hold is that reading its output and writing again changes
    // nothing.
    EXPECT_EQ(WriteObjectTree(*again, WriteOptions{nullptr, nullptr, &types}), text);
    auto* racer = again->GetComponent<Racer>();
    ASSERT_NE(racer, nullptr);
    EXPECT_EQ(racer->head, again->FindPath("Head"));
    EXPECT_EQ(racer->parts[1], again->FindPath("Body/Middle")->GetComponent<HeavyPart>());
    // A plain path would lead back to the first part, so the writer has to add the type when the
    // target is not the first match.
    EXPECT_NE(text.find("{path: Body/Middle, type: Test.HeavyPart}"), std::string::npos) << text;
}

TEST_F(ObjectTreeFixture, ReferenceOutsideTheTreeCannotBeWritten)
{
    std::unique_ptr<SceneObject> root = Read(kRacer);
    SceneObject elsewhere("Elsewhere");
    // The other object is not below `root`, so no path can name it and the writer must throw.
    root->GetComponent<Racer>()->outside = &elsewhere;
    EXPECT_THROW(WriteObjectTree(*root, WriteOptions{nullptr, nullptr, &types}), std::logic_error);
}

// One faulty text with the place and the message expected for it.
struct TreeFault {
    const char* name;
    const char* text;
    // Lines and columns count from 1. In `  - type: Test.Missing` the value starts in column 11,
    // after two spaces, the dash and `type:`.
    int line;
    int column;
    // Only a part of the message; it is searched for anywhere in the error text.
    const char* says;
};

void PrintTo(const TreeFault& f, std::ostream* os) { *os << f.name; }

// The place is that of the offending value. If a key is missing there is no value to point at, so
// the error gives the start of the map, column 5 in `  - speed: 1`.
const TreeFault kFaults[] = {
    {"UnknownComponentType", "name: A\ncomponents:\n  - type: Test.Missing\n", 3, 11, "unknown type 'Test.Missing'"},
    {"ComponentWithoutType", "name: A\ncomponents:\n  - speed: 1\n", 3, 5, "missing key 'type'"},
    {"PathToNoObject", "name: A\ncomponents:\n  - type: Test.Racer\n    head: Body/Midle\n", 4, 11,
     "no object 'Body/Midle' in the template for 'head'"},
    {"ObjectWithoutThatComponent", "name: A\ncomponents:\n  - type: Test.Racer\n    middleRenderer: .\n", 4, 21,
     "object '.' has no Test.Part for 'middleRenderer'"},
    {"UnknownLayer", "name: A\nlayer: Lava\n", 2, 8, "unknown layer 'Lava'"},
    {"LayerOutOfRange", "name: A\nlayer: 32\n", 2, 8, "layer 32 is not in 0..31"},
    {"ChildrenNotAList", "name: A\nchildren: {name: B}\n", 2, 11, "expected a list of objects"},
    {"WrongPosition", "name: A\nchildren:\n  - name: B\n    position: [1, 2]\n", 4, 15,
     "expected a list of 3 numbers for 'position'"},
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class ObjectTreeFault : public ObjectTreeFixture, public ::testing::WithParamInterface<TreeFault> {};

TEST_P(ObjectTreeFault, NamesFileLineAndColumn)
{
    const TreeFault& f = GetParam();
    try {
        Read(f.text);
        FAIL() << "read without error";
    } catch (const YamlError& e) {
        const std::string what = e.what();
        const std::string prefix = "Prefabs/racer.prefab:" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": ";
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the place.
        EXPECT_EQ(what.rfind(prefix, 0), 0u) << what;
        EXPECT_NE(what.find(f.says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ObjectTreeFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTreeFixture, UnknownKeysAreWarnedWithFileLineAndKey)
{
    std::unique_ptr<SceneObject> root = Read("name: A\nactiv: false\ncomponents:\n  - type: Test.Part\n    wieght: 2\n");
    // An assertion, since the two elements are read by index next. Warnings come in the order of
    // the keys in the text.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Prefabs/racer.prefab:2:1: unknown key 'activ' (ignored)");
    EXPECT_EQ(warnings[1], "Prefabs/racer.prefab:5:5: unknown key 'wieght' (ignored)");
    // The misspelt key had no effect, so the object keeps its default of being active.
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(ObjectTreeFixture, RootWithoutNameTakesTheFileName) { EXPECT_EQ(Read("components: []\n")->Name(), "racer"); }

} // namespace
