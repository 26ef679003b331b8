#pragma once
// Test helper: a resource store over a fresh temporary folder and the preferences store over
// another, with the item classes registered and a clock the test sets.
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/progression/DeviceClock.h"
#include "game/progression/ProgressionRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

class ProgressionFixture : public ::testing::Test {
protected:
    static inline std::int64_t now = 1'000'000;
    static std::int64_t Clock() { return now; }

    void SetUp() override
    {
        const std::string id = std::to_string(::getpid());
        assets_ = std::filesystem::temp_directory_path() / ("es-progression-assets-" + id);
        saves_ = std::filesystem::temp_directory_path() / ("es-progression-saves-" + id);
        std::filesystem::remove_all(assets_);
        std::filesystem::remove_all(saves_);
        std::filesystem::create_directories(assets_);
        Engine::Platform::Preferences::Open(saves_);
        Vellox::Application::RegisterProgressionTypes(Engine::TypeRegistry::Instance());
        Vellox::Managers::DeviceClock::SetSource(&Clock);
    }
    void TearDown() override
    {
        Vellox::Managers::DeviceClock::SetSource(nullptr);
        Engine::Resources::Close();
        Engine::Platform::Preferences::Close();
        std::filesystem::remove_all(assets_);
        std::filesystem::remove_all(saves_);
    }
    void Write(std::string_view relative, std::string_view text)
    {
        const auto file = assets_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    Engine::Resources& OpenAssets() { return Engine::Resources::Open(assets_); }
    // Reopens the preferences from disk, as a restart of the game would (unsaved changes are lost).
    void Restart()
    {
        Engine::Platform::Preferences::Close();
        Engine::Platform::Preferences::Open(saves_);
    }

    std::filesystem::path assets_;
    std::filesystem::path saves_;
};
