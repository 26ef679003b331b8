// The shared temporary folder: each one its own, gone afterwards whatever the test left in it.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::TempFolder;
namespace fs = std::filesystem;

TEST(TempFolder, TwoFoldersOfOneTestAreApartAndBothGoAway)
{
    fs::path first, second;
    {
        // Both folders live only in this inner scope, so their destructors have run before the
        // checks below. The paths are copied out because Path() refers to a member that dies with
        // its folder.
        TempFolder a;
        TempFolder::Write(a / "kept.txt", "a");
        TempFolder b;
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(TempFolder::Read(a / "kept.txt"), "a") << "making the second folder left the first alone";
        EXPECT_TRUE(fs::is_empty(b.Path()));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST(TempFolder, AFolderLeftReadOnlyIsRemovedAllTheSame)
{
    fs::path path;
    {
        TempFolder folder;
        path = folder.Path();
        TempFolder::Write(folder / "locked/deeper/file.txt", "x");
        // Read and execute stay so the destructor can still walk down to the file, while the
        // missing write bit is what keeps a folder's entries from being deleted.
        fs::permissions(folder / "locked/deeper", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempFolder, WriteMakesTheFoldersAndReplacesTheWholeContent)
{
    TempFolder folder;
    // The explicit length keeps the zero byte and what follows; built from the pointer alone, the
    // string would end after "a".
    const std::string binary("a\0b\nc", 5);
    const fs::path file = TempFolder::Write(folder / "one/two/data.bin", "a much longer first content");
    EXPECT_EQ(file, folder / "one/two/data.bin");
    // Five bytes over a longer content: without truncation the old tail would still be read back.
    TempFolder::Write(file, binary);
    EXPECT_EQ(TempFolder::Read(file), binary);
    EXPECT_EQ(TempFolder::Read(folder / "missing"), "");
}

} // namespace
