// Save files written by hand or by a hostile tool: every failure to read takes the corrupt-file path.
#include "engine/platform/Preferences.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using Engine::Platform::Preferences;
using TestSupport::TempFolder;
using TestSupport::Unprivileged;
namespace fs = std::filesystem;

namespace {

// Gives as many closing brackets as opening ones, so Nested(2) is "[[]]". The text is well-formed
// JSON at any depth above zero, which leaves the depth alone as a reason to refuse it.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One bad main file. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores; says is a fragment that must stand in the same log line as "prefs.json".
struct HostileMain {
    const char* name;
    std::string text;
    const char* says;
};

// GoogleTest finds this by its name and uses it to print the parameter, which keeps texts of a
// megabyte out of the test output.
void PrintTo(const HostileMain& h, std::ostream* os) { *os << h.name; }

class PreferencesHostileMainFile : public ::testing::TestWithParam<HostileMain> {
protected:
    TempFolder folder;
};

// A good backup with level 7 and a main file the parser cannot take.
TEST_P(PreferencesHostileMainFile, IsSetAsideAndTheBackupRestored)
{
    {
        // The second save moves the file with level 7 to the backup and leaves level 8 in the main
        // file. Reading 7 later therefore proves that the value came from the backup. The block
        // ends this store before the main file is overwritten.
        Preferences prefs(folder.Path());
        prefs.SetInt("values.level", 7);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("values.level", 8);
        ASSERT_TRUE(prefs.Save());
    }
    TempFolder::Write(folder / "prefs.json", GetParam().text);

    LogCapture log;
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Backup);
    EXPECT_EQ(prefs.GetInt("values.level"), 7);
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(prefs.LastLoad().setAside.size(), 1u);
    EXPECT_EQ(TempFolder::Read(prefs.LastLoad().setAside[0]), GetParam().text) << "the bad file must be kept whole";
    EXPECT_TRUE(log.HasLineWith({"prefs.json", GetParam().says})) << log.All();
    // Messages name the problem, never the value that caused it.
    for (const auto& line : log.Lines()) EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 7);
}

// The two huge rows hold 1 << 20 = 1,048,576 characters, so a message quoting the value or the key
// would break the 600-byte bound on log lines. 1e999 and 1e400 are both beyond the largest double,
// about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesHostileMainFile,
    ::testing::Values(
        HostileMain{"FloatBeyondDouble", R"({"version":1,"ints":{},"floats":{"volume":1e999},"strings":{}})", "1e999"},
        HostileMain{"IntBeyondDouble", R"({"version":1,"ints":{"values.level":1e400},"floats":{},"strings":{}})", "1e400"},
        HostileMain{"DeeplyNestedValue",
                    R"({"version":1,"ints":{"values.level":)" + Nested(100000) + R"(},"floats":{},"strings":{}})", "nested"},
        HostileMain{"DeeplyNestedTopLevel", Nested(100000), "nested"},
        HostileMain{"HugeWrongValue",
                    R"({"version":1,"ints":{"values.level":")" + std::string(1 << 20, 'x') +
                        R"("},"floats":{},"strings":{}})",
                    "values.level"},
        HostileMain{"HugeKey",
                    R"({"version":1,"ints":{")" + std::string(1 << 20, 'k') + R"(":"x"},"floats":{},"strings":{}})",
                    "not a valid value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 10,000 brackets are the text of a string value here, so the file must load as the main file,
// without recovery, and give them back unchanged.
TEST(PreferencesHostileFile, NestingWithinTheLimitInAStringIsKept)
{
    TempFolder folder;
    const std::string brackets = Nested(5000);
    {
        Preferences prefs(folder.Path());
        prefs.SetString("brackets", brackets);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::MainFile);
    EXPECT_EQ(prefs.GetString("brackets"), brackets);
}

// The main file cannot be read at all: saving goes on to the backup, and the main file is reported once.
TEST(PreferencesHostileFile, UnreadableMainFileKeepsSavingToTheBackup)
{
    struct Case {
        const char* name;
        bool directory;
    };
    for (const Case c : {Case{"a directory", true}, Case{"no permission", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            Preferences prefs(folder.Path());
            prefs.SetInt("values.level", 3);
            ASSERT_TRUE(prefs.Save());
            // Nothing changed since the save before, so this one writes nothing and makes no
            // backup. That is why the load further down finds no good file and gives 0.
            ASSERT_TRUE(prefs.Save());
        }
        const fs::path main = folder / "prefs.json";
        if (c.directory) {
            fs::remove(main);
            fs::create_directory(main);
            // A file inside keeps the directory from being empty, so a plain remove cannot clear
            // it out of the way.
            TempFolder::Write(main / "inside", "x");
        } else {
            // The folder is open to everyone so that files can still be created in it once
            // privileges are dropped; only the main file is closed to reading.
            fs::permissions(folder.Path(), fs::perms::all);
            fs::permissions(main, fs::perms::none);
        }
        // File modes do not stop a privileged user such as root, so the permission case needs the
        // drop. The guard is declared outside the if to last through the saves and the final
        // reread, and after the folder so that it ends before the folder does.
        std::optional<Unprivileged> guard;
        if (!c.directory) guard.emplace();
        if (guard && !guard->Effective()) {
            ADD_FAILURE() << "cannot drop privileges to test an unreadable file";
            continue;
        }
        LogCapture log;
        {
            Preferences prefs(folder.Path());
            EXPECT_EQ(prefs.GetInt("values.level"), 0) << "nothing good to read";
            // Three saves meet the same unreadable main file, yet the count below must find a
            // single report.
            for (int level = 4; level <= 6; ++level) {
                prefs.SetInt("values.level", level);
                EXPECT_TRUE(prefs.Save()) << "level " << level;
            }
        }
        const auto lines = log.Lines();
        const auto mentions = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("prefs.json") != std::string::npos && line.find("saving to") != std::string::npos;
        });
        EXPECT_EQ(mentions, 1) << log.All();
        // The main file is still unreadable at this point, so level 6 can only come from the
        // backup.
        Preferences reread(folder.Path());
        EXPECT_EQ(reread.GetInt("values.level"), 6) << log.All();
        EXPECT_EQ(reread.LastLoad().source, Preferences::Source::Backup);
    }
}

TEST(PreferencesHostileFile, CorruptBackupBesideAGoodMainFileIsKeptAsideBeforeTheSave)
{
    TempFolder folder;
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("values.level", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // The text breaks off inside a key. Saving level 4 puts the level 3 file in the backup's
    // place, so these bytes must be moved to the corrupt-1 name first or they would be lost.
    const std::string damaged = "{\"version\":1,\"ints\":{\"values.le";
    TempFolder::Write(folder / "prefs.json.bak", damaged);

    LogCapture log;
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::MainFile);
    prefs.SetInt("values.level", 4);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(log.HasLineWith({"prefs.json.bak", "corrupt"})) << log.All();
    ASSERT_TRUE(fs::exists(folder / "prefs.json.bak.corrupt-1")) << log.All();
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.bak.corrupt-1"), damaged);
    // The backup now holds the previous good generation.
    EXPECT_NE(TempFolder::Read(folder / "prefs.json.bak").find("\"values.level\": 3"), std::string::npos);
}

} // namespace
