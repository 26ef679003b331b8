#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ContactSheet {

// Straight-alpha RGBA image with float channels in [0, 1].
class SheetImage {
public:
    SheetImage() = default;
    SheetImage(int width, int height, const glm::vec4& fill = glm::vec4(0.0f));

    static SheetImage Load(const std::string& path); // throws with the path when unreadable

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec4& At(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    const glm::vec4& At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    // Texture lookup with wrapping (nearest texel), as a tiling body texture is sampled.
    glm::vec4 SampleWrapped(glm::vec2 uv) const;

    void Blend(int x, int y, const glm::vec4& color); // source-over
    void FillRect(int x, int y, int w, int h, const glm::vec4& color);
    // Draws `src` scaled to fit w x h (aspect kept, centred), source-over.
    void DrawFitted(const SheetImage& src, int x, int y, int w, int h);
    // Box-filters down by an integer factor.
    SheetImage Downsample(int factor) const;
    void Save(const std::string& path) const; // throws with the path on failure

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<glm::vec4> pixels_;
};

// Draws text with a TrueType font.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws one line with its top-left at (x, y), clipped to maxWidth; returns the drawn width.
    int Draw(SheetImage& image, const std::string& text, int x, int y, float pixelHeight, const glm::vec4& color,
             int maxWidth = 1 << 20) const;
    int Measure(const std::string& text, float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ContactSheet
