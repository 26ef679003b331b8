#pragma once
#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };
/// Rgba8: four bytes a texel. Alpha8: one byte a texel, sampled as white with that alpha (glyph coverage).
enum class TextureFormat { Rgba8, Alpha8 };

/// An image kept on the CPU and uploaded by the renderer when first drawn; after a change of a region only
/// that region is uploaded again. Rows are stored bottom row first, so texture coordinate (0, 0) is the image's
/// bottom-left corner.
class Texture {
public:
    /// `rgba` holds width × height × 4 bytes, bottom row first.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    /// `pixels` holds width × height × BytesPerTexel(format) bytes, bottom row first.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Decodes a PNG (any channel count, converted to RGBA). Throws std::runtime_error naming `path`.
    static std::unique_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, const std::string& path);
    /// Reads a PNG's size now and decodes it when its pixels are first asked for: a run that draws
    /// nothing never needs them. Throws std::runtime_error naming `path` when the header is not a PNG's,
    /// and Pixels() throws the same way if the image itself is damaged.
    static std::unique_ptr<Texture> FromPngWhenNeeded(std::vector<std::uint8_t> bytes, const std::string& path);
    /// Reads and decodes a PNG file; a missing file throws std::runtime_error naming the path.
    static std::unique_ptr<Texture> LoadPngFile(const std::filesystem::path& path);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    static int BytesPerTexel(TextureFormat format) { return format == TextureFormat::Alpha8 ? 1 : 4; }
    const std::vector<std::uint8_t>& Pixels() const
    {
        if (!encoded_.empty()) Decode();
        return pixels_;
    }
    /// False while a texture made by FromPngWhenNeeded has not been decoded.
    bool IsDecoded() const { return encoded_.empty(); }
    /// Colour of one texel (x right, y up from the bottom row), 0..1 (an Alpha8 texel is white).
    glm::vec4 GetPixel(int x, int y) const;

    /// Replaces the image (in its format); the next draw uploads all of it again.
    void SetPixels(int width, int height, std::span<const std::uint8_t> pixels);
    /// Overwrites the rectangle at (x, y) of width × height texels with `pixels` (rows bottom first, in the
    /// texture's format); the next draw uploads the changed region only. Throws when it does not fit.
    void UpdateRegion(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
    /// Sets every byte of the image to `value` (a cleared atlas); the next draw uploads it.
    void Fill(std::uint8_t value);

    /// The texels changed by UpdateRegion since the renderer last uploaded, as (x0, y0, x1, y1) exclusive;
    /// empty when x0 >= x1. Render backends only.
    glm::ivec4 DirtyRegion() const { return dirty_; }
    /// Bumped by changes that need a whole upload (size, format, sampling, SetPixels).
    unsigned LayoutVersion() const { return layoutVersion_; }
    /// The renderer has uploaded everything (render backends only).
    void MarkUploaded() const { dirty_ = glm::ivec4(0); }

    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap);
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter);

    /// Bumped on every change of pixels or sampling state.
    unsigned Version() const { return version_; }
    /// The backend's upload (render backends only).
    GpuResource* Gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    std::string name_;
    int width_;
    int height_;
    struct Encoded {
        std::vector<std::uint8_t> png;
        std::string path;
    };
    Texture(std::string name, int width, int height, Encoded encoded);
    void Decode() const;

    mutable std::vector<std::uint8_t> pixels_;
    // The PNG of a texture not decoded yet, and its file for messages.
    mutable std::vector<std::uint8_t> encoded_;
    std::string encodedPath_;
    TextureFormat format_ = TextureFormat::Rgba8;
    TextureWrap wrap_ = TextureWrap::Repeat;
    TextureFilter filter_ = TextureFilter::Trilinear;
    unsigned version_ = 0;
    unsigned layoutVersion_ = 0;
    mutable glm::ivec4 dirty_{0};
    mutable std::unique_ptr<GpuResource> gpu_;
};

} // namespace Engine
