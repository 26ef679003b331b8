#pragma once
// Internal to engine/render: PNG decoding and encoding, and whole-file reads.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine::ImageFile {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // bottom row first
};

// Throws std::runtime_error naming `path` when the bytes are not a readable image.
Image DecodePng(std::span<const std::uint8_t> bytes, const std::string& path);
/// The size a PNG's header gives, without decoding it; throws std::runtime_error naming `path` when the
/// bytes are no PNG.
void PngSize(std::span<const std::uint8_t> bytes, const std::string& path, int& width, int& height);
// `rgba` bottom row first (as read back from GL); written top row first as PNG expects.
// Throws std::runtime_error naming the path on failure.
void WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);
// Whole file; throws std::runtime_error "... not found: <path>" when missing.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, const char* what);
std::string ReadFileText(const std::filesystem::path& path, const char* what);

} // namespace Engine::ImageFile
