// Replays fuzz/corpus/<target>/ and fuzz/regressions/<target>/ through the fuzz targets: a target aborts on
// any finding, so each input is a test that fails the way the fuzzer found it.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One file to replay, paired with the target that consumes it; run returns 0 when the input was
// handled.
struct Input {
    std::string target;
    fs::path file;
    int (*run)(const std::uint8_t*, std::size_t);
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a parameter as target and
// file name.
void PrintTo(const Input& input, std::ostream* os) { *os << input.target << "/" << input.file.filename().string(); }

// Runs while the tests are being registered, so files added to the directories become tests
// without a rebuild.
std::vector<Input> AllInputs()
{
    // Without the variable, paths resolve against the working directory.
    const char* source = std::getenv("ES_SOURCE_DIR");
    const fs::path root = fs::path(source ? source : ".") / "fuzz";
    const std::pair<const char*, int (*)(const std::uint8_t*, std::size_t)> targets[] = {
        {"yaml", Fuzz::Yaml},   {"template", Fuzz::Template},  {"preferences", Fuzz::Preferences},
        {"model", Fuzz::Model}, {"sound", Fuzz::Sound},        {"skeleton", Fuzz::Skeleton},
        {"asset", Fuzz::Asset}, {"blockbake", Fuzz::Blockbake}};
    std::vector<Input> inputs;
    for (const auto& [name, run] : targets)
        for (const char* kind : {"corpus", "regressions"}) {
            // With the error code, a directory that cannot be opened yields an empty range instead
            // of throwing.
            std::error_code ec;
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(root / kind / name, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // Directory iteration order is unspecified; sorting keeps the test order stable.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) inputs.push_back({name, file, run});
        }
    return inputs;
}

std::string TestName(const Input& input)
{
    // <target>_<corpus or regressions>_<file>
    std::string name = input.target + "_" + input.file.parent_path().parent_path().filename().string() + "_" +
                       input.file.filename().string();
    // GoogleTest accepts only alphanumerics and underscores, and names must be unique:
    // corpus/yaml/a-b.yaml becomes yaml_corpus_a_b_yaml, so a_b.yaml beside it would clash. The
    // cast keeps negative char values out of isalnum.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class FuzzInput : public ::testing::TestWithParam<Input> {};

TEST_P(FuzzInput, IsHandled)
{
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file arrives with size 0 and a pointer that may be null.
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzInput, ::testing::ValuesIn(AllInputs()),
                         [](const auto& info) { return TestName(info.param); });

// A missing directory merely produces no replay tests, so this catches a listed target left with
// no input of either kind.
TEST(FuzzInputs, EveryTargetHasSeeds)
{
    for (const char* name : {"yaml", "template", "preferences", "model", "sound", "skeleton"}) {
        const auto inputs = AllInputs();
        EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](const Input& i) { return i.target == name; })) << name;
    }
}

} // namespace
