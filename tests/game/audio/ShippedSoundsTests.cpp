// Every sound the game ships measures, without decoding, to the shape and length its decoding gives: the
// run without a device trusts those numbers for every timing it takes from a sound.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(ShippedSounds, MeasureAsTheyDecode)
{
    const char* built = std::getenv("ES_ASSET_DIR");
    ASSERT_NE(built, nullptr) << "ES_ASSET_DIR is not set: run the test through ctest";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(built) / "Audio")) {
        const auto ext = entry.path().extension();
        if (ext != ".ogg" && ext != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto bytes = std::as_bytes(std::span<const char>(data));
        const Engine::AudioClip decoded = Engine::AudioClip::Decode(bytes, entry.path().string());
        const Engine::AudioClip measured = Engine::AudioClip::Measure(bytes, entry.path().string());
        EXPECT_EQ(measured.Frames(), decoded.Frames());
        EXPECT_EQ(measured.SampleRate(), decoded.SampleRate());
        EXPECT_EQ(measured.Channels(), decoded.Channels());
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no sound found under " << built << "/Audio";
}

} // namespace
