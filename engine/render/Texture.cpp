/*
 * Builds images from raw bytes or PNG data and refuses a buffer whose length does not fit the
 * stated size. LoadPngFile reads the bytes and hands them to FromPng, which decodes and
 * constructs. The setters raise version_, so code that remembers an earlier number can tell that
 * its copy is stale.
 */
#include "engine/render/Texture.h"

#include "engine/render/ImageFile.h"

#include <stdexcept>

namespace Engine {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba))
{
    // The sign tests come first because a negative size would turn huge in the cast. A 2x3 image
    // needs 24 bytes.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size " +
                                    std::to_string(width_) + "x" + std::to_string(height_));
}

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, const std::string& path)
{
    auto image = ImageFile::DecodePng(bytes, path);
    return std::make_unique<Texture>(std::filesystem::path(path).stem().string(), image.width, image.height,
                                     std::move(image.rgba));
}

std::unique_ptr<Texture> Texture::LoadPngFile(const std::filesystem::path& path)
{
    const auto bytes = ImageFile::ReadFileBytes(path, "Texture");
    return FromPng(bytes, path.string());
}

glm::vec4 Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Texture '" + name_ + "': pixel outside");
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixels(int width, int height, std::span<const std::uint8_t> rgba)
{
    // Checking before assigning leaves the old image and version intact when the call throws.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
    width_ = width;
    height_ = height;
    pixels_.assign(rgba.begin(), rgba.end());
    ++version_;
}

void Texture::SetWrap(TextureWrap wrap)
{
    wrap_ = wrap;
    ++version_;
}

void Texture::SetFilter(TextureFilter filter)
{
    filter_ = filter;
    ++version_;
}

} // namespace Engine
