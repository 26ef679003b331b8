#pragma once
// Test helper: the process-wide preferences store opened over a fresh temporary folder.
#include "engine/platform/Preferences.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

class TempStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.emplace();
        folder_ = temp_->Path();
        Engine::Platform::Preferences::Open(folder_);
    }
    void TearDown() override
    {
        Engine::Platform::Preferences::Close();
        temp_.reset();
    }
    // Reopens the store from disk, as after a restart.
    void Restart()
    {
        Engine::Platform::Preferences::Close();
        Engine::Platform::Preferences::Open(folder_);
    }

    std::filesystem::path folder_;

private:
    std::optional<TestSupport::TempFolder> temp_;
};
