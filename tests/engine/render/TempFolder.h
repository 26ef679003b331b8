/*
 * Gives a test its own directory under the system's temporary path for as long as the object
 * lives. The name joins the process id and the running test's name, which keeps parallel test
 * processes apart.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("es-render-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "test"));
        // Leftovers from an earlier run with the same process id and test name must go first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        const auto p = path_ / name;
        // The name may hold subfolders, which are created here because opening the stream would
        // not create them.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};
