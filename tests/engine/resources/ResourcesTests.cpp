/*
 * Checks the asset store: how it lists, normalises and reads paths below its root, and how typed
 * loads go through registered loaders into a cache the store owns. Most tests build a small folder
 * with TempAssets, open a Resources on it and compare pointers, loader counts or exact error
 * texts. Blob stands in for an asset type with its own loader, and its counter shows when the
 * cache was used. Later tests compare the short read of a file's "type" with a full parse, and
 * check when a cached YAML tree may replace the text. Tests of the process-wide store must close
 * it again.
 */
#include "TempAssets.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlNode.h"

#include <gtest/gtest.h>

using namespace Engine;
using ResourcesTest::TempAssets;

namespace {

struct Blob {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Registers a loader for ".bin". The counter is held by pointer, so it must live as long as the
// store can still load; null means no counting.
void RegisterBlobs(Resources& store, int* loads = nullptr)
{
    store.RegisterLoader<Blob>(".bin", [loads](Resources& s, const std::string& path, const std::string& ext) {
        // Counted before anything can throw, so failed attempts are included.
        if (loads) ++*loads;
        auto blob = std::make_unique<Blob>();
        blob->path = path;
        blob->bytes = s.ReadBytes(path, ext);
        // A first byte of 'X' makes the loader fail on demand. It throws a plain runtime_error
        // with no path, which leaves naming the file to the store. The empty check protects
        // bytes[0].
        if (!blob->bytes.empty() && blob->bytes[0] == 'X') throw std::runtime_error("bad magic");
        return blob;
    });
}

TEST(Resources, ListsAreSortedByPathWhateverTheOrderOnDisk)
{
    TempAssets assets;
    // Written out of order on purpose. The file and the folder whose names start with a dot must
    // not turn up in any list.
    for (const char* name : {"Levels/level2.asset", "Levels/level10.asset", "Levels/b/inner.asset", "Levels/level1.asset",
                             "Levels/.hidden.asset", "Levels/.cache/skip.asset", "Levels/notes.txt", "Levels/Zeta.asset"})
        assets.Write(name, "type: X\n");
    Resources store(assets.Root());
    // Order is by character code, not by alphabet or number: 'Z' comes before 'b', and "level10"
    // before "level2" because '1' is less than '2'.
    EXPECT_EQ(store.List("Levels", ".asset"), (std::vector<std::string>{"Levels/Zeta", "Levels/b/inner", "Levels/level1",
                                                                        "Levels/level10", "Levels/level2"}));
    // The extension may be given without its dot. False keeps the search to the folder itself,
    // which drops Levels/b/inner.
    EXPECT_EQ(store.List("Levels", "asset", false),
              (std::vector<std::string>{"Levels/Zeta", "Levels/level1", "Levels/level10", "Levels/level2"}));
    EXPECT_EQ(store.List("Levels", ".txt"), std::vector<std::string>{"Levels/notes"});
    EXPECT_TRUE(store.List("Nowhere", ".asset").empty());
    const std::vector<ResourceEntry> files = store.ListFiles("", true);
    // Eight files were written; the two hidden ones are left out.
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files.front(), (ResourceEntry{"Levels/Zeta", ".asset"}));
    EXPECT_EQ(files.back(), (ResourceEntry{"Levels/notes", ".txt"}));
}

TEST(Resources, PathsHaveNoExtensionAndStayInsideTheRoot)
{
    TempAssets assets;
    // The name has a dot of its own. Everything before the last extension belongs to the path, so
    // ".analytics" must not be taken for an extension.
    assets.Write("Settings/settings.analytics.yaml", "enabled: true\n");
    Resources store(assets.Root());
    EXPECT_EQ(store.ReadText("Settings/settings.analytics"), "enabled: true\n");
    // Leading, doubled and trailing slashes are dropped, so this is the same resource as in the
    // line above.
    EXPECT_EQ(store.ReadText("/Settings//settings.analytics/", ".yaml"), "enabled: true\n");
    EXPECT_TRUE(store.Exists("Settings/./settings.analytics", ".yaml"));
    // A path must match the whole name; the beginning of "settings.analytics" is not enough.
    EXPECT_FALSE(store.Exists("Settings/settings", ".yaml"));
    EXPECT_EQ(Resources::NormalisePath("Prefabs\\UI//Panels/"), "Prefabs/UI/Panels");
    EXPECT_THROW(store.ReadText("../secret"), ResourceError);
    // The first ".." only returns to the root and the second leaves it. A folder that is merely
    // missing gives an empty list, so the throw comes from leaving the root.
    EXPECT_THROW(store.List("Settings/../..", ".yaml"), ResourceError);
}

TEST(Resources, MissingResourceNamesItsPath)
{
    TempAssets assets;
    Resources store(assets.Root());
    try {
        store.ReadText("Settings/settings");
        FAIL();
    } catch (const ResourceError& e) {
        // The call gave no extension, yet the error names the full file, with the .yaml that
        // ReadText assumes.
        EXPECT_EQ(e.Path(), "Settings/settings.yaml");
        EXPECT_NE(std::string(e.what()).find("Settings/settings.yaml: no such resource"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Resources(assets.Root() / "missing"), ResourceError);
}

// Something found by a bare name inside other files (like a mesh inside a model), with no loader of its own.
struct NamedPart {
    std::string name;
};

TEST(Resources, ANameThatIsFoundNowhereNamesTheFileItShouldBeIn)
{
    TempAssets assets;
    // The file exists but holds no part known by that name, unlike Boost, which has no file at
    // all. The two cases need different messages.
    assets.Write("Models/Crate.glb", "not read");
    Resources store(assets.Root());
    NamedPart known{"Known"};
    // The first function finds a part or returns null. The second is for the error text: it says
    // which file a part of that name should be in, so "Boost" leads to Models/Boost.glb.
    store.RegisterNameLookup<NamedPart>([&](std::string_view name) { return name == "Known" ? &known : nullptr; },
                                        [](std::string_view name) { return "Models/" + std::string(name) + ".glb"; });
    const auto& ops = FieldDetail::kAssetRefOps<NamedPart>;
    EXPECT_EQ(store.ResolveAsset(ops, "Known"), &known);
    struct Row {
        const char* name;
        const char* file;
        const char* says;
    };
    for (const Row row : {Row{"Boost", "Models/Boost.glb", "Models/Boost.glb not found in "},
                          Row{"Crate", "Models/Crate.glb", "Models/Crate.glb in "}}) {
        SCOPED_TRACE(row.name);
        try {
            store.ResolveAsset(ops, row.name);
            // ADD_FAILURE lets the loop go on to the next row, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.Path(), row.file);
            EXPECT_NE(std::string(e.what()).find(row.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(assets.Root().string()), std::string::npos) << e.what();
            // NamedPart has no loader, but saying so would mislead someone who has only mistyped a
            // name or forgotten a file.
            EXPECT_EQ(std::string(e.what()).find("no loader"), std::string::npos) << e.what();
        }
    }
}

TEST(Resources, TypedLoadsAreCachedAndOwnedByTheStore)
{
    TempAssets assets;
    assets.Write("Data/b.bin", "bee");
    assets.Write("Data/a.bin", "ay");
    assets.Write("Data/sub/c.bin", "sea");
    // Shares the path "Data/a" with a.bin. The requested type decides which extension is read, so
    // the two don't collide in the cache.
    assets.Write("Data/a.txt", "not a blob");
    Resources store(assets.Root());
    int loads = 0;
    RegisterBlobs(store, &loads);

    Blob* a = store.Load<Blob>("Data/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::string(a->bytes.begin(), a->bytes.end()), "ay");
    // The path is normalised before the cache lookup, so another spelling gives the same object
    // and the loader does not run again.
    EXPECT_EQ(store.Load<Blob>("Data//a"), a);
    EXPECT_EQ(loads, 1);

    std::vector<Blob*> all;
    EXPECT_EQ(store.LoadAll<Blob>("Data", all), 3u);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1]->path, "Data/b");
    EXPECT_EQ(all[2]->path, "Data/sub/c");
    // Data/a came from the cache, so LoadAll ran the loader only for b and c: 1 + 2 = 3.
    EXPECT_EQ(loads, 3);

    // A missing file is null for TryLoad and an error for Load.
    EXPECT_EQ(store.TryLoad<Blob>("Data/none"), nullptr);
    EXPECT_THROW(store.Load<Blob>("Data/none"), ResourceError);
    EXPECT_EQ(store.Load<TextAsset>("Data/a")->Text(), "not a blob");
}

TEST(Resources, LoaderFailuresNameTheFileAndAreNotCached)
{
    TempAssets assets;
    assets.Write("Data/broken.bin", "X!");
    Resources store(assets.Root());
    int loads = 0;
    RegisterBlobs(store, &loads);
    try {
        store.Load<Blob>("Data/broken");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_EQ(std::string(e.what()), "Data/broken.bin: bad magic");
    }
    EXPECT_THROW(store.Load<Blob>("Data/broken"), ResourceError);
    // The second try ran the loader again. Had the failure been cached, the count would still be
    // 1.
    EXPECT_EQ(loads, 2);
}

TEST(Resources, TypesWithoutALoaderAreAnError)
{
    TempAssets assets;
    Resources store(assets.Root());
    struct Unknown {};
    EXPECT_THROW(store.Load<Unknown>("Data/x"), ResourceError);
    std::vector<Unknown*> out;
    // There is no Data folder either, but a type without a loader must be reported and not pass as
    // an empty result.
    EXPECT_THROW(store.LoadAll<Unknown>("Data", out), ResourceError);
}

TEST(Resources, TextResourcesReadAsTextOrAsATree)
{
    TempAssets assets;
    assets.Write("Settings/settings.yaml", "data:\n  index: com.example.sprint\nservices:\n  leaderboards: [best]\n");
    // An empty file is still a resource and must be listed.
    assets.Write("Prefabs/UI/Panels/data/Tutorial-Menu-None.txt", "");
    Resources store(assets.Root());
    const YamlNode* settings = store.Load<YamlNode>("Settings/settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Get("data").Get("index").AsString(), "com.example.sprint");
    // A node remembers where it was written: in "  leaderboards: [best]" the bracket is column 17
    // and its first item column 18.
    EXPECT_EQ(settings->Get("services").Get("leaderboards")[0].Where(), "Settings/settings.yaml:4:18");
    std::vector<TextAsset*> panels;
    store.LoadAll<TextAsset>("Prefabs/UI/Panels/data", panels);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->Name(), "Tutorial-Menu-None");
}

TEST(Resources, MalformedYamlNamesFileLineAndColumn)
{
    TempAssets assets;
    assets.Write("Settings/settings.yaml", "data:\n  index: [one\n");
    Resources store(assets.Root());
    try {
        store.Load<YamlNode>("Settings/settings");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.Path(), "Settings/settings.yaml");
        EXPECT_EQ(std::string(e.what()).rfind("Settings/settings.yaml:3:1: ", 0), 0u) << e.what();
    }
}

TEST(Resources, TheProcessWideStoreMustBeOpened)
{
    TempAssets assets;
    // Another test in this process may have left the store open.
    Resources::Close();
    EXPECT_FALSE(Resources::IsOpen());
    EXPECT_THROW(Resources::Instance(), ResourceError);
    Resources& store = Resources::Open(assets.Root());
    EXPECT_EQ(&Resources::Instance(), &store);
    EXPECT_EQ(store.Root(), assets.Root());
    Resources::Close();
    EXPECT_FALSE(Resources::IsOpen());
}

} // namespace

namespace {

// One way of writing a file and the type it should yield. An empty type means there is none at the
// top level: only nested ones, a sequence as root, or a key that appears only in a second
// document.
struct TypeLineCase {
    // Becomes the end of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* text;
    const char* type; // what the file's top-level "type" holds for a YAML parser
};

// The short read of the "type" line must agree with a full parse wherever the file is written.
const TypeLineCase typeLineCases[] = {
    {"Plain", "# heading\ntype: Game.Sound\nnodes:\n  - type: Inner\n", "Game.Sound"},
    {"AfterOtherKeys", "distance: 3\ndata: [a, b]\ntype: Game.Level\n", "Game.Level"},
    {"NestedTypeOnly", "nodes:\n  - type: Inner\nname: x\n", ""},
    {"Quoted", "type: \"Game.Sound\"\n", "Game.Sound"},
    {"SingleQuoted", "type: 'Game.Sound'  # why\n", "Game.Sound"},
    {"Escaped", "type: \"Game\\x2ESound\"\n", "Game.Sound"},
    {"Commented", "type: Game.Sound # the kind\n", "Game.Sound"},
    {"CarriageReturns", "a: 1\r\ntype: Game.Sound\r\n", "Game.Sound"},
    {"FlowMap", "{type: Game.Sound, nodes: []}\n", "Game.Sound"},
    {"Sequence", "- type: Game.Sound\n", ""},
    {"Document", "---\ntype: Game.Sound\n", "Game.Sound"},
    {"SecondDocument", "name: a\n---\ntype: Game.Sound\n", ""},
    {"Anchored", "type: &t Game.Sound\n", "Game.Sound"},
    {"TypedKeyPrefix", "types: Game.Many\ntype: Game.Sound\n", "Game.Sound"},
    {"NoType", "name: a\n", ""},
    {"Empty", "", ""},
};

class TopLevelType : public ::testing::TestWithParam<TypeLineCase> {};

TEST_P(TopLevelType, AgreesWithAFullParse)
{
    TempAssets assets;
    assets.Write("Audio/one.asset", GetParam().text);
    Resources store(assets.Root());
    EXPECT_EQ(store.TopLevelType("Audio/one"), GetParam().type);
    const YamlNode root = store.ParseYaml("Audio/one", ".asset");
    // Checks the expected value itself against the full parser, so a wrong row can't hide behind a
    // short read that is wrong in the same way. A root that is not a map counts as having no type.
    EXPECT_EQ(root.IsMap() ? root.StringOr("type", "") : std::string(), GetParam().type) << "the table itself is wrong";
}

INSTANTIATE_TEST_SUITE_P(Files, TopLevelType, ::testing::ValuesIn(typeLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resources, TopLevelTypeOfABrokenFileNamesIt)
{
    TempAssets assets;
    // The value of "type" never ends, so the call must throw instead of returning an empty or
    // partial type.
    assets.Write("Audio/bad.asset", "{type: [unclosed\n");
    Resources store(assets.Root());
    try {
        store.TopLevelType("Audio/bad");
        FAIL() << "a broken file must be refused";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Audio/bad.asset"), std::string::npos) << e.what();
    }
}

} // namespace

namespace {

// The store reads a file's cached tree when the cache was made from the file as it is now, and parses the
// file when it was edited since.
TEST(Resources, AParsedTreeCacheIsUsedOnlyForTheTextItWasMadeFrom)
{
    TempAssets assets;
    assets.Write("Settings/tuning.yaml", "speed: 1\n");
    Resources& store = Resources::Open(assets.Root());
    // A cache whose tree differs from the text's own shows which of the two was read.
    const auto cache = YamlCache::PathFor(store.FilePath("Settings/tuning", ".yaml"));
    // The second argument is the text the cache claims to be made from. It equals the file's
    // content, so the cache counts as current although its tree says 2.
    TestSupport::TempFolder::Write(cache, YamlCache::Encode(YamlNode::Parse("speed: 2\n"), "speed: 1\n"));
    EXPECT_EQ(store.ParseYaml("Settings/tuning").Get("speed").AsInt(), 2);
    // The cached tree was parsed without a path, yet its nodes must report the resource's file so
    // that later errors can name it.
    EXPECT_EQ(store.ParseYaml("Settings/tuning").Get("speed").File(), "Settings/tuning.yaml");
    // Only the text is rewritten; the old cache stays where it is. It no longer matches, so the
    // file itself must be parsed.
    assets.Write("Settings/tuning.yaml", "speed: 3\n");
    EXPECT_EQ(store.ParseYaml("Settings/tuning").Get("speed").AsInt(), 3);
    EXPECT_EQ(store.List("Settings", ".yaml"), std::vector<std::string>{"Settings/tuning"}) << "the cache is not listed";
    Resources::Close();
}

} // namespace
