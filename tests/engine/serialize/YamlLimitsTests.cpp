// Hostile YAML texts: alias bombs and deep nesting fail with the file and line, in bounded memory.
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// `levels` anchors, each a list of `fanOut` aliases of the one before: fanOut^levels leaves.
std::string AliasBomb(int levels, int fanOut)
{
    // The text grows by one line of `fanOut` aliases per level while the expanded tree multiplies.
    // AliasBomb(6, 9) writes 54 aliases, yet a6 stands for 9^6 = 531441 copies of x.
    std::string text = "a0: &a0 [x]\n";
    for (int i = 1; i <= levels; ++i) {
        text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
        // An alias must come after its anchor in YAML, so line i refers back to i - 1. The comma
        // goes before the second and later aliases.
        for (int k = 0; k < fanOut; ++k) text += (k ? ", *a" : "*a") + std::to_string(i - 1);
        text += "]\n";
    }
    return text;
}

struct HostileYaml {
    const char* name;
    std::string text;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const HostileYaml& h, std::ostream* os) { *os << h.name; }

class HostileYamlText : public ::testing::TestWithParam<HostileYaml> {};

TEST_P(HostileYamlText, FailsWithTheFileAndLine)
{
    try {
        YamlNode::Parse(GetParam().text, "Settings/hostile.yaml");
        FAIL() << "parsed without error";
    } catch (const YamlError& e) {
        EXPECT_EQ(e.File(), "Settings/hostile.yaml");
        EXPECT_GT(e.Line(), 0) << e.what();
        // rfind with start 0 can match at index 0 and nowhere else, so this tests for a prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Settings/hostile.yaml:", 0), 0u) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(GetParam().says));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileYamlText,
                         ::testing::Values(
                             // Half a million nodes from a few hundred bytes: far more than any authored file holds.
                             HostileYaml{"AliasBombOfHalfAMillion", AliasBomb(6, 9), "alias"},
                             // A billion nodes if it were expanded.
                             HostileYaml{"AliasBombOfABillion", AliasBomb(9, 10), "alias"},
                             HostileYaml{"DeepFlowLists", std::string(100000, '['), "deep"},
                             HostileYaml{"DeepFlowMaps",
                                         [] {
                                             // No bracket is closed here or in DeepFlowLists, so
                                             // the word "deep" also shows that the depth was
                                             // refused before the missing ends were.
                                             std::string t;
                                             for (int i = 0; i < 100000; ++i) t += "{a: ";
                                             return t;
                                         }(),
                                         "deep"},
                             HostileYaml{"DeepBlockLists",
                                         [] {
                                             std::string t;
                                             // Line i is indented by 2 * i spaces, which nests its
                                             // dash in the one above. The text grows with the
                                             // square of the depth: about 90 KB for 300 levels.
                                             for (int i = 0; i < 300; ++i)
                                                 t += std::string(static_cast<std::size_t>(i) * 2, ' ') + "-\n";
                                             return t;
                                         }(),
                                         "deep"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YamlLimits, AliasesWithinReasonStillExpand)
{
    const YamlNode root = YamlNode::Parse(AliasBomb(3, 9), "Settings/shared.yaml");
    const YamlNode& top = root.Get("a3");
    ASSERT_EQ(top.Size(), 9u);
    // Takes the last branch at each level, a3 to a2 to a1 to a0, and then the single x inside a0.
    EXPECT_EQ(top[8][8][8][0].Scalar(), "x");
}

} // namespace
