#pragma once
// Test helper: a resource store over a fresh temporary folder that the test fills.
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

class TempAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() / ("es-core-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override
    {
        Engine::Resources::Close();
        std::filesystem::remove_all(root_);
    }
    // Writes `text` at `relative` ("Settings/settings.yaml") under the root.
    void Write(std::string_view relative, std::string_view text)
    {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    Engine::Resources& Open() { return Engine::Resources::Open(root_); }

    std::filesystem::path root_;
};
