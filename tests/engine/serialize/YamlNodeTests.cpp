/*
 * Checks what YamlNode::Parse makes of small texts: a tree that is walked by key and index, or a
 * YamlError when the text is malformed. Nodes keep the line and column they were read from, so a
 * lookup or conversion that fails after parsing can still point into the text. Malformed texts run
 * through one table, kFaults, while a NUL byte, lookups, conversions and empty input have tests of
 * their own.
 */
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The expected line and column count from 1. `text` is a C string and ends at its first NUL, so a
// text with a NUL inside cannot be a row of this table.
struct ParseFault {
    const char* name;
    const char* text;
    int line;
    int column;
    const char* says;
};

void PrintTo(const ParseFault& f, std::ostream* os) { *os << f.name; }

const ParseFault kFaults[] = {
    {"UnclosedList", "a: 1\nb: [1, 2\nc: 3\n", 3, 2, "end of sequence flow not found"},
    {"Tab", "a: 1\n\tb: 2\n", 2, 1, "tab"},
    {"DuplicateKey", "length: 4\nheight: 2\nlength: 5\n", 3, 1, "duplicate key 'length' (first at line 1)"},
    {"DuplicateNestedKey", "settings:\n  length: 4\n  length: 4\n", 3, 3, "duplicate key 'length'"},
    {"UnterminatedQuoteAtEnd", "a: 1\nb: \"abc\n", 2, 4, "unterminated quoted text"},
    {"UnterminatedSingleQuote", "- 'it''s\n- b\n", 1, 3, "unterminated quoted text"},
    {"ListAsKey", "[1, 2]: x\n", 1, 1, "a key must be a plain value"},
    {"AliasContainingItself", "&a [*a]\n", 1, 1, "nesting too deep"},
};

class YamlParseFault : public ::testing::TestWithParam<ParseFault> {};

TEST_P(YamlParseFault, NamesFileLineAndColumn)
{
    const ParseFault& f = GetParam();
    try {
        YamlNode::Parse(f.text, "Levels/level1.asset");
        FAIL() << "parsed without error";
    } catch (const YamlError& e) {
        EXPECT_EQ(e.File(), "Levels/level1.asset");
        EXPECT_EQ(e.Line(), f.line) << e.what();
        EXPECT_EQ(e.Column(), f.column) << e.what();
        const std::string prefix = "Levels/level1.asset:" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": ";
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, YamlParseFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The parser would read a NUL as another byte, so a name would not survive a write and a read.
TEST(YamlNode, ANulByteIsRefusedWhereItStands)
{
    const std::string text("a: 1\nb: x\0y\n", 12);
    try {
        YamlNode::Parse(text, "Prefabs/bad.prefab");
        FAIL() << "parsed without error";
    } catch (const YamlError& e) {
        EXPECT_EQ(e.Line(), 2) << e.what();
        EXPECT_EQ(e.Column(), 5) << e.what();
        EXPECT_NE(std::string(e.what()).find("NUL"), std::string::npos) << e.what();
    }
}

TEST(YamlNode, WalksMapsAndSequencesWithPositions)
{
    const YamlNode root = YamlNode::Parse(
        "ad:\n  banner:\n    display: OnMenuState\nservices:\n  leaderboards: [best, total]\n", "Settings/settings.yaml");
    ASSERT_TRUE(root.IsMap());
    EXPECT_EQ(root.KeyAt(0), "ad");
    EXPECT_EQ(root.KeyAt(1), "services");
    const YamlNode& display = root.Get("ad").Get("banner").Get("display");
    EXPECT_EQ(display.AsString(), "OnMenuState");
    EXPECT_EQ(display.Line(), 3);
    EXPECT_EQ(display.Column(), 14);
    const YamlNode& boards = root.Get("services").Get("leaderboards");
    ASSERT_TRUE(boards.IsSequence());
    ASSERT_EQ(boards.Size(), 2u);
    EXPECT_EQ(boards[1].AsString(), "total");
    EXPECT_EQ(boards[1].Where(), "Settings/settings.yaml:5:24");
}

TEST(YamlNode, MissingKeyNamesFileAndKey)
{
    // The error stands at the map that lacks the key: the inner map begins with sound at 2:3.
    const YamlNode root = YamlNode::Parse("audio:\n  sound: {}\n", "Settings/settings.yaml");
    try {
        root.Get("audio").Get("music");
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_EQ(e.Key(), "music");
        EXPECT_EQ(std::string(e.what()), "Settings/settings.yaml:2:3: missing key 'music'");
    }
}

TEST(YamlNode, ConversionsRejectWrongTextsAtTheirPosition)
{
    // q and z differ by their quotes alone: quoted, ~ is text, and bare it is null. big exceeds
    // 2147483647, the largest 32-bit integer.
    const YamlNode root =
        YamlNode::Parse("n: 12\nf: 1.5\nb: yes\nbad: twelve\nbig: 99999999999\nq: \"~\"\nz: ~\n", "t.yaml");
    EXPECT_EQ(root.Get("n").AsInt(), 12);
    EXPECT_FLOAT_EQ(root.Get("f").AsFloat(), 1.5f);
    EXPECT_TRUE(root.Get("b").AsBool());
    EXPECT_EQ(root.Get("q").AsString(), "~");
    EXPECT_TRUE(root.Get("z").IsNull());
    EXPECT_EQ(root.IntOr("absent", 7), 7);
    // 1.5 is refused, not cut to 1.
    EXPECT_THROW(root.Get("f").AsInt(), YamlError);
    try {
        root.Get("bad").AsFloat();
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_EQ(std::string(e.what()), "t.yaml:4:6: expected a number");
    }
    try {
        root.Get("big").AsInt();
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_NE(std::string(e.what()).find("out of the 32-bit range"), std::string::npos);
    }
}

TEST(YamlNode, EmptyTextIsNull)
{
    // A text without any content is a valid document whose root is null, so a caller gets a node
    // here and not an error.
    EXPECT_TRUE(YamlNode::Parse("", "empty.yaml").IsNull());
    EXPECT_TRUE(YamlNode::Parse("# only a comment\n", "empty.yaml").IsNull());
}

} // namespace
