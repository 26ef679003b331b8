/*
 * Sends a record with fields of many kinds through the YAML writer, the parser and the reader, and
 * checks that each value survives the trip. The rows of a table pair a setter with a comparison;
 * one parameterised test runs for every row, starting from fresh records each time. The same
 * resolver serves writing and reading, so asset references can be compared by pointer. Two
 * separate tests pin down the exact text of a small record and the values the writer must refuse
 * with std::logic_error.
 */
#include "TestRecords.h"

#include "engine/math/Euler.h"
#include "engine/serialize/YamlReader.h"
#include "engine/serialize/YamlWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Engine;
using namespace SerializeTest;

namespace {

// One row of the table. `set` and `same` have to touch the same field, since the test uses `same`
// both to prove that `set` changed something and to judge the value read back.
struct RoundTripCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and made of
    // letters, digits or underscores; a space or dash would be rejected when the suite is
    // registered.
    const char* name;
    // Takes the resolver because an asset field can only be written if its asset was added there
    // first; rows without assets ignore the argument.
    std::function<void(AllKinds&, FakeResolver&)> set;
    std::function<bool(const AllKinds&, const AllKinds&)> same;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// q and -q describe the same rotation but give a dot product of opposite sign, hence the abs. Both
// arguments must be unit quaternions: the dot is then the cosine of half the angle between them,
// so 1 - 1e-5 lets through a difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Float rows compare with ==, so the text must carry enough digits to give back the identical
// float, from the smallest normal value to the largest finite one. NaN could not be a row with
// that comparison, as it differs from itself. Several texts are chosen because YAML reads them
// differently when unquoted: `~` is null, `0123` looks like a number and ` #` starts a comment.
const RoundTripCase kCases[] = {
    {"BoolTrue", [](AllKinds& r, FakeResolver&) { r.flag = true; },
     [](const AllKinds& a, const AllKinds& b) { return a.flag == b.flag; }},
    {"IntNegative", [](AllKinds& r, FakeResolver&) { r.count = -42; },
     [](const AllKinds& a, const AllKinds& b) { return a.count == b.count; }},
    {"IntExtremes", [](AllKinds& r, FakeResolver&) { r.count = std::numeric_limits<std::int32_t>::min(); },
     [](const AllKinds& a, const AllKinds& b) { return a.count == b.count; }},
    {"FloatFraction", [](AllKinds& r, FakeResolver&) { r.speed = 0.1f; },
     [](const AllKinds& a, const AllKinds& b) { return a.speed == b.speed; }},
    {"FloatTiny", [](AllKinds& r, FakeResolver&) { r.speed = 1.17549435e-38f; },
     [](const AllKinds& a, const AllKinds& b) { return a.speed == b.speed; }},
    {"FloatHuge", [](AllKinds& r, FakeResolver&) { r.speed = -3.4028235e38f; },
     [](const AllKinds& a, const AllKinds& b) { return a.speed == b.speed; }},
    {"FloatInfinity", [](AllKinds& r, FakeResolver&) { r.speed = std::numeric_limits<float>::infinity(); },
     [](const AllKinds& a, const AllKinds& b) { return a.speed == b.speed; }},
    {"TextPlain", [](AllKinds& r, FakeResolver&) { r.text = "Vellox.Application.Generation.Coin"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextLooksLikeNull", [](AllKinds& r, FakeResolver&) { r.text = "~"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextLooksLikeNumber", [](AllKinds& r, FakeResolver&) { r.text = "0123"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextWithMarkup", [](AllKinds& r, FakeResolver&) { r.text = "Pool of type <b>{0}</b>: not found # really"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextMultiline", [](AllKinds& r, FakeResolver&) { r.text = "line one\n  line two\n"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    // Plain scalars would lose these: a trailing carriage return reads as a line end, edge spaces are trimmed.
    {"TextTrailingCarriageReturns", [](AllKinds& r, FakeResolver&) { r.text = "R\r\r"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextControlCharacters", [](AllKinds& r, FakeResolver&) { r.text = "tab\there\x01\x7f bell\a"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextEdgeSpaces", [](AllKinds& r, FakeResolver&) { r.text = "  padded  "; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"TextUnicode", [](AllKinds& r, FakeResolver&) { r.text = "d\xC3\xA9j\xC3\xA0 vu \xE2\x9C\x93"; },
     [](const AllKinds& a, const AllKinds& b) { return a.text == b.text; }},
    {"EnumByName", [](AllKinds& r, FakeResolver&) { r.display = Display::OnMenuState; },
     [](const AllKinds& a, const AllKinds& b) { return a.display == b.display; }},
    {"Vector2",
     [](AllKinds& r, FakeResolver&) {
         r.v2 = {1.5f, -2.25f};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.v2 == b.v2; }},
    {"Vector3",
     [](AllKinds& r, FakeResolver&) {
         // -2.2 has no exact binary form, so the exact comparison passes only if the decimal text
         // converts back to the same float.
         r.v3 = {-2.2f, 0.0f, 1e6f};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.v3 == b.v3; }},
    {"Vector4",
     [](AllKinds& r, FakeResolver&) {
         r.v4 = {1, 1, 0, 0};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.v4 == b.v4; }},
    {"ColorFloat",
     [](AllKinds& r, FakeResolver&) {
         r.color = {1.0f, 0.5f, 0.25f, 0.75f};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.color == b.color; }},
    {"Quaternion",
     [](AllKinds& r, FakeResolver&) {
         // The angles are in degrees. The comparison is on the rotation, so a flipped sign or
         // slight rounding in the quaternion does not fail the row.
         r.rotation = EulerToQuaternion({10.0f, 250.0f, 33.0f});
     },
     [](const AllKinds& a, const AllKinds& b) { return SameRotation(a.rotation, b.rotation); }},
    {"QuaternionStraightDown",
     [](AllKinds& r, FakeResolver&) {
         // Different Euler triples can describe one rotation, so this row too compares rotations
         // and makes no demand on which angles come back.
         r.rotation = EulerToQuaternion({90.0f, 45.0f, 0.0f});
     },
     [](const AllKinds& a, const AllKinds& b) { return SameRotation(a.rotation, b.rotation); }},
    {"Color32",
     [](AllKinds& r, FakeResolver&) {
         r.color32 = {255, 255, 255, 150};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.color32 == b.color32; }},
    {"Curve",
     [](AllKinds& r, FakeResolver&) {
         r.curve = Curve{{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 0.8f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.25f, 0.0f}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.curve == b.curve; }},
    {"CurveStep",
     [](AllKinds& r, FakeResolver&) {
         // Infinity has to survive inside a key as well as in a plain float field. The second key
         // gives only two numbers, leaving its others at their defaults.
         r.curve = Curve{{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 2.0f}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.curve == b.curve; }},
    {"NestedRecord",
     [](AllKinds& r, FakeResolver&) {
         // The values fill length, height and ids in that order, which puts a list inside a record
         // inside a record.
         r.inner = Inner{12.5f, 3.0f, {4, 5}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.inner == b.inner; }},
    {"ListOfInts",
     [](AllKinds& r, FakeResolver&) {
         // Unsorted on purpose of the check: a reader or writer that reordered the elements would
         // fail.
         r.ints = {3, 1, 2};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.ints == b.ints; }},
    {"ListOfTexts",
     [](AllKinds& r, FakeResolver&) {
         // Left unquoted, `null` would read as a null and `- dash` as the start of a nested list,
         // so quoting has to work for list elements too.
         r.texts = {"first", "", "null", "- dash"};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.texts == b.texts; }},
    {"ListOfRecords",
     [](AllKinds& r, FakeResolver&) {
         // The first element has no ids and the second has one, so an empty list inside a record
         // must come back empty without taking anything from its neighbour.
         r.inners = {Inner{1, 2, {}}, Inner{3, 4, {7}}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.inners == b.inners; }},
    {"FixedArray",
     [](AllKinds& r, FakeResolver&) {
         r.fixed = {0.5f, -1.0f, 8.0f};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.fixed == b.fixed; }},
    {"CArray", [](AllKinds& r, FakeResolver&) { r.pair[0] = 7, r.pair[1] = -7; },
     [](const AllKinds& a, const AllKinds& b) { return a.pair[0] == b.pair[0] && a.pair[1] == b.pair[1]; }},
    {"ListOfVectors",
     [](AllKinds& r, FakeResolver&) {
         r.points = {{1, 2, 3}, {-4, 5.5f, 0}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.points == b.points; }},
    {"ListOfEnums",
     [](AllKinds& r, FakeResolver&) {
         r.displays = {Display::Display, Display::None};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.displays == b.displays; }},
    {"ListOfColors",
     [](AllKinds& r, FakeResolver&) {
         r.colors = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.colors == b.colors; }},
    {"ListOfLists",
     [](AllKinds& r, FakeResolver&) {
         // The empty middle row must keep its place: the result has three rows, not two.
         r.grid = {{1, 2}, {}, {3}};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.grid == b.grid; }},
    {"AssetReference", [](AllKinds& r, FakeResolver& assets) { r.asset = assets.Add("Materials/Road"); },
     [](const AllKinds& a, const AllKinds& b) { return a.asset == b.asset; }},
    {"ListOfAssetReferences",
     [](AllKinds& r, FakeResolver& assets) {
         // The null in the middle must hold its slot, so that B is still the third element after
         // reading.
         r.assets = {assets.Add("A"), nullptr, assets.Add("B")};
     },
     [](const AllKinds& a, const AllKinds& b) { return a.assets == b.assets; }},
};

class FieldRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(FieldRoundTrip, WriteThenReadKeepsTheValue)
{
    const RoundTripCase& c = GetParam();
    FakeResolver assets;
    AllKinds original;
    c.set(original, assets);
    // If the setter left the field at its default, the final comparison would pass even when the
    // field was never written, so such a row stops here.
    ASSERT_FALSE(c.same(original, AllKinds{})) << "the case must change its field";

    WriteOptions writeOptions;
    writeOptions.assets = &assets;
    const std::string text = WriteFields(original, writeOptions);

    AllKinds read;
    ReadOptions readOptions;
    readOptions.assets = &assets;
    // A key that the writer emits and the reader does not know now raises an error, where it could
    // otherwise pass unnoticed.
    readOptions.unknownKeys = UnknownKeys::Error;
    ReadFields(YamlNode::Parse(text, "roundtrip.yaml"), read, readOptions);
    // Checks the row's own field; the YAML is streamed so that a failure shows what was written.
    EXPECT_TRUE(c.same(original, read)) << text;
    // The other fields came back unchanged too: writing the copy gives the same text.
    EXPECT_EQ(WriteFields(read, writeOptions), text);
}

// Gives names such as Kinds/FieldRoundTrip.WriteThenReadKeepsTheValue/BoolTrue, so a single row
// can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The round trip would accept any text the reader understands, so the layout itself is fixed here:
// 1.0f is written as `1` without a fraction, and the list of ints stays on one line.
TEST(FieldWriter, WritesDeclaredNamesInOrderWithPlainValuesOnOneLine)
{
    Inner inner{2.5f, 1.0f, {1, 2}};
    EXPECT_EQ(WriteFields(inner), "length: 2.5\nheight: 1\nids: [1, 2]\n");
}

TEST(FieldWriter, RefusesValuesItCannotWriteBack)
{
    AllKinds undeclaredEnum;
    // Relies on 7 having no declared enumerator. Enums are written by name, so a value without one
    // must throw instead of producing text that cannot be read.
    undeclaredEnum.display = static_cast<Display>(7);
    EXPECT_THROW(WriteFields(undeclaredEnum), std::logic_error);

    FakeAsset loose{"x"};
    AllKinds assetWithoutStore;
    // The asset was never added to a resolver and WriteFields is called without options, so there
    // is nothing that could turn the pointer into a reference.
    assetWithoutStore.asset = &loose;
    EXPECT_THROW(WriteFields(assetWithoutStore), std::logic_error);
}

} // namespace
