#pragma once
// Test helper: a resource store over a fresh temporary folder that the test fills.
#include "engine/resources/Resources.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

class TempAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.emplace();
        root_ = folder_->Path();
    }
    void TearDown() override
    {
        Engine::Resources::Close();
        folder_.reset();
    }
    // Writes `text` at `relative` ("Settings/settings.yaml") under the root.
    void Write(std::string_view relative, std::string_view text) { TestSupport::TempFolder::Write(root_ / relative, text); }
    Engine::Resources& Open() { return Engine::Resources::Open(root_); }

    std::filesystem::path root_;

private:
    std::optional<TestSupport::TempFolder> folder_;
};
