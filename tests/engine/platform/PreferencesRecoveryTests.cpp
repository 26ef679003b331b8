// How the preferences store survives crashes mid-save, corrupt files and failing disks.
#include "engine/platform/Preferences.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using Engine::Platform::Preferences;
using TestSupport::TempFolder;
using TestSupport::Unprivileged;
namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted to be comparable with a literal
// list.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a folder and a log capture of its own. The capture lasts the whole test, so in
// tests that loop over cases its lines add up, and a check has to name a path or a reason that
// fits its own case.
class PreferencesRecoveryTest : public ::testing::Test {
protected:
    // Two real saves: the main file holds level 2, the backup level 1.
    void SaveTwoGenerations()
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("values.level", 1);
        prefs.SetString("name", "first");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("values.level", 2);
        prefs.SetString("name", "second");
        ASSERT_TRUE(prefs.Save());
        // The raw bytes are kept so that tests can put both files back and compare them exactly.
        mainText = TempFolder::Read(MainFile());
        backupText = TempFolder::Read(BackupFile());
        ASSERT_NE(mainText, backupText);
    }

    // The file a save of level 3 would write.
    std::string ThirdGenerationText()
    {
        // Works in a folder of its own, so the files under test stay as they are while the text of
        // a real level 3 save is made.
        TempFolder scratch;
        Preferences prefs(scratch.Path());
        prefs.SetInt("values.level", 3);
        prefs.SetString("name", "third");
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns a string.
        EXPECT_TRUE(prefs.Save());
        return TempFolder::Read(prefs.FilePath());
    }

    fs::path MainFile() const { return folder / "prefs.json"; }
    fs::path BackupFile() const { return folder / "prefs.json.bak"; }

    TempFolder folder;
    LogCapture log;
    // This and backupText stay empty until SaveTwoGenerations has run.
    std::string mainText;
    std::string backupText;
};

// A crash is imitated by the files it would leave in the folder. After each one a new store must
// load the level 2 main file, clear the temporary files and save normally.
TEST_F(PreferencesRecoveryTest, SurvivesACrashAtAnyPointOfASave)
{
    SaveTwoGenerations();
    const std::string third = ThirdGenerationText();
    const struct {
        const char* name;
        // Captures by reference, so the folder and the texts are read when the crash is played,
        // after SaveTwoGenerations has filled them.
        std::function<void()> leaveBehind;
    } crashes[] = {
        {"while writing the new file",
         [&] { TempFolder::Write(folder / "prefs.json.tmp", third.substr(0, third.size() / 2)); }},
        {"before any byte reached the disk", [&] { TempFolder::Write(folder / "prefs.json.tmp", ""); }},
        {"while copying the backup",
         [&] { TempFolder::Write(folder / "prefs.json.bak.tmp", mainText.substr(0, mainText.size() / 3)); }},
        {"after the backup, before the rename",
         [&] {
             // The latest point before the rename: the backup already equals the main file and the
             // complete new file waits under its temporary name. The load must still give level 2,
             // because a save counts only once it is renamed into place.
             TempFolder::Write(BackupFile(), mainText);
             TempFolder::Write(folder / "prefs.json.tmp", third);
         }},
    };
    for (const auto& crash : crashes) {
        SCOPED_TRACE(crash.name);
        // The round before ended with a save of level 3, so both files are put back to the same
        // start.
        TempFolder::Write(MainFile(), mainText);
        TempFolder::Write(BackupFile(), backupText);
        crash.leaveBehind();

        Preferences prefs(folder.Path());
        EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::MainFile);
        EXPECT_EQ(prefs.GetInt("values.level"), 2);
        EXPECT_EQ(prefs.GetString("name"), "second");
        EXPECT_TRUE(prefs.LastLoad().setAside.empty());
        EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}))
            << "leftover temporary files are cleared";
        EXPECT_EQ(TempFolder::Read(MainFile()), mainText);

        // The next save works as if nothing happened.
        prefs.SetInt("values.level", 3);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 3);
        EXPECT_EQ(TempFolder::Read(BackupFile()), mainText) << "the previous good file became the backup";
    }
}

// One damaged main file: its whole content, and what the load has to say about it.
struct CorruptRow {
    const char* name;
    std::string content;
    const char* reported; // a fragment the report must hold
};

const CorruptRow corruptRows[] = {
    {"empty", "", "parse error at line 1, column 1"},
    {"cut mid-value", "{\n  \"version\": 1,\n  \"ints\": {\n    \"values.level\": 12", "parse error at line 4, column 23"},
    {"binary junk", std::string("\x00\x13\xff junk", 8), "parse error at line 1, column 1"},
    {"not an object", "[1, 2, 3]", "top level is not an object"},
    {"no version", R"({"ints": {}, "floats": {}, "strings": {}})", "\"version\" is missing"},
    {"future version", R"({"version": 2, "ints": {}, "floats": {}, "strings": {}})", "unsupported \"version\" 2"},
    {"missing section", R"({"version": 1, "ints": {}, "floats": {}})", "\"strings\" is missing"},
    {"integer too large", R"({"version": 1, "ints": {"values.level": 2147483648}, "floats": {}, "strings": {}})",
     "key \"values.level\""},
    {"fraction as integer", R"({"version": 1, "ints": {"values.level": 1.5}, "floats": {}, "strings": {}})",
     "key \"values.level\""},
    {"text as float", R"({"version": 1, "ints": {}, "floats": {"volume": "loud"}, "strings": {}})", "key \"volume\""},
    {"float beyond range", R"({"version": 1, "ints": {}, "floats": {"volume": 1e39}, "strings": {}})", "key \"volume\""},
    {"number as string", R"({"version": 1, "ints": {}, "floats": {}, "strings": {"name": 5}})", "key \"name\""},
    {"key in two sections", R"({"version": 1, "ints": {"k": 1}, "floats": {"k": 1.0}, "strings": {}})",
     "key \"k\" appears in more than one section"},
};

TEST_F(PreferencesRecoveryTest, CorruptMainFileIsKeptAsideAndTheBackupUsed)
{
    for (const auto& row : corruptRows) {
        SCOPED_TRACE(row.name);
        // A new folder per row, so the kept file is named corrupt-1 every time. It also makes the
        // path in the log line unique to the row, since the log is shared by all rows.
        TempFolder case_;
        {
            Preferences prefs(case_.Path());
            // Level 6 ends up in the backup and 7 in the main file, so the 6 read below shows
            // which file was used.
            prefs.SetInt("values.level", 6);
            ASSERT_TRUE(prefs.Save());
            prefs.SetInt("values.level", 7);
            ASSERT_TRUE(prefs.Save());
        }
        const auto main = case_ / "prefs.json";
        const auto kept = case_ / "prefs.json.corrupt-1";
        TempFolder::Write(main, row.content);

        Preferences prefs(case_.Path());
        EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Backup);
        EXPECT_EQ(prefs.GetInt("values.level"), 6) << "the last good values, from the backup";
        // Compares the whole list: just the main file was set aside, and the backup was left in
        // place.
        ASSERT_EQ(prefs.LastLoad().setAside, std::vector<fs::path>{kept});
        EXPECT_EQ(TempFolder::Read(kept), row.content) << "kept byte for byte";
        ASSERT_EQ(prefs.LastLoad().problems.size(), 1u);
        const std::string& problem = prefs.LastLoad().problems.front();
        EXPECT_NE(problem.find(main.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(row.reported), std::string::npos) << problem;
        EXPECT_TRUE(log.HasLineWith({"[error]", main.string(), row.reported, "prefs.json.corrupt-1"})) << log.All();

        // Saving restores a sound main file and leaves the kept one alone.
        EXPECT_TRUE(prefs.IsDirty());
        // A store restored from the backup counts as changed before any setter runs. Were it not
        // dirty, this Save would write nothing and the main file would stay missing.
        ASSERT_TRUE(prefs.Save());
        Preferences again(case_.Path());
        EXPECT_EQ(again.LastLoad().source, Preferences::Source::MainFile);
        EXPECT_EQ(again.GetInt("values.level"), 6);
        EXPECT_EQ(TempFolder::Read(kept), row.content);
    }
}

TEST_F(PreferencesRecoveryTest, TruncatedMainFileWithoutBackupGivesDefaults)
{
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("values.level", 4);
        ASSERT_TRUE(prefs.Save());
    }
    ASSERT_FALSE(fs::exists(BackupFile())) << "a first save has no previous file to keep";
    const std::string full = TempFolder::Read(MainFile());
    // Losing the last five bytes takes the closing brace with it, so the text no longer parses.
    const std::string cut = full.substr(0, full.size() - 5);
    TempFolder::Write(MainFile(), cut);

    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Defaults);
    // Gives the caller's default 1, not the 4 that can still be read in the cut text: nothing is
    // salvaged from a damaged file.
    EXPECT_EQ(prefs.GetInt("values.level", 1), 1);
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.corrupt-1"), cut);
    EXPECT_TRUE(log.HasLineWith({"[error]", "no good file left", folder.Path().string()})) << log.All();
    EXPECT_TRUE(prefs.IsDirty());
    // The store is empty but dirty, so this writes a main file without values, and the next load
    // reports MainFile instead of Defaults.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(folder.Path()).LastLoad().source, Preferences::Source::MainFile);
}

TEST_F(PreferencesRecoveryTest, BadBackupTooGivesDefaultsAndBothAreKept)
{
    SaveTwoGenerations();
    TempFolder::Write(MainFile(), mainText.substr(0, 10));
    // Well-formed JSON with the right version but no sections, so it is the check of the format
    // that refuses it, while the main file, cut to ten bytes, already fails to parse.
    TempFolder::Write(BackupFile(), "{\"version\": 1}");
    // An older kept file is never overwritten.
    TempFolder::Write(folder / "prefs.json.corrupt-1", "older damage");

    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Defaults);
    EXPECT_EQ(prefs.Count(), 0u);
    // The main file comes first, then the backup. Numbers are counted per file name: corrupt-1 is
    // taken for the main file, which moves on to corrupt-2, while the backup still gets its own
    // corrupt-1.
    EXPECT_EQ(prefs.LastLoad().setAside,
              (std::vector<fs::path>{folder / "prefs.json.corrupt-2", folder / "prefs.json.bak.corrupt-1"}));
    EXPECT_EQ(prefs.LastLoad().problems.size(), 2u);
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.corrupt-1"), "older damage");
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.corrupt-2"), mainText.substr(0, 10));
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.bak.corrupt-1"), "{\"version\": 1}");
    EXPECT_TRUE(log.HasLineWith({"prefs.json.bak", "\"ints\" is missing"})) << log.All();
}

// A missing main file is no damage, so the log holds a warning instead of an error. Level 1 is the
// older generation, the one the backup held.
TEST_F(PreferencesRecoveryTest, MissingMainFileIsRestoredFromTheBackup)
{
    SaveTwoGenerations();
    fs::remove(MainFile());
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Backup);
    EXPECT_EQ(prefs.GetInt("values.level"), 1);
    EXPECT_TRUE(log.HasLineWith({"[warning]", "restored from", BackupFile().string()})) << log.All();
}

TEST_F(PreferencesRecoveryTest, FileDamagedWhileRunningIsKeptAsideAtTheNextSave)
{
    SaveTwoGenerations();
    Preferences prefs(folder.Path());
    // Written after the load, so the store holds good values in memory while the file on disk has
    // gone bad. Save has to notice this before it turns the main file into the backup.
    TempFolder::Write(MainFile(), "{ damaged");
    prefs.SetInt("values.level", 3);
    ASSERT_TRUE(prefs.Save());

    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.corrupt-1"), "{ damaged");
    // Still the level 1 text: the save skipped the usual step of copying the main file to the
    // backup.
    EXPECT_EQ(TempFolder::Read(BackupFile()), backupText) << "a damaged file never replaces the good backup";
    EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 3);
    EXPECT_TRUE(log.HasLineWith({"[error]", MainFile().string(), "prefs.json.corrupt-1"})) << log.All();
}

// A store trusts the main file it wrote itself without reading it again, only while the file still holds
// those bytes: damage after its own save is caught as after a load.
TEST_F(PreferencesRecoveryTest, FileDamagedAfterTheStoresOwnSaveIsKeptAsideAtTheNextSave)
{
    // The same store does the saving here, with no load of the damaged file in between. Its second
    // save leaves level 3 in the main file and level 2 in the backup.
    Preferences prefs(folder.Path());
    prefs.SetInt("values.level", 2);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("values.level", 3);
    ASSERT_TRUE(prefs.Save());
    const std::string good = TempFolder::Read(MainFile());
    // Same length as the good text, so only the bytes tell them apart.
    std::string damaged = good;
    // Turns the opening brace into a bracket, so the text no longer parses although its size is
    // unchanged.
    damaged[0] = '[';
    TempFolder::Write(MainFile(), damaged);
    prefs.SetInt("values.level", 4);
    ASSERT_TRUE(prefs.Save());

    EXPECT_EQ(TempFolder::Read(folder / "prefs.json.corrupt-1"), damaged);
    EXPECT_NE(TempFolder::Read(BackupFile()), damaged) << "a damaged file never becomes the backup";
    EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 4);
    prefs.SetInt("values.level", 5);
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(TempFolder::Read(BackupFile()).find("\"values.level\": 4"), std::string::npos)
        << "the file written after the damage becomes the next backup";
}

// Each failure is blocked, tried and unblocked in turn. A failed save must return false, stay
// dirty, leave the main file untouched and log the system's reason, and the same store must then
// succeed without the value being set again.
TEST_F(PreferencesRecoveryTest, FailedSaveReportsItAndKeepsTheOldFile)
{
    const struct {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
        bool unprivileged;
        const char* reason; // the system's text for the error
    } failures[] = {
        {"temporary file name taken by a folder", [&] { fs::create_directories(folder / "prefs.json.tmp/inside"); },
         [&] { fs::remove_all(folder / "prefs.json.tmp"); }, false, "Is a directory"},
        {"backup's temporary name taken by a folder", [&] { fs::create_directories(folder / "prefs.json.bak.tmp/inside"); },
         [&] { fs::remove_all(folder / "prefs.json.bak.tmp"); }, false, "Is a directory"},
        // Last, since it is skipped where privileges cannot be dropped.
        {"read-only folder", [&] { fs::permissions(folder.Path(), fs::perms(0555)); },
         [&] { fs::permissions(folder.Path(), fs::perms(0755)); }, true, "Permission denied"},
    };
    // Must run before the loop, since each round starts from the main file that the one before
    // left behind.
    SaveTwoGenerations();
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Loaded before the way is blocked, because a load clears leftover temporary files.
        Preferences prefs(folder.Path());
        const std::string before = TempFolder::Read(MainFile());
        const std::string level = std::to_string(prefs.GetInt("values.level"));
        // Rounds build on each other: level 2 becomes 12, then 22, then 32, as each round ends
        // with a save that goes through.
        prefs.SetInt("values.level", prefs.GetInt("values.level") + 10);

        failure.block();
        // Starts as the value that would fail the check below.
        bool saved = true;
        {
            // The block gives the guard its end before unblock runs, so the permissions are put
            // back outside the time without privileges.
            std::optional<Unprivileged> guard;
            if (failure.unprivileged) guard.emplace();
            if (guard && !guard->Effective()) {
                // Skipping returns from the test at once, so the folder is made writable first and
                // can be cleaned up.
                failure.unblock();
                GTEST_SKIP() << "cannot drop the privilege to write anywhere";
            }
            saved = prefs.Save();
        }
        failure.unblock();

        EXPECT_FALSE(saved);
        EXPECT_TRUE(prefs.IsDirty()) << "the change is still pending";
        EXPECT_EQ(TempFolder::Read(MainFile()), before) << "the previous file is intact";
        EXPECT_TRUE(log.HasLineWith({"[error]", "Could not save preferences", folder.Path().string(), failure.reason}))
            << log.All();
        // A second store reads the disk, which shows that the old level is still there while prefs
        // holds the new one.
        EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), std::stoi(level));

        // Once the way is clear the same change goes through.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), std::stoi(level) + 10);
    }
}

// A save handed to the writer thread fails the same way, later: the change counts as pending again,
// the previous file stays, and the next save writes it.
TEST_F(PreferencesRecoveryTest, ABackgroundSaveThatFailsLeavesItsChangesPending)
{
    SaveTwoGenerations();
    Preferences prefs(folder.Path());
    const std::string before = TempFolder::Read(MainFile());
    const int level = prefs.GetInt("values.level");
    prefs.SetInt("values.level", level + 10);
    fs::create_directories(folder / "prefs.json.tmp/inside");
    // True means the save was handed over, not that it was written. The failure shows only after
    // WaitForWrites, so the checks on the dirty state and the log have to come after it.
    EXPECT_TRUE(prefs.SaveInBackground());
    prefs.WaitForWrites();
    EXPECT_TRUE(prefs.IsDirty()) << "the failed write's change is still pending";
    EXPECT_EQ(TempFolder::Read(MainFile()), before);
    EXPECT_TRUE(log.HasLineWith({"[error]", "Could not save preferences", "Is a directory"})) << log.All();

    fs::remove_all(folder / "prefs.json.tmp");
    // No setter runs before this, so the failed write's change must have been kept for this save
    // to have something to write.
    EXPECT_TRUE(prefs.SaveInBackground());
    prefs.WaitForWrites();
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), level + 10);
}

// A path that runs through a plain file can never become a folder. Building the store there still
// works, and the error comes from Save, with the full folder path and the system's text.
TEST_F(PreferencesRecoveryTest, SaveUnderAFileReportsTheFolder)
{
    TempFolder::Write(folder / "plain-file", "x");
    Preferences prefs(folder / "plain-file" / "data");
    prefs.SetInt("values.level", 2);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(log.HasLineWith({"[error]", (folder / "plain-file" / "data").string(), "Not a directory"})) << log.All();
}

} // namespace
