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

/// An RGBA8 image kept on the CPU and uploaded by the renderer when first drawn (and again after a change).
/// Rows are stored bottom row first, so texture coordinate (0, 0) is the image's bottom-left corner.
class Texture {
public:
    /// `rgba` holds width × height × 4 bytes, bottom row first.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Decodes a PNG (any channel count, converted to RGBA). Throws std::runtime_error naming `path`.
    static std::unique_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, const std::string& path);
    /// Reads and decodes a PNG file; a missing file throws std::runtime_error naming the path.
    static std::unique_ptr<Texture> LoadPngFile(const std::filesystem::path& path);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// Colour of one texel (x right, y up from the bottom row), 0..1.
    glm::vec4 GetPixel(int x, int y) const;

    /// Replaces the image (the font atlas grows this way); the next draw uploads it again.
    void SetPixels(int width, int height, std::span<const std::uint8_t> rgba);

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
    std::vector<std::uint8_t> pixels_;
    TextureWrap wrap_ = TextureWrap::Repeat;
    TextureFilter filter_ = TextureFilter::Trilinear;
    unsigned version_ = 0;
    mutable std::unique_ptr<GpuResource> gpu_;
};

} // namespace Engine
