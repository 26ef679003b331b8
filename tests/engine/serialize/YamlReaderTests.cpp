/*
 * Checks how ReadFields fills a record from a parsed YamlNode. A record's Fields method names its
 * members to a FieldVisitor, and those names are the keys looked up in the map. ReadOptions
 * carries what the text cannot: the resolver for asset references, the policy for unknown keys and
 * the list that collects warnings. The tests cover wrong values and where they are reported, what
 * absent, null and unknown keys do to a record that already holds values, and the shorter ways to
 * write colours, rotations and curves.
 */
#include "TestRecords.h"

#include "engine/math/Euler.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlReader.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace SerializeTest;

namespace {

// Has one required field next to optional ones, so the tests can tell a missing key that fails
// from one that leaves the member as it was.
struct Block {
    Inner settings;
    std::vector<Inner> pieces;
    float speed = 0.0f;
    std::int32_t layer = 0;
    void Fields(FieldVisitor& v)
    {
        v.Field("settings", settings, FieldFlags::Required);
        v.Field("pieces", pieces);
        v.Field("speed", speed);
        v.Field("layer", layer);
    }
};

// Reads into a fresh record, so a field the text does not name comes back with its default. With
// default options there is no resolver, and a text that names an asset throws.
AllKinds ReadAll(const char* text, ReadOptions options = {})
{
    AllKinds record;
    ReadFields(YamlNode::Parse(text, "Levels/level1.asset"), record, options);
    return record;
}

// `key` is the full path of the field, with dots between records and an index for a list entry, as
// in inners[1].length. `says` is just a part of the message.
struct ReadFault {
    const char* name;
    const char* text;
    int line;
    int column;
    const char* key;
    const char* says;
};

void PrintTo(const ReadFault& f, std::ostream* os) { *os << f.name; }

// The position is that of the offending value, not of its key: in "count: [1]" the list starts at
// column 8. A missing key has no value, so CurveKeyWithoutValue points at the map that lacks it,
// 2:5. The position can be finer than the key: Color32ChannelOutOfRange points at the 256 in
// column 14 but names the whole field. CurveRejectsNaN does the reverse and points at the whole
// list, not at the bad entry.
const ReadFault kFaults[] = {
    {"TextForNumber", "speed: fast\n", 1, 8, "speed", "expected a number for 'speed', found 'fast'"},
    {"ListForNumber", "count: [1]\n", 1, 8, "count", "expected an integer for 'count', found a list"},
    {"FractionForInteger", "count: 1.5\n", 1, 8, "count", "expected an integer for 'count'"},
    {"IntegerOutOfRange", "count: 3000000000\n", 1, 8, "count", "out of the 32-bit range"},
    {"WordForBool", "flag: maybe\n", 1, 7, "flag", "expected true or false for 'flag'"},
    {"NestedWrongKind", "inner:\n  ids: [1, 2]\n  length: [4]\n", 3, 11, "inner.length",
     "expected a number for 'inner.length'"},
    {"ListElementWrongKind", "ints: [1, 2, x]\n", 1, 14, "ints[2]", "expected an integer for 'ints[2]'"},
    {"RecordInListWrongKind", "inners:\n  - length: 1\n  - length: no\n", 3, 13, "inners[1].length", "expected a number"},
    {"ScalarForRecord", "inner: 5\n", 1, 8, "inner", "expected a map of fields for 'inner'"},
    {"MapForList", "ints: {a: 1}\n", 1, 7, "ints", "expected a list for 'ints'"},
    {"VectorTooShort", "v3: [1, 2]\n", 1, 5, "v3", "expected a list of 3 numbers for 'v3'"},
    {"FixedArrayWrongCount", "fixed: [1, 2]\n", 1, 8, "fixed", "expected 3 entries for 'fixed', found 2"},
    {"UnknownEnumName", "display: OnGameState\n", 1, 10, "display",
     "unknown value 'OnGameState' for 'display'; expected one of None, Display, OnMenuState"},
    {"UndeclaredEnumNumber", "display: 9\n", 1, 10, "display", "expected one of None, Display, OnMenuState"},
    {"BadHexColour", "color: \"#12345\"\n", 1, 8, "color", "expected a colour"},
    {"Color32ChannelOutOfRange", "color32: [0, 256, 0]\n", 1, 14, "color32", "expected a colour channel 0..255"},
    {"RotationAsText", "rotation: up\n", 1, 11, "rotation", "expected Euler angles in degrees [x, y, z]"},
    {"CurveKeyWithoutValue", "curve:\n  - {time: 0}\n", 2, 5, "curve[0].value", "missing required key 'curve[0].value'"},
    {"CurveRejectsNaN", "curve: [[.nan, 1]]\n", 1, 8, "curve", "curve 'curve'"},
    {"UnknownAsset", "asset: Materials/Missing\n", 1, 8, "asset", "cannot load"},
};

class YamlReadFault : public ::testing::TestWithParam<ReadFault> {};

TEST_P(YamlReadFault, NamesFileLineColumnAndKey)
{
    const ReadFault& f = GetParam();
    // The resolver holds no assets, so UnknownAsset gets as far as a failed load. Without a
    // resolver the same text would fail with another message, as the last test shows. The options
    // keep a pointer to it, so it has to live through the read.
    FakeResolver assets;
    ReadOptions options;
    options.assets = &assets;
    try {
        ReadAll(f.text, options);
        FAIL() << "read without error";
    } catch (const YamlError& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.Line(), f.line) << what;
        EXPECT_EQ(e.Column(), f.column) << what;
        EXPECT_EQ(e.Key(), f.key) << what;
        const std::string prefix = "Levels/level1.asset:" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": ";
        EXPECT_EQ(what.rfind(prefix, 0), 0u) << what;
        EXPECT_NE(what.find(f.says), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, YamlReadFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YamlReader, MissingRequiredKeyNamesFileAndKey)
{
    Block block;
    try {
        // The text is a valid map with a valid speed, yet the read fails. The missing key is
        // reported at the start of the root map, 1:1.
        ReadFields(YamlNode::Parse("speed: 2\n", "GenerationData/Blocks/Block1.asset"), block);
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_EQ(e.Key(), "settings");
        EXPECT_EQ(std::string(e.what()), "GenerationData/Blocks/Block1.asset:1:1: missing required key 'settings'");
    }
}

TEST(YamlReader, MissingKeysKeepTheirValues)
{
    // Both values differ from the defaults, so a reader that reset absent fields would be caught.
    Block block;
    block.speed = 3.0f;
    block.pieces = {Inner{1, 1, {}}};
    ReadFields(YamlNode::Parse("settings: {length: 4}\n", "b.asset"), block);
    EXPECT_EQ(block.settings.length, 4.0f);
    EXPECT_EQ(block.speed, 3.0f);
    EXPECT_EQ(block.pieces.size(), 1u);
}

TEST(YamlReader, NullEmptiesTextsListsAndReferencesButKeepsRecords)
{
    FakeResolver assets;
    AllKinds record;
    record.text = "old";
    record.ints = {1};
    record.inner.length = 5.0f;
    record.asset = assets.Add("x");
    ReadOptions options;
    options.assets = &assets;
    // "ints:" with nothing after it is null just like ~. Null has an empty form for a text, a list
    // and a reference; a record has none, so its length stays 5.
    ReadFields(YamlNode::Parse("text: ~\nints:\ninner: ~\nasset: ~\n", "n.yaml"), record, options);
    EXPECT_EQ(record.text, "");
    EXPECT_TRUE(record.ints.empty());
    EXPECT_EQ(record.inner.length, 5.0f);
    EXPECT_EQ(record.asset, nullptr);
}

TEST(YamlReader, UnknownKeysFollowThePolicy)
{
    const YamlNode node = YamlNode::Parse("speed: 1\nsped: 2\ninner:\n  lenght: 3\n", "Settings/settings.application.asset");

    std::vector<std::string> warnings;
    // unknownKeys is left at its default, which warns and reads on.
    ReadOptions warn;
    warn.warnings = &warnings;
    AllKinds a;
    ReadFields(node, a, warn);
    EXPECT_EQ(a.speed, 1.0f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Settings/settings.application.asset:4:3: unknown key 'lenght' in 'inner' (ignored)");
    EXPECT_EQ(warnings[1], "Settings/settings.application.asset:2:1: unknown key 'sped' (ignored)");

    std::vector<std::string> none;
    ReadOptions ignore;
    ignore.unknownKeys = UnknownKeys::Ignore;
    // A list is supplied although the policy is Ignore, to show that the policy decides and not
    // the presence of a list.
    ignore.warnings = &none;
    AllKinds b;
    ReadFields(node, b, ignore);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(b.speed, 1.0f);

    ReadOptions strict;
    strict.unknownKeys = UnknownKeys::Error;
    AllKinds c;
    EXPECT_THROW(ReadFields(node, c, strict), YamlError);
}

TEST(YamlReader, AcceptsTheShorterAuthoringForms)
{
    // An enum may be given by number, and a colour as hex digits, where 80 is 128, 40 is 64 and 96
    // is 150. Three channels or six digits leave alpha at full. Four rotation numbers are a
    // quaternion x, y, z, w, here 90 degrees about y, while three would be Euler angles. A curve
    // key is a list of time and value, with the tangents optional after them.
    const AllKinds r = ReadAll("display: 1\n"
                               "color: \"#FF800040\"\n"
                               "colors: [[1, 0, 0], \"#0000FF\"]\n"
                               "color32: \"#FFFFFF96\"\n"
                               "rotation: [0, 0.7071068, 0, 0.7071068]\n"
                               "curve: [[0, 0], [1, 1, 2, 0]]\n"
                               "flag: Yes\n");
    EXPECT_EQ(r.display, Display::Display);
    EXPECT_FLOAT_EQ(r.color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(r.color.a, 64.0f / 255.0f);
    ASSERT_EQ(r.colors.size(), 2u);
    EXPECT_EQ(r.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r.colors[1], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(r.color32, glm::u8vec4(255, 255, 255, 150));
    const glm::vec3 euler = QuaternionToEuler(r.rotation);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    ASSERT_EQ(r.curve.Keys().size(), 2u);
    EXPECT_EQ(r.curve.Keys()[1].inTangent, 2.0f);
    EXPECT_TRUE(r.flag);
}

// The settings rules: extra keys skipped silently, missing records keep their zero values.
struct AudioSwitch {
    bool isEnableByDefault = false;
    void Fields(FieldVisitor& v) { v.Field("isEnableByDefault", isEnableByDefault); }
};
struct FrameworkSettings {
    struct Banner {
        Display display = Display::None;
        void Fields(FieldVisitor& v) { v.Field("display", display); }
    } banner;
    AudioSwitch sound;
    AudioSwitch vibration;
    std::vector<std::string> leaderboards;
    // No field is marked Required, so a text may leave out any part of the settings without an
    // error.
    void Fields(FieldVisitor& v)
    {
        v.Field("banner", banner);
        v.Field("sound", sound);
        v.Field("vibration", vibration);
        v.Field("leaderboards", leaderboards);
    }
};

TEST(YamlReader, SettingsTextsIgnoreExtrasAndKeepZeroValues)
{
    std::vector<std::string> warnings;
    ReadOptions options;
    options.unknownKeys = UnknownKeys::Ignore;
    options.warnings = &warnings;
    FrameworkSettings settings;
    ReadFields(YamlNode::Parse("banner: {display: OnMenuState}\nsound:\n  isEnableByDefault: true\nextra: 1\n",
                               "Settings/settings.yaml"),
               settings, options);
    EXPECT_EQ(settings.banner.display, Display::OnMenuState);
    EXPECT_TRUE(settings.sound.isEnableByDefault);
    EXPECT_FALSE(settings.vibration.isEnableByDefault);
    EXPECT_TRUE(settings.leaderboards.empty());
    EXPECT_TRUE(warnings.empty());
}

TEST(YamlReader, JsonTextOverwritesOnlyTheFieldsItNames)
{
    FrameworkSettings settings;
    settings.leaderboards = {"kept"};
    ReadOptions options;
    options.unknownKeys = UnknownKeys::Ignore;
    // JSON objects read as YAML flow maps, so the same parser takes them. Fields are found by key,
    // so vibration may stand before banner although Fields visits them the other way round.
    ReadFields(
        YamlNode::Parse(R"({"vibration": {"isEnableByDefault": true}, "banner": {"display": "Display"}})", "remote.json"),
        settings, options);
    EXPECT_TRUE(settings.vibration.isEnableByDefault);
    EXPECT_EQ(settings.banner.display, Display::Display);
    EXPECT_EQ(settings.leaderboards, std::vector<std::string>{"kept"});
}

TEST(YamlReader, AssetReferencesNeedAResolver)
{
    try {
        // A named asset without a resolver is an error; the reference is not quietly left null.
        ReadAll("asset: Materials/Road\n");
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_NE(std::string(e.what()).find("no resource store"), std::string::npos) << e.what();
    }
}

} // namespace
