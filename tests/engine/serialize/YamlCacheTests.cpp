// The parsed-tree cache beside each YAML asset: it reads back the very tree the parser makes, and only for
// the text it was made from; anything else (another text, a damaged cache) falls back to the parser.
#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlNode.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

const char* const kText = "type: Vellox.Test\n"
                          "settings:\n  length: 40\n  name: \"two words\"\n  empty:\n"
                          "list: [1, -0, 2.5]\n"
                          "shared: &s {a: x, b: [y, z]}\n"
                          "again: *s\n"
                          "records:\n  - {k: 1}\n  - ~\n  - 'it''s'\n";

void ExpectSameTree(const YamlNode& a, const YamlNode& b, const std::string& where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(a.GetKind(), b.GetKind());
    EXPECT_EQ(a.Scalar(), b.Scalar());
    EXPECT_EQ(a.Line(), b.Line());
    EXPECT_EQ(a.Column(), b.Column());
    EXPECT_EQ(a.File(), b.File());
    ASSERT_EQ(a.Size(), b.Size());
    for (std::size_t i = 0; i < a.Size(); ++i) {
        if (a.IsMap()) {
            EXPECT_EQ(a.KeyAt(i), b.KeyAt(i));
            EXPECT_EQ(a.KeyLine(i), b.KeyLine(i));
            EXPECT_EQ(a.KeyColumn(i), b.KeyColumn(i));
        }
        ExpectSameTree(a[i], b[i], where + "/" + (a.IsMap() ? a.KeyAt(i) : std::to_string(i)));
    }
}

TEST(YamlCache, ReadsBackTheParsersTreeWithItsPlaces)
{
    const YamlNode parsed = YamlNode::Parse(kText, "Settings/test.asset");
    YamlNode cached;
    ASSERT_TRUE(YamlCache::Decode(YamlCache::Encode(parsed, kText), kText, "Settings/test.asset", cached));
    ExpectSameTree(cached, parsed, "");
    // Errors raised on a cached node name the file and place as the parse's would.
    EXPECT_EQ(cached.Get("settings").Get("empty").Where(), parsed.Get("settings").Get("empty").Where());
}

TEST(YamlCache, IsRefusedForAnyOtherTextOrWhenDamaged)
{
    const std::string text = kText;
    const std::string cache = YamlCache::Encode(YamlNode::Parse(text, "a"), text);
    YamlNode out;
    std::string edited = text;
    edited[edited.find("40")] = '5'; // the same length, another value
    EXPECT_FALSE(YamlCache::Decode(cache, edited, "a", out));
    EXPECT_FALSE(YamlCache::Decode(cache, text + "\n", "a", out));
    // Every cut, and every byte changed in turn: refused or read, never a crash or a runaway allocation.
    for (std::size_t cut = 0; cut < cache.size(); ++cut)
        EXPECT_FALSE(YamlCache::Decode(cache.substr(0, cut), text, "a", out)) << "cut to " << cut << " bytes";
    for (std::size_t at = 0; at < cache.size(); ++at) {
        std::string damaged = cache;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        YamlNode ignored;
        YamlCache::Decode(damaged, text, "a", ignored);
    }
    EXPECT_TRUE(out.IsNull()) << "a refused cache leaves the tree untouched";
}

TEST(YamlCache, LivesBesideItsFileHidden)
{
    EXPECT_EQ(YamlCache::PathFor("assets/Prefabs/Coin.prefab"), std::filesystem::path("assets/Prefabs/.Coin.prefab.ycache"));
}

} // namespace
