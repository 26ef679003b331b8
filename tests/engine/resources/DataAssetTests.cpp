/*
 * Loads YAML data assets from a temporary folder into typed objects and checks their values,
 * shared references, listing order, error messages and the text written back. The asset types
 * defined here name their keys in Fields, which hands each member to a visitor. The fixture
 * registers these types under full names and writes five files; each test then builds its own
 * store over the folder, so no cached asset passes from one test to another. Broken files are kept
 * in a table that feeds one parameterised test.
 */
#include "TempAssets.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Engine;
using ResourcesTest::TempAssets;

namespace {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
// The parameter has no name because its type alone picks the overload. The function sits in the
// enum's own namespace so that argument-dependent lookup can find it from templates. The table is
// built on the first call, and its order is the order in which the "expected one of" message lists
// the names.
const EnumTable& EnumTableOf(ShadowCastingMode)
{
    static const EnumTable table{{"Off", ShadowCastingMode::Off},
                                 {"On", ShadowCastingMode::On},
                                 {"TwoSided", ShadowCastingMode::TwoSided},
                                 {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}};
    return table;
}

// Not a DataAsset, so it has no file of its own; a reference to it is resolved through a name
// lookup registered on the store.
struct Mesh {
    std::string name;
};

struct BlockData : DataAsset {
    // A plain nested struct without a base class. Its keys are reported with the outer key in
    // front, as in 'settings.length'.
    struct Settings {
        float length = 0.0f;
        float height = 0.0f;
        void Fields(FieldVisitor& v)
        {
            // Leaving out length makes the load fail, while a missing height keeps its default of
            // 0.
            v.Field("length", length, FieldFlags::Required);
            v.Field("height", height);
        }
    } settings;
    ShadowCastingMode shadows = ShadowCastingMode::Off;
    // Not owned by the block; whoever supplies the mesh must keep it alive.
    Mesh* mesh = nullptr;
    void Fields(FieldVisitor& v) override
    {
        v.Field("settings", settings);
        v.Field("shadowCastingMode", shadows);
        v.Field("mesh", mesh);
    }
};

struct LevelData : DataAsset {
    float distance = 0.0f;
    // Plain pointers to shared blocks: the same block may appear more than once, and the level
    // does not delete them.
    std::vector<BlockData*> data;
    // Left out of Fields, so it is never read from a file; it only counts the calls of OnLoaded.
    int loadedCount = 0;
    void Fields(FieldVisitor& v) override
    {
        v.Field("distance", distance);
        v.Field("data", data);
    }
    void OnLoaded() override { ++loadedCount; }
};

struct ColorScheme : DataAsset {
    glm::vec4 road{0.0f};
    void Fields(FieldVisitor& v) override { v.Color("road", road); }
};

class DataAssetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        types.Register<BlockData>("Vellox.Application.Generation.BlockData");
        types.Register<LevelData>("Vellox.Application.Generation.LevelData");
        types.Register<ColorScheme>("Vellox.Application.Generation.ColorScheme");
        assets.Write(
            "GenerationData/Blocks/Block1.asset",
            "type: Vellox.Application.Generation.BlockData\nsettings: {length: 10, height: 2}\nshadowCastingMode: TwoSided\n");
        // Has neither height nor shadowCastingMode. Optional keys may be absent without causing a
        // warning, as the check for empty warnings after loading level1 shows.
        assets.Write("GenerationData/Blocks/Block2.asset",
                     "type: Vellox.Application.Generation.BlockData\nsettings:\n  length: 5\n");
        // Written before level1, so the listing test, which expects level1 first, cannot pass
        // merely by following the order of creation.
        assets.Write("GenerationData/Levels/level2.asset",
                     "type: Vellox.Application.Generation.LevelData\ndistance: 5\ndata: [GenerationData/Blocks/Block2]\n");
        // Names Block1 twice, at positions 0 and 2, to show that both entries give the same
        // object.
        assets.Write(
            "GenerationData/Levels/level1.asset",
            "type: Vellox.Application.Generation.LevelData\ndistance: 25\n"
            "data:\n  - GenerationData/Blocks/Block1\n  - GenerationData/Blocks/Block2\n  - GenerationData/Blocks/Block1\n");
        assets.Write("GenerationData/Levels/scheme.asset",
                     "type: Vellox.Application.Generation.ColorScheme\nroad: \"#808080\"\n");
    }

    TempAssets assets;
    TypeRegistry types;
};

TEST_F(DataAssetFixture, LoadsTypedAssetsWithReferencesToOtherAssets)
{
    Resources store(assets.Root(), types);
    LevelData* level = store.Load<LevelData>("GenerationData/Levels/level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "level1");
    EXPECT_EQ(level->Path(), "GenerationData/Levels/level1");
    EXPECT_EQ(level->distance, 25.0f);
    // OnLoaded has run once for this object.
    EXPECT_EQ(level->loadedCount, 1);
    ASSERT_EQ(level->data.size(), 3u);
    EXPECT_EQ(level->data[0], level->data[2]) << "the same block asset is shared";
    EXPECT_EQ(level->data[0], store.Load<BlockData>("GenerationData/Blocks/Block1"));
    EXPECT_EQ(level->data[0]->settings.length, 10.0f);
    EXPECT_EQ(level->data[0]->shadows, ShadowCastingMode::TwoSided);
    // The typed and the untyped load both return the object that is already cached.
    EXPECT_EQ(store.Load<LevelData>("GenerationData/Levels/level1"), level);
    EXPECT_EQ(store.LoadAsset("GenerationData/Levels/level1"), level);
    EXPECT_TRUE(store.Warnings().empty());
}

TEST_F(DataAssetFixture, LoadAllOfATypeSkipsOtherClassesInListingOrder)
{
    Resources store(assets.Root(), types);
    std::vector<LevelData*> levels;
    // The folder also holds scheme.asset, which is passed over without an error because it is a
    // ColorScheme.
    EXPECT_EQ(store.LoadAll<LevelData>("GenerationData/Levels", levels), 2u);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->Name(), "level1");
    EXPECT_EQ(levels[1]->Name(), "level2");

    std::vector<DataAsset*> everything;
    store.LoadAll<DataAsset>("GenerationData", everything);
    // Asking for the base class takes everything in the subfolders too: two blocks, two levels and
    // the scheme. Blocks come before Levels, and scheme follows level2, which puts it at index 4.
    ASSERT_EQ(everything.size(), 5u);
    EXPECT_EQ(everything[0]->Path(), "GenerationData/Blocks/Block1");
    EXPECT_NE(dynamic_cast<ColorScheme*>(everything[4]), nullptr);
}

TEST_F(DataAssetFixture, AskingForTheWrongClassNamesBoth)
{
    Resources store(assets.Root(), types);
    try {
        store.Load<LevelData>("GenerationData/Blocks/Block1");
        FAIL();
    } catch (const ResourceError& e) {
        // The text is compared whole. It gives the file with its extension and both classes by
        // their registered names.
        EXPECT_EQ(std::string(e.what()),
                  "GenerationData/Blocks/Block1.asset is a Vellox.Application.Generation.BlockData, not a "
                  "Vellox.Application.Generation.LevelData");
    }
}

// One broken file: a case name, the file's text and the start of the expected message. The name
// becomes part of the test's name, so it must be unique and free of spaces and punctuation.
struct AssetFault {
    const char* name;
    const char* text;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const AssetFault& f, std::ostream* os) { *os << f.name; }

// Lines and columns count from 1. In "  length: long" the value starts after ten characters, hence
// 3:11. A missing key has no place of its own, so the message points to the map that lacks it: the
// brace in "settings: {height: 1}" is at 2:11.
const AssetFault kFaults[] = {
    {"ParseError", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 4\n",
     "Levels/bad.asset:3:1: end of map flow not found"},
    {"WrongKindOfValue", "type: Vellox.Application.Generation.BlockData\nsettings:\n  length: long\n",
     "Levels/bad.asset:3:11: expected a number for 'settings.length', found 'long'"},
    {"DuplicateKey", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 1}\nsettings: {length: 2}\n",
     "Levels/bad.asset:3:1: duplicate key 'settings' (first at line 2)"},
    {"MissingType", "settings: {length: 1}\n", "Levels/bad.asset:1:1: missing key 'type'"},
    {"MissingRequiredField", "type: Vellox.Application.Generation.BlockData\nsettings: {height: 1}\n",
     "Levels/bad.asset:2:11: missing required key 'settings.length'"},
    {"UnknownType", "type: Vellox.Application.Generation.Nothing\n",
     "Levels/bad.asset:1:7: unknown type 'Vellox.Application.Generation.Nothing' (not registered)"},
    {"EnumName", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 1}\nshadowCastingMode: Soft\n",
     "Levels/bad.asset:3:20: unknown value 'Soft' for 'shadowCastingMode'; expected one of Off, On, TwoSided, ShadowsOnly"},
    {"MissingReference", "type: Vellox.Application.Generation.LevelData\ndata: [GenerationData/Blocks/Block9]\n",
     "Levels/bad.asset:2:8: cannot load Vellox.Application.Generation.BlockData 'GenerationData/Blocks/Block9' for "
     "'data[0]': no Vellox.Application.Generation.BlockData at 'GenerationData/Blocks/Block9'"},
    {"NotAMap", "- type\n", "Levels/bad.asset:1:1: expected a map with a 'type' key"},
};

class DataAssetFault : public DataAssetFixture, public ::testing::WithParamInterface<AssetFault> {};

TEST_P(DataAssetFault, MessageNamesFileLineAndColumn)
{
    const AssetFault& f = GetParam();
    assets.Write("Levels/bad.asset", f.text);
    Resources store(assets.Root(), types);
    try {
        store.LoadAsset("Levels/bad");
        FAIL() << "loaded without error";
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.Path(), "Levels/bad.asset");
        // rfind with position 0 can match only at the very start, so this is a prefix test; the
        // real message may go on after the expected text.
        EXPECT_EQ(std::string(e.what()).rfind(f.message, 0), 0u) << e.what();
    }
    // A failed load is not cached: fixing the file makes the next load work.
    assets.Write("Levels/bad.asset", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 1}\n");
    // Uses the same store on purpose, since a new one would have nothing cached and would prove
    // nothing.
    EXPECT_NE(store.Load<BlockData>("Levels/bad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, DataAssetFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataAssetFixture, UnknownKeysAreWarnedWithFileLineAndKey)
{
    // The key 'lenght' must stay misspelled, as the warning is expected to quote it. It starts at
    // column 23, after the 22 characters of "settings: {length: 1, ".
    assets.Write("Levels/extra.asset", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 1, lenght: 2}\n");
    Resources store(assets.Root(), types);
    store.LoadAsset("Levels/extra");
    ASSERT_EQ(store.Warnings().size(), 1u);
    EXPECT_EQ(store.Warnings()[0], "Levels/extra.asset:2:23: unknown key 'lenght' in 'settings' (ignored)");
}

TEST_F(DataAssetFixture, ReferenceCyclesAreAnErrorNotACrash)
{
    // Each file lists the other, so loading a needs b, which needs a again while a is still
    // unfinished. Both are levels in a list meant for blocks, yet the error expected is the one
    // about the cycle.
    assets.Write("Loop/a.asset", "type: Vellox.Application.Generation.LevelData\ndata: [Loop/b]\n");
    assets.Write("Loop/b.asset", "type: Vellox.Application.Generation.LevelData\ndata: [Loop/a]\n");
    Resources store(assets.Root(), types);
    try {
        store.LoadAsset("Loop/a");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("refers to itself"), std::string::npos) << e.what();
    }
}

TEST_F(DataAssetFixture, AssetsFoundByNameAreWrittenBackByName)
{
    assets.Write("Levels/named.asset", "type: Vellox.Application.Generation.BlockData\nsettings: {length: 3}\nmesh: Cube\n");
    Resources store(assets.Root(), types);
    std::vector<std::unique_ptr<Mesh>> meshes;
    // Answers null for a name it does not know. Meshes are held by unique_ptr, so the pointers
    // handed out stay valid when the vector grows; the vector is captured by reference and must
    // exist whenever the lookup runs.
    store.RegisterNameLookup<Mesh>([&](std::string_view name) -> Mesh* {
        if (name != "Cube") return nullptr;
        meshes.push_back(std::make_unique<Mesh>(Mesh{std::string(name)}));
        return meshes.back().get();
    });
    auto* block = store.Load<BlockData>("Levels/named");
    ASSERT_NE(block->mesh, nullptr);
    EXPECT_EQ(block->mesh->name, "Cube");

    WriteOptions options;
    options.assets = &store;
    options.types = &types;
    const std::string text = WriteDataAsset(*block, options);
    // The keys come out in the order of Fields, with height and shadowCastingMode written at their
    // defaults although the file had neither. The mesh is written as the name it was found by.
    EXPECT_EQ(text, "type: Vellox.Application.Generation.BlockData\nsettings:\n  length: 3\n  height: 0\n"
                    "shadowCastingMode: Off\nmesh: Cube\n");

    assets.Write("Levels/unnamed.asset",
                 "type: Vellox.Application.Generation.BlockData\nsettings: {length: 3}\nmesh: Sphere\n");
    // The lookup returns null for Sphere, and an unresolved name makes the whole load fail instead
    // of leaving the pointer null.
    EXPECT_THROW(store.LoadAsset("Levels/unnamed"), ResourceError);
}

} // namespace
