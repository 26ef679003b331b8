/*
 * Checks how LoadLayerNames turns Settings/layers.yaml into the layer table behind the static
 * Layers calls, and how it refuses a faulty file. A test puts a file under an asset root, opens a
 * Resources store on that root, loads, and reads the result back through Layers. The table
 * outlives any one store or test, so the shared fixture resets it before and after each case. The
 * fault cases run on the same fixture, one per row of a table.
 */
#include "TempAssets.h"

#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using ResourcesTest::TempAssets;

namespace {

class LayerSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { Layers::ResetToDefaults(); }
    void TearDown() override { Layers::ResetToDefaults(); }
    TempAssets assets;
};

TEST_F(LayerSettingsFixture, NamesLayersFromTheFileAndClearsTheOthers)
{
    // Layer 10 is Character by default but is absent here, so its name must become empty and its
    // lookup -1. The collisions block must not upset the loading of names.
    assets.Write("Settings/layers.yaml", "layers:\n  0: Default\n  5: UI\n  12: Lava\ncollisions:\n  Default: [Lava]\n");
    Resources store(assets.Root());
    LoadLayerNames(store);
    EXPECT_EQ(Layers::NameToLayer("Lava"), 12);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Character"), -1);
    EXPECT_EQ(Layers::LayerToName(10), "");
}

TEST_F(LayerSettingsFixture, TheShippedFileNamesTheGameLayers)
{
    // The environment variable wins over the path compiled in, so the binary can be pointed at
    // another source tree.
    const char* env = std::getenv("ES_SOURCE_DIR");
    const std::filesystem::path source = env ? env : ES_TEST_SOURCE_DIR;
    Resources store(source / "assets");
    LoadLayerNames(store);
    EXPECT_EQ(Layers::Mask({"Obstacle", "Interactable"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Layers::NameToLayer("Character"), 10);
}

struct LayerFault {
    const char* name;
    const char* text;
    const char* message;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const LayerFault& f, std::ostream* os) { *os << f.name; }

// Messages carry path, line and column, both counted from 1. A bad number points at the key (3:3),
// while a repeated name points at the value: in "  4: Water" the W is column 6. "03" clashes with
// "3" because numbers are compared, not their spelling.
const LayerFault kFaults[] = {
    {"NumberTooLarge", "layers:\n  0: Default\n  32: Sky\n", "Settings/layers.yaml:3:3: layer number '32' is not in 0..31"},
    {"NotANumber", "layers:\n  one: Default\n", "Settings/layers.yaml:2:3: layer number 'one' is not in 0..31"},
    {"EmptyName", "layers:\n  3:\n", "Settings/layers.yaml:2:3: expected a layer name for layer 3"},
    {"NameTwice", "layers:\n  3: Water\n  4: Water\n",
     "Settings/layers.yaml:3:6: layer name 'Water' is given to layers 3 and 4"},
    {"NumberTwice", "layers:\n  3: Water\n  03: Lake\n", "Settings/layers.yaml:3:3: layer 3 is named twice"},
    {"NoLayers", "collisions: {}\n", "Settings/layers.yaml:1:1: missing key 'layers'"},
};

class LayerSettingsFault : public LayerSettingsFixture, public ::testing::WithParamInterface<LayerFault> {};

TEST_P(LayerSettingsFault, IsReportedAndChangesNothing)
{
    const LayerFault& f = GetParam();
    assets.Write("Settings/layers.yaml", f.text);
    Resources store(assets.Root());
    try {
        LoadLayerNames(store);
        FAIL() << "loaded without error";
    } catch (const ResourceError& e) {
        EXPECT_EQ(std::string(e.what()), f.message);
    }
    // Character is still at 10 from the reset in SetUp. Clearing the table before the whole file
    // was checked would lose it.
    EXPECT_EQ(Layers::NameToLayer("Character"), 10);
}

INSTANTIATE_TEST_SUITE_P(Faults, LayerSettingsFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
