/*
 * Creates an empty folder under the system's temporary directory and deletes it with everything in
 * it when the object goes out of scope. The name is built from the process id and the running
 * test, so parallel test processes do not collide.
 */
#pragma once
// A throw-away asset folder for one test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ResourcesTest {

class TempAssets {
public:
    TempAssets()
    {
        // Null when no test is running, hence the fallback names below.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test");
        // Parameterised test names contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / ("es-resources-" + std::to_string(::getpid()) + "-" + name);
        // Drops leftovers of a run that ended before its destructor.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() { std::filesystem::remove_all(root_); }
    // A copy would delete the folder while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `text` to `relative` (with extension) below the root, creating folders.
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace ResourcesTest
