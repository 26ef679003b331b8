/*
 * Converts between image files and RGBA pixels through the stb libraries, and reads whole files
 * into memory. Pixels in memory start at the bottom row while stb works from the top, so decoding
 * and writing each turn the rows over. Failures surface as std::runtime_error with the path in the
 * message.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Engine::ImageFile {

Image DecodePng(std::span<const std::uint8_t> bytes, const std::string& path)
{
    if (bytes.empty()) throw std::runtime_error("Image file is empty: " + path);
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand every image to RGBA, so the sizes below hold whatever
    // the file stores; channels only receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        throw std::runtime_error("Image file cannot be decoded (" + std::string(stbi_failure_reason()) + "): " + path);
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Source row y lands in row h - 1 - y: with three rows, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(h - 1 - y) * row, data + static_cast<std::size_t>(y) * row,
                    row);
    stbi_image_free(data);
    return image;
}

void PngSize(std::span<const std::uint8_t> bytes, const std::string& path, int& width, int& height)
{
    if (bytes.empty()) throw std::runtime_error("Image file is empty: " + path);
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) || width <= 0 ||
        height <= 0)
        throw std::runtime_error("Image file cannot be decoded (" + std::string(stbi_failure_reason()) + "): " + path);
}

void WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("No image to write to " + path.string());
    if (path.has_parent_path()) {
        // The error code is ignored on purpose of flow: if the folder could not be made, the write
        // below fails and throws.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    const int stride = width * 4;
    // Start at the top row and walk upwards through memory with a negative stride.
    const std::uint8_t* top = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    if (!stbi_write_png(path.string().c_str(), width, height, 4, top, -stride))
        throw std::runtime_error("Screenshot cannot be written: " + path.string());
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, const char* what)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(what) + " not found: " + path.string());
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::vector<std::uint8_t> bytes(size);
    // An empty file skips the read and comes back as an empty vector; DecodePng and PngSize reject
    // that themselves.
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw std::runtime_error(std::string(what) + " cannot be read: " + path.string());
    return bytes;
}

std::string ReadFileText(const std::filesystem::path& path, const char* what)
{
    const auto bytes = ReadFileBytes(path, what);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Engine::ImageFile
