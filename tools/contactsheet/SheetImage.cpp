/*
 * Holds an RGBA float picture in memory, with the drawing, scaling and text steps used to compose
 * one and the PNG reading and writing around it. FillRect, DrawFitted and TextPainter::Draw put
 * each pixel down through Blend, which does the source-over mixing and drops pixels outside the
 * image; At does no bounds check, so direct users must stay in range. Channels are bytes only at
 * the edges: Load divides by 255 and Save multiplies back. Failures to read or write a file are
 * thrown with its path.
 */
#include "SheetImage.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ContactSheet {

SheetImage::SheetImage(int width, int height, const glm::vec4& fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill)
{
}

SheetImage SheetImage::Load(const std::string& path)
{
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image expand grey or RGB files to RGBA, so the loop can step
    // by 4 whatever n reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("cannot read image " + path);
    SheetImage img(w, h);
    for (int i = 0; i < w * h; ++i)
        img.pixels_[static_cast<size_t>(i)] =
            glm::vec4(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]) / 255.0f;
    stbi_image_free(data);
    return img;
}

glm::vec4 SheetImage::SampleWrapped(glm::vec2 uv) const
{
    // An empty image samples as white, which leaves a colour multiplied by it unchanged.
    if (width_ == 0) return glm::vec4(1.0f);
    const float fu = uv.x - std::floor(uv.x), fv = uv.y - std::floor(uv.y);
    // A uv of -0.25 wraps to 0.75, which is column 3 of 4. The min is needed because a tiny
    // negative uv can round to exactly 1.0 after wrapping, one column past the end.
    const int x = std::min(width_ - 1, static_cast<int>(fu * static_cast<float>(width_)));
    const int y = std::min(height_ - 1, static_cast<int>(fv * static_cast<float>(height_)));
    return At(x, y);
}

void SheetImage::Blend(int x, int y, const glm::vec4& c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& d = At(x, y);
    // Half-transparent paint on an opaque pixel gives 0.5 + 1 * 0.5 = 1. On a clear pixel it gives
    // 0.5, and the division by a below then returns the paint's own colour undarkened.
    const float a = c.a + d.a * (1.0f - c.a);
    // Both pixels are fully clear here, and dividing by a would give NaN.
    if (a <= 0.0f) {
        d = glm::vec4(0.0f);
        return;
    }
    const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a;
    d = glm::vec4(rgb, a);
}

void SheetImage::FillRect(int x, int y, int w, int h, const glm::vec4& color)
{
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Blend(i, j, color);
}

void SheetImage::DrawFitted(const SheetImage& src, int x, int y, int w, int h)
{
    if (src.width_ == 0 || src.height_ == 0) return;
    // The 1.0 in the min means pictures are shrunk but never enlarged. A 600 x 300 source in a 296
    // x 296 box becomes 296 x 148, centred 74 pixels down.
    const float scale = std::min({1.0f, static_cast<float>(w) / static_cast<float>(src.width_),
                                  static_cast<float>(h) / static_cast<float>(src.height_)});
    const int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.width_) * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.height_) * scale)));
    const int ox = x + (w - dw) / 2, oy = y + (h - dh) / 2;
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            // Average the source texels under this pixel, weighting colour by alpha.
            const int sx0 = i * src.width_ / dw, sx1 = std::max(sx0 + 1, (i + 1) * src.width_ / dw);
            const int sy0 = j * src.height_ / dh, sy1 = std::max(sy0 + 1, (j + 1) * src.height_ / dh);
            glm::vec3 rgb(0.0f);
            float a = 0.0f;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const glm::vec4& p = src.At(sx, sy);
                    rgb += glm::vec3(p) * p.a;
                    a += p.a;
                }
            // Colour is divided by the summed alpha but alpha by the texel count: one opaque red
            // and one clear texel give pure red at alpha 0.5, with no dark fringe from the clear
            // one.
            const float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            if (a > 0.0f) Blend(ox + i, oy + j, glm::vec4(rgb / a, a / n));
        }
}

SheetImage SheetImage::Downsample(int f) const
{
    // Integer division drops leftover columns and rows: a width of 10 with f = 4 gives 2 pixels,
    // made from the first 8 columns.
    SheetImage out(width_ / f, height_ / f);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            glm::vec4 sum(0.0f);
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) sum += At(x * f + i, y * f + j);
            out.At(x, y) = sum / static_cast<float>(f * f);
        }
    return out;
}

void SheetImage::Save(const std::string& path) const
{
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + static_cast<size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
    if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4))
        throw std::runtime_error("cannot write image " + path);
}

struct TextPainter::Impl {
    std::vector<unsigned char> ttf;
    // stb_truetype keeps a pointer into ttf instead of copying it, so the buffer must stay
    // unchanged for as long as font is used.
    stbtt_fontinfo font{};
};

TextPainter::TextPainter(const std::string& fontPath) : impl_(std::make_unique<Impl>())
{
    std::ifstream in(fontPath, std::ios::binary);
    impl_->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that can't be opened leaves ttf empty, so it ends in the same error as a file that
    // isn't a font.
    if (impl_->ttf.empty() || !stbtt_InitFont(&impl_->font, impl_->ttf.data(), 0))
        throw std::runtime_error("cannot read font " + fontPath);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
TextPainter::~TextPainter() = default;

int TextPainter::Measure(const std::string& text, float pixelHeight) const
{
    const float scale = stbtt_ScaleForPixelHeight(&impl_->font, pixelHeight);
    float x = 0.0f;
    // Each byte is taken as one codepoint from 0 to 255; unsigned char keeps the upper half from
    // turning negative.
    for (unsigned char ch : text) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->font, ch, &advance, &lsb);
        x += static_cast<float>(advance) * scale;
    }
    return static_cast<int>(std::ceil(x));
}

int TextPainter::Draw(SheetImage& image, const std::string& text, int x, int y, float pixelHeight, const glm::vec4& color,
                      int maxWidth) const
{
    const float scale = stbtt_ScaleForPixelHeight(&impl_->font, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->font, &ascent, &descent, &gap);
    const int baseline = y + static_cast<int>(std::lround(static_cast<float>(ascent) * scale));
    float pen = static_cast<float>(x);
    for (unsigned char ch : text) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->font, ch, &advance, &lsb);
        // Stops before the first glyph whose advance would pass the limit, so no glyph is cut in
        // half. With advances of 10 and a maxWidth of 25, two glyphs are drawn and 20 is returned.
        if (pen + static_cast<float>(advance) * scale > static_cast<float>(x + maxWidth)) break;
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* bmp = stbtt_GetCodepointBitmap(&impl_->font, scale, scale, ch, &w, &h, &xo, &yo);
        // yo is measured from the baseline and is negative for parts above it, hence the sum with
        // baseline.
        const int gx = static_cast<int>(std::lround(pen)) + xo, gy = baseline + yo;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Coverage scales the text's alpha, not its colour, so glyph edges blend smoothly
                // into what is already drawn.
                const float cov = static_cast<float>(bmp[j * w + i]) / 255.0f;
                if (cov > 0.0f) image.Blend(gx + i, gy + j, glm::vec4(glm::vec3(color), color.a * cov));
            }
        stbtt_FreeBitmap(bmp, nullptr);
        pen += static_cast<float>(advance) * scale;
    }
    return static_cast<int>(std::lround(pen)) - x;
}

} // namespace ContactSheet
