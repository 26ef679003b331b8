/*
 * Holds an image's pixels in memory and tracks changes to them. A texture starts either with
 * pixels or, through FromPngWhenNeeded, with PNG bytes that Decode later turns into pixels, so
 * methods here call Pixels() before touching pixels_ directly. Every change raises version_;
 * UpdateRegion also grows the dirty rectangle, while replacing, filling, or setting wrap or filter
 * raises layoutVersion_ instead.
 */
#include "engine/render/Texture.h"

#include "engine/render/ImageFile.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Texture(std::move(name), width, height, std::move(rgba), TextureFormat::Rgba8)
{
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)), format_(format)
{
    // The sign tests come first, and the product is computed in size_t so large sizes do not
    // overflow int. A 2x2 Rgba8 texture needs exactly 16 bytes.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != static_cast<std::size_t>(width_) * height_ * BytesPerTexel(format_))
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size " + std::to_string(width_) +
                                    "x" + std::to_string(height_));
}

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, const std::string& path)
{
    auto image = ImageFile::DecodePng(bytes, path);
    return std::make_unique<Texture>(std::filesystem::path(path).stem().string(), image.width, image.height,
                                     std::move(image.rgba));
}

std::unique_ptr<Texture> Texture::FromPngWhenNeeded(std::vector<std::uint8_t> bytes, const std::string& path)
{
    int width = 0, height = 0;
    // Reads just the dimensions, so width and height are known while the pixels are still encoded.
    ImageFile::PngSize(bytes, path, width, height);
    return std::unique_ptr<Texture>(
        new Texture(std::filesystem::path(path).stem().string(), width, height, Encoded{std::move(bytes), path}));
}

Texture::Texture(std::string name, int width, int height, Encoded encoded)
    : name_(std::move(name)), width_(width), height_(height), encoded_(std::move(encoded.png)),
      encodedPath_(std::move(encoded.path))
{
}

void Texture::Decode() const
{
    auto image = ImageFile::DecodePng(encoded_, encodedPath_);
    // Other methods index pixels_ by width_ and height_, so a differing size must be refused.
    // Throwing before the assignments keeps the encoded bytes and the old state.
    if (image.width != width_ || image.height != height_)
        throw std::runtime_error("Image file decodes to another size than its header says: " + encodedPath_);
    pixels_ = std::move(image.rgba);
    encoded_ = {};
}

std::unique_ptr<Texture> Texture::LoadPngFile(const std::filesystem::path& path)
{
    const auto bytes = ImageFile::ReadFileBytes(path, "Texture");
    return FromPng(bytes, path.string());
}

glm::vec4 Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Texture '" + name_ + "': pixel outside");
    Pixels();
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    // Alpha8 stores one byte per texel and reads as white with that alpha; byte 51 gives (1, 1, 1,
    // 0.2).
    if (format_ == TextureFormat::Alpha8) return glm::vec4(1.0f, 1.0f, 1.0f, pixels_[at] / 255.0f);
    const std::uint8_t* p = pixels_.data() + at * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixels(int width, int height, std::span<const std::uint8_t> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * BytesPerTexel(format_))
        throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
    width_ = width;
    height_ = height;
    // Drops any PNG still waiting to be decoded, since its image is being replaced. The format
    // stays the same, so the new data must use it.
    encoded_ = {};
    pixels_.assign(pixels.begin(), pixels.end());
    ++version_;
    ++layoutVersion_;
}

void Texture::UpdateRegion(int x, int y, int width, int height, std::span<const std::uint8_t> pixels)
{
    const int bpp = BytesPerTexel(format_);
    // Subtracting avoids the overflow that x + width could cause. In a texture 64 wide, a region
    // 16 wide may start at x = 48 at most.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > width_ - width || y > height_ - height ||
        pixels.size() != static_cast<std::size_t>(width) * height * bpp)
        throw std::invalid_argument("Texture '" + name_ + "': region does not fit");
    Pixels();
    const std::size_t row = static_cast<std::size_t>(width) * bpp;
    // Source rows are tightly packed, while destination rows are width_ texels apart. With width_
    // 8, 4 bytes per texel and a region at (2, 1), the first row lands at byte (1 * 8 + 2) * 4 =
    // 40.
    for (int r = 0; r < height; ++r)
        std::copy_n(pixels.data() + r * row, row, pixels_.data() + (static_cast<std::size_t>(y + r) * width_ + x) * bpp);
    // dirty_ holds minimum and exclusive maximum corners, and is empty when x >= z. Otherwise it
    // grows to enclose both areas: (2, 2, 4, 4) plus a 2x2 region at (10, 1) becomes (2, 1, 12,
    // 4).
    if (dirty_.x >= dirty_.z)
        dirty_ = {x, y, x + width, y + height};
    else
        dirty_ = {std::min(dirty_.x, x), std::min(dirty_.y, y), std::max(dirty_.z, x + width),
                  std::max(dirty_.w, y + height)};
    ++version_;
}

void Texture::Fill(std::uint8_t value)
{
    // Gives pixels_ its full size first; filling a still encoded texture would otherwise touch no
    // bytes.
    Pixels();
    // Sets every byte, so in Rgba8 the value goes into alpha as well as the colour channels.
    std::fill(pixels_.begin(), pixels_.end(), value);
    ++version_;
    ++layoutVersion_;
}

void Texture::SetWrap(TextureWrap wrap)
{
    wrap_ = wrap;
    ++version_;
    ++layoutVersion_;
}

void Texture::SetFilter(TextureFilter filter)
{
    filter_ = filter;
    ++version_;
    ++layoutVersion_;
}

} // namespace Engine
