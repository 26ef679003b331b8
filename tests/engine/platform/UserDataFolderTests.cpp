/*
 * Checks which folder UserDataFolder returns and that the folder exists on disk afterwards. A
 * given path is made absolute and created with its parents, while no path means the platform's own
 * folder. Failures arrive as UserDataFolderError, which ErrorOf turns into text that the tests
 * search for the path, the reason and the option to use. Environment variables and the working
 * directory belong to the whole process, so tests that change them put them back.
 */
#include "engine/platform/UserDataFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using TestSupport::TempFolder;
using Engine::Platform::UserDataFolder;
using Engine::Platform::UserDataFolderError;
namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one scope.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name)
    {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentOverride()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as string literals do.
    const char* name_;
    // Empty means the variable was not set, which the destructor restores by unsetting it rather
    // than setting it to "".
    std::optional<std::string> old_;
};

std::string ErrorOf(const std::optional<fs::path>& dataDir)
{
    try {
        UserDataFolder(dataDir);
    } catch (const UserDataFolderError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(UserDataFolderTest, GivenFolderIsCreatedWithItsParents)
{
    TempFolder temp;
    const auto wanted = temp / "a/b/saves";
    // The trailing slash must be gone from the result, since fs::path compares "saves/" and
    // "saves" as different.
    const auto folder = UserDataFolder(wanted.string() + "/");
    EXPECT_EQ(folder, wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    // An existing folder is fine too.
    EXPECT_EQ(UserDataFolder(wanted), wanted);
}

TEST(UserDataFolderTest, RelativeFolderBecomesAbsolute)
{
    TempFolder temp;
    const auto previous = fs::current_path();
    fs::current_path(temp.Path());
    const auto folder = UserDataFolder(fs::path("relative/saves"));
    fs::current_path(previous);
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder, temp / "relative/saves");
    EXPECT_TRUE(fs::is_directory(temp / "relative/saves"));
}

TEST(UserDataFolderTest, UnusableGivenFolderIsAnErrorNamingIt)
{
    TempFolder temp;
    TempFolder::Write(temp / "file", "x");
    const struct {
        const char* name;
        fs::path folder;
        const char* reason;
    } rows[] = {
        {"under a file", temp / "file/saves", "Not a directory"},
        {"is a file", temp / "file", "not a folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string message = ErrorOf(row.folder);
        EXPECT_NE(message.find(row.folder.string()), std::string::npos) << message;
        EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    }
    // An empty path still counts as given, so it is refused instead of falling back to the
    // platform folder.
    EXPECT_NE(ErrorOf(fs::path()).find("--data-dir"), std::string::npos);
}

TEST(UserDataFolderTest, WithoutAFolderThePlatformFolderIsUsed)
{
    TempFolder temp;
    const EnvironmentOverride data("XDG_DATA_HOME", temp.Path().c_str());
    const auto folder = UserDataFolder();
    EXPECT_EQ(folder, temp / "Vellox/ElasticSprint");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(UserDataFolderTest, NoPlatformFolderIsReportedWithTheWayOut)
{
    const EnvironmentOverride data("XDG_DATA_HOME", nullptr);
    // HOME has to go as well, because it is the usual fallback when XDG_DATA_HOME is unset.
    const EnvironmentOverride home("HOME", nullptr);
    const std::string message = ErrorOf(std::nullopt);
    EXPECT_NE(message.find("No user data folder"), std::string::npos) << message;
    EXPECT_NE(message.find("HOME"), std::string::npos) << "the platform's reason: " << message;
    EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
}

} // namespace
