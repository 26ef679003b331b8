/*
 * Checks which layer pairs collide when a matrix is read from a file, from a resource store, from
 * YAML text or set in code. Layer names resolve to numbers 0..31, and a pair reads the same in
 * either order. The table-driven half feeds broken YAML and requires errors that name the file and
 * the place. Layer names are shared state outside the matrix, so tests that depend on the defaults
 * reset them first.
 */
#include "engine/physics/CollisionMatrix.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Engine::CollisionMatrix;

namespace {
// These must agree with the default layer numbers, because the YAML tests write names such as
// Obstacle and then check bit 8.
constexpr int kDefault = 0, kUI = 5, kObstacle = 8, kInteractable = 9, kCharacter = 10;

std::string AssetsFolder()
{
    // The environment variable wins at run time; the path built in at compile time is used only
    // when it is unset.
    const char* root = std::getenv("ES_SOURCE_DIR");
    return std::string(root ? root : ES_PHYSICS_TEST_SOURCE_DIR) + "/assets";
}

// The message of the error `f` throws, or "" when it throws none.
template <class F> std::string ErrorOf(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception become text; anything else escapes and fails
        // the calling test.
        return e.what();
    }
    return "";
}
} // namespace

TEST(CollisionMatrix, GameLayersFile)
{
    Engine::Layers::ResetToDefaults();
    const CollisionMatrix m = CollisionMatrix::LoadFile(AssetsFolder() + "/Settings/layers.yaml");
    Engine::Resources store(AssetsFolder());
    // Both ways of loading must give an equal matrix, with the store finding the file by its
    // default name.
    EXPECT_EQ(CollisionMatrix::Load(store), m);
    EXPECT_TRUE(m.Collides(kCharacter, kObstacle));
    EXPECT_TRUE(m.Collides(kObstacle, kCharacter));
    EXPECT_TRUE(m.Collides(kCharacter, kInteractable));
    EXPECT_FALSE(m.Collides(kObstacle, kInteractable));
    EXPECT_FALSE(m.Collides(kObstacle, kObstacle));
    EXPECT_FALSE(m.Collides(kCharacter, kCharacter));
    EXPECT_TRUE(m.Collides(kDefault, kDefault));
    EXPECT_EQ(m.Mask(kUI), 0u); // listed nowhere: collides with nothing
}

TEST(CollisionMatrix, EitherListingIsEnough)
{
    // Character's own list is empty, yet its mask gains bit 8 because Obstacle lists it: a pair
    // collides when either side names the other.
    const CollisionMatrix m = CollisionMatrix::FromYaml("collisions:\n  Obstacle: [Character]\n  Character: []\n", "t.yaml");
    EXPECT_TRUE(m.Collides(kCharacter, kObstacle));
    EXPECT_EQ(m.Mask(kCharacter), 1u << kObstacle);
    EXPECT_EQ(m.Mask(kObstacle), 1u << kCharacter);
}

TEST(CollisionMatrix, NamesComeFromTheFilesOwnLayersWhenItHasThem)
{
    // Walls and Ghosts are not looked up among the default names; they resolve to 3 and 12 through
    // the file's own map, so the mask of layer 3 is 1 << 12.
    const CollisionMatrix m =
        CollisionMatrix::FromYaml("layers:\n  3: Walls\n  12: Ghosts\ncollisions:\n  Walls: [Ghosts]\n", "t.yaml");
    EXPECT_TRUE(m.Collides(3, 12));
    EXPECT_EQ(m.Mask(3), 1u << 12);
}

TEST(CollisionMatrix, ProgrammaticSetterIsSymmetric)
{
    CollisionMatrix m;
    // A default-constructed matrix lets layers collide until told otherwise, unlike a loaded one,
    // where an unlisted layer collides with nothing.
    EXPECT_TRUE(m.Collides(kUI, kCharacter));
    m.SetCollides("UI", "Character", false);
    EXPECT_FALSE(m.Collides(kCharacter, kUI));
    // Clearing UI with Character leaves UI against itself untouched.
    EXPECT_TRUE(m.Collides(kUI, kUI));
    EXPECT_FALSE(CollisionMatrix::None().Collides(kDefault, kDefault));
    EXPECT_THROW(m.SetCollides("UI", "Nowhere", true), std::invalid_argument);
    // 32 is the first number past the last layer, 31.
    EXPECT_THROW(m.SetCollides(0, 32, true), std::out_of_range);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message; // expected part of the error
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class CollisionMatrixErrors : public testing::TestWithParam<BadFile> {};

TEST_P(CollisionMatrixErrors, NameTheFileTheKeyAndTheLine)
{
    Engine::Layers::ResetToDefaults();
    // Should the text parse without error, the message is empty and both checks below fail.
    const std::string message = ErrorOf([] { CollisionMatrix::FromYaml(GetParam().text, "Settings/layers.yaml"); });
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    // rfind with start position 0 can match only at the beginning, so this tests that the message
    // starts with the file name.
    EXPECT_EQ(message.rfind("Settings/layers.yaml", 0), 0u) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollisionMatrixErrors,
    testing::Values(BadFile{"UnknownListedLayer", "collisions:\n  Obstacle: [Character]\n  Character: [Obstacle, Wall]\n",
                            "Settings/layers.yaml:3: collisions.Character: no layer is named 'Wall'"},
                    BadFile{"UnknownKeyLayer", "collisions:\n  Default: []\n  Wall: [Default]\n",
                            "Settings/layers.yaml:3: collisions: no layer is named 'Wall'"},
                    BadFile{"ListedTwice", "collisions:\n  Default: []\n  Default: [Obstacle]\n",
                            ":3: collisions.Default: the layer is listed twice"},
                    BadFile{"NotAList", "collisions:\n  Default: Obstacle\n",
                            ":2: collisions.Default: expected a list of layer names"},
                    BadFile{"MissingMap", "layers:\n  0: Default\n", "the key 'collisions' is missing"},
                    BadFile{"NotAMap", "collisions: [Default]\n", ":1: collisions: expected a map"},
                    BadFile{"BadLayerNumber", "layers:\n  40: Far\ncollisions: {}\n", ":2: layers: 40 is not in 0..31"},
                    BadFile{"Syntax", "collisions:\n  Default: [Obstacle\n", "yaml-cpp: error at line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollisionMatrix, MissingFileIsNamed)
{
    const std::string message = ErrorOf([] { CollisionMatrix::LoadFile("/nonexistent/layers.yaml"); });
    // The whole message is compared here, so any change to the wording breaks this test.
    EXPECT_EQ(message, "/nonexistent/layers.yaml: cannot be read");
    Engine::Resources store(AssetsFolder());
    // Through the store a missing file surfaces as the resource system's own error type.
    EXPECT_THROW(CollisionMatrix::Load(store, "Settings/missing"), Engine::ResourceError);
}
