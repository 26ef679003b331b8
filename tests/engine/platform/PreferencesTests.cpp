/*
 * Checks the normal life of the preferences store: values set in memory, written by Save or
 * SaveInBackground, and read back by a second store on the same folder. That second store is the
 * usual proof, since it knows only what reached the disk. The dirty state links the parts: a real
 * change sets it, a save clears it, and without it a save writes nothing. Background saves return
 * before the file is written, so tests that look at the disk first wait, make a blocking save or
 * let the store end. The last test covers the process-wide store, which must be opened before use
 * and closed afterwards.
 */
#include "engine/platform/Preferences.h"

#include "tests/support/AllocationCounter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

using TestSupport::TempFolder;
using Engine::Platform::Preferences;

namespace {

struct FloatRow {
    const char* name;
    float value;
};

// Includes values that a decimal text easily loses: the sign of negative zero, the smallest
// subnormal, and a NaN with extra bits set. JSON has no number for infinity or NaN, so these rows
// also need a form of their own in the file.
const FloatRow floatRows[] = {
    {"zero", 0.0f},
    {"negativeZero", -0.0f},
    {"tenth", 0.1f},
    {"third", 1.0f / 3.0f},
    {"whole", 1.0f},
    {"negative", -1234.5678f},
    {"epsilon", std::numeric_limits<float>::epsilon()},
    {"smallestNormal", std::numeric_limits<float>::min()},
    {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
    {"largest", std::numeric_limits<float>::max()},
    {"lowest", std::numeric_limits<float>::lowest()},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"negativeInfinity", -std::numeric_limits<float>::infinity()},
    {"quietNaN", std::numeric_limits<float>::quiet_NaN()},
    {"nanWithPayload", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
};

struct IntRow {
    const char* name;
    std::int32_t value;
};

// The two limits of the 32-bit range must load, as the values just beyond them are refused.
const IntRow intRows[] = {
    {"values.level", 1},
    {"zero", 0},
    {"minusOne", -1},
    {"smallest", std::numeric_limits<std::int32_t>::min()},
    {"largest", std::numeric_limits<std::int32_t>::max()},
};

struct StringRow {
    const char* name;
    std::string value;
};

// The NUL row passes its length, 6 + 1 + 5 = 12, because a plain literal would stop at "before".
// The last row looks like the store's own format and must still come back as mere text.
const StringRow stringRows[] = {
    {"empty", ""},
    {"plain", "Elastic"},
    {"quotes", "say \"hi\" and \\back\\slash"},
    {"utf8", "Zo\xc3\xab \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8f\x81"},
    {"controls", "line\nnext\ttab\r\x01\x1f"},
    {"embeddedNul", std::string("before\0after", 12)},
    {"jsonLooking", "{\"version\": 2, \"ints\": []}"},
};

// Floats are compared by their bits, since a NaN is not equal even to itself.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(PreferencesTest, EveryTypeSurvivesSaveAndReloadExactly)
{
    {
        Preferences prefs(folder.Path());
        for (const auto& row : intRows) prefs.SetInt(row.name, row.value);
        // The prefixes keep the tables apart. Names such as "zero" and "largest" stand in both the
        // int and the float rows, and a key holds one value of one type, so the later set would
        // replace the earlier.
        for (const auto& row : floatRows) prefs.SetFloat(std::string("float.") + row.name, row.value);
        for (const auto& row : stringRows) prefs.SetString(std::string("string.") + row.name, row.value);
        // Keys need not be plain either.
        prefs.SetInt("Skins \"group\" \xc3\xa9t\xc3\xa9", 42);
        ASSERT_TRUE(prefs.Save());
    }

    Preferences loaded(folder.Path());
    EXPECT_EQ(loaded.LastLoad().source, Preferences::Source::MainFile);
    EXPECT_TRUE(loaded.LastLoad().problems.empty());
    EXPECT_FALSE(loaded.IsDirty());
    // 5 ints, 15 floats, 7 strings and the one odd key make 28, so a key lost or merged on the way
    // shows here.
    EXPECT_EQ(loaded.Count(), std::size(intRows) + std::size(floatRows) + std::size(stringRows) + 1);
    for (const auto& row : intRows) {
        SCOPED_TRACE(row.name);
        // 77 is in none of the rows, so a missing key cannot pass by giving the expected value as
        // its default.
        EXPECT_EQ(loaded.GetInt(row.name, 77), row.value);
    }
    for (const auto& row : floatRows) {
        SCOPED_TRACE(row.name);
        const float back = loaded.GetFloat(std::string("float.") + row.name, 77.0f);
        EXPECT_EQ(Bits(back), Bits(row.value)) << back << " vs " << row.value;
    }
    for (const auto& row : stringRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(loaded.GetString(std::string("string.") + row.name, "default"), row.value);
    }
    EXPECT_EQ(loaded.GetInt("Skins \"group\" \xc3\xa9t\xc3\xa9"), 42);
}

TEST_F(PreferencesTest, AbsentKeysGiveTheCallersDefault)
{
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Defaults);
    EXPECT_FALSE(prefs.HasKey("values.level"));
    EXPECT_EQ(prefs.GetInt("values.level", 1), 1);
    // The caller's default comes back even when it is a value like -1 that callers may use to mean
    // "none".
    EXPECT_EQ(prefs.GetInt("currentUnlockingIndex", -1), -1);
    EXPECT_EQ(prefs.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(prefs.GetString("name", "racer"), "racer");

    prefs.SetInt("values.level", 5);
    prefs.SetInt("values.currency", 30);
    // Deleted before the first save, so the key must be absent from the file too, while the other
    // key survives.
    prefs.DeleteKey("values.level");
    EXPECT_FALSE(prefs.HasKey("values.level"));
    EXPECT_EQ(prefs.GetInt("values.level", 1), 1);
    ASSERT_TRUE(prefs.Save());

    Preferences loaded(folder.Path());
    EXPECT_EQ(loaded.GetInt("values.level", 1), 1);
    EXPECT_EQ(loaded.GetInt("values.currency", 0), 30);
    // Keys are case-sensitive.
    EXPECT_EQ(loaded.GetInt("Values.Currency", -5), -5);
}

TEST_F(PreferencesTest, GettingAKeyAsAnotherTypeGivesTheDefault)
{
    // Runs on the store in memory and again on a reloaded one. Nothing is converted: the int 3 is
    // not given as 3.0f, nor the string "3" as 3. HasKey ignores the type, so a key can exist
    // while a getter gives its default. After the reload, the whole float 3.0f must still be a
    // float and not an int.
    const auto check = [](const Preferences& p) {
        EXPECT_EQ(p.GetFloat("int", -1.5f), -1.5f);
        EXPECT_EQ(p.GetString("int", "none"), "none");
        EXPECT_EQ(p.GetInt("float", -7), -7);
        EXPECT_EQ(p.GetString("float", "none"), "none");
        EXPECT_EQ(p.GetInt("string", -7), -7);
        EXPECT_EQ(p.GetFloat("string", -1.5f), -1.5f);
        EXPECT_TRUE(p.HasKey("int"));
        EXPECT_TRUE(p.HasKey("float"));
        EXPECT_TRUE(p.HasKey("string"));
    };
    Preferences prefs(folder.Path());
    prefs.SetInt("int", 3);
    prefs.SetFloat("float", 3.0f);
    prefs.SetString("string", "3");
    {
        SCOPED_TRACE("in memory");
        check(prefs);
    }
    ASSERT_TRUE(prefs.Save());
    SCOPED_TRACE("after reload");
    check(Preferences(folder.Path()));
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue)
{
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("key", 1);
        prefs.SetString("key", "now a string");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences loaded(folder.Path());
    // One key, not one per type: the string took the int's place.
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(loaded.GetInt("key", -1), -1);
    EXPECT_EQ(loaded.GetString("key"), "now a string");
}

TEST_F(PreferencesTest, DeleteAllThenSavePersistsTheEmptiness)
{
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("values.level", 9);
        prefs.SetString("name", "x");
        ASSERT_TRUE(prefs.Save());
        // A second save makes a backup with level 9; without one there would be nothing for the
        // empty main file to win over.
        prefs.SetInt("values.level", 10);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_TRUE(prefs.IsDirty());
        ASSERT_TRUE(prefs.Save());
    }
    // The backup still holds values; the empty main file must win over it.
    Preferences loaded(folder.Path());
    EXPECT_EQ(loaded.LastLoad().source, Preferences::Source::MainFile);
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_FALSE(loaded.HasKey("values.level"));
    EXPECT_EQ(loaded.GetInt("values.level", 1), 1);
}

TEST_F(PreferencesTest, SaveWritesNothingWhenNothingChanged)
{
    Preferences prefs(folder.Path());
    // Succeeds although no file is made: having nothing to write is no failure.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(prefs.FilePath())) << "a fresh store has nothing to write";

    prefs.SetInt("values.level", 2);
    prefs.SetFloat("f", -0.0f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());

    // A marker in place of the file shows whether a Save touched it.
    TempFolder::Write(prefs.FilePath(), "marker");
    // Setters compare with the value already held, and deleting an absent key changes nothing, so
    // the store stays clean. The marker then survives the save, which shows that Save did not
    // touch the file at all.
    prefs.SetInt("values.level", 2);
    prefs.SetFloat("f", -0.0f);
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.IsDirty()) << "the same values again are no change";
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(TempFolder::Read(prefs.FilePath()), "marker");

    // +0 and -0 compare equal but are different bits, so this is a change.
    prefs.SetFloat("f", 0.0f);
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(TempFolder::Read(prefs.FilePath()), "marker");
    EXPECT_EQ(Bits(Preferences(folder.Path()).GetFloat("f", 1.0f)), Bits(0.0f));
}

// Saves handed to the writer thread land in the order they were made, whatever waits: the newest
// value wins over older texts still queued, a blocking save after them, and the store's end.
TEST_F(PreferencesTest, BackgroundSavesLandInTheOrderTheyWereMade)
{
    {
        Preferences prefs(folder.Path());
        // Each save carries a newer value and none is waited for, so older texts may still be
        // queued when the next one arrives.
        for (int i = 1; i <= 200; ++i) {
            prefs.SetInt("values.currency", i);
            ASSERT_TRUE(prefs.SaveInBackground());
        }
        // Clean as soon as the save is handed over, whether or not it has been written yet.
        EXPECT_FALSE(prefs.IsDirty());
        prefs.SetInt("values.level", 7);
        // Has to land after everything queued before it. An older text written later would show
        // below as a currency under 200 or a missing level.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(folder.Path()).GetInt("values.currency"), 200);
        EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 7);
        // Left to the end of the store, without a wait of the caller's.
        prefs.SetInt("values.level", 8);
        ASSERT_TRUE(prefs.SaveInBackground());
    }
    Preferences loaded(folder.Path());
    EXPECT_EQ(loaded.LastLoad().source, Preferences::Source::MainFile);
    EXPECT_EQ(loaded.GetInt("values.level"), 8);
    // The copy kept before the last write is a whole earlier save.
    const std::string kept = TempFolder::Read(folder.Path() / "prefs.json.bak");
    // The last write replaced the file with level 7, so that file is now the backup. It must be
    // the whole blocking save, not one of the 200 before it.
    EXPECT_NE(kept.find("\"values.level\": 7"), std::string::npos) << kept;
}

// Saves during a race run on the writer thread, and the allocation checks count every thread: once
// its buffers have room, a save of a store that did not grow asks for no memory on either thread.
TEST_F(PreferencesTest, AWarmBackgroundSaveAllocatesNothing)
{
    Preferences prefs(folder.Path());
    prefs.SetString("name", "racer");
    // Two saves warm it: the first also makes the backup.
    for (int i = 0; i < 2; ++i) {
        // The levels have two digits here and in the measured loop, so the text written later is
        // no longer than the one the buffers were warmed with.
        prefs.SetInt("values.level", 10 + i);
        ASSERT_TRUE(prefs.SaveInBackground());
        prefs.WaitForWrites();
    }
    // Read after WaitForWrites, when the writer thread has finished the warming saves and can add
    // nothing late to the count.
    const long long before = TestSupport::AllocationCount();
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("values.level", 20 + i);
        ASSERT_TRUE(prefs.SaveInBackground());
        // Waiting in each round brings the writer's own allocations between the two readings.
        prefs.WaitForWrites();
    }
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
    EXPECT_EQ(Preferences(folder.Path()).GetInt("values.level"), 24);
}

TEST_F(PreferencesTest, SaveCreatesAMissingFolder)
{
    // Three levels are missing, so Save has to create the parents as well. The load before it
    // treats the absent folder as an empty store.
    const auto nested = folder / "not/yet/there";
    Preferences prefs(nested);
    EXPECT_EQ(prefs.LastLoad().source, Preferences::Source::Defaults);
    prefs.SetInt("values.level", 4);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(nested).GetInt("values.level"), 4);
}

// Each row is invalid UTF-8 in its own way. The overlong row spells "/" in two bytes instead of
// one, the surrogate row encodes U+D800, and the last one encodes U+110000, one past the end of
// Unicode.
TEST_F(PreferencesTest, RejectsTextThatCouldNotSurviveTheFile)
{
    Preferences prefs(folder.Path());
    const struct {
        const char* name;
        std::string text;
    } invalid[] = {
        {"lone continuation byte", "\x80"}, {"truncated sequence", "ab\xc3"},        {"overlong slash", "\xc0\xaf"},
        {"surrogate", "\xed\xa0\x80"},      {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
    };
    for (const auto& row : invalid) {
        SCOPED_TRACE(row.name);
        // The bad text is the key here and the value below; both are refused when set, long before
        // a save.
        EXPECT_THROW(prefs.SetInt(row.text, 1), std::invalid_argument);
        try {
            // Written with try and catch because the message matters as well: it must name the key
            // whose value was refused.
            prefs.SetString("profile.name", row.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("profile.name"), std::string::npos) << error.what();
        }
    }
    // A refused set leaves no trace, neither a key nor a pending change.
    EXPECT_EQ(prefs.Count(), 0u);
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PreferencesTest, ProcessWideStoreIsTheOneOpened)
{
    // Relies on no store being open when the test starts, so another test in this process that
    // opens one must close it again.
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_THROW(Preferences::Main(), std::logic_error);
    {
        // The block ends this store before the process-wide one is opened on the same folder.
        Preferences seed(folder.Path());
        seed.SetInt("values.level", 8);
        ASSERT_TRUE(seed.Save());
    }
    Preferences& opened = Preferences::Open(folder.Path());
    EXPECT_TRUE(Preferences::IsOpen());
    // Main gives the very object that Open returned, not a second store on the same folder.
    EXPECT_EQ(&Preferences::Main(), &opened);
    EXPECT_EQ(Preferences::Main().GetInt("values.level"), 8);
    EXPECT_EQ(Preferences::Main().Folder(), folder.Path());
    // Ends the store while its folder still exists, and leaves none open for later tests.
    // References such as opened must not be used after this.
    Preferences::Close();
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_THROW(Preferences::Main(), std::logic_error);
}

} // namespace
