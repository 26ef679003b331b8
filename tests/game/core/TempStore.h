#pragma once
// Test helper: the process-wide preferences store opened over a fresh temporary folder.
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

class TempStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("es-core-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        Engine::Platform::Preferences::Open(folder_);
    }
    void TearDown() override
    {
        Engine::Platform::Preferences::Close();
        std::filesystem::remove_all(folder_);
    }
    // Reopens the store from disk, as after a restart.
    void Restart()
    {
        Engine::Platform::Preferences::Close();
        Engine::Platform::Preferences::Open(folder_);
    }

    std::filesystem::path folder_;
};
