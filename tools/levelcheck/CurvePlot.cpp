#include "tools/levelcheck/CurvePlot.h"

#include "engine/platform/PngEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace LevelCheck {

namespace {

constexpr int kLeft = 64, kRight = 64, kTop = 24, kBottom = 44;
constexpr std::uint32_t kBackground = 0xffffff, kAxis = 0x333333, kGrid = 0xe4e4e4, kSpread = 0xf6cfa8,
                        kRange = 0xe9b888;

// Rows top to bottom, three bits each (4 = left column).
struct Glyph {
    char c;
    std::uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'%', {5, 1, 2, 4, 5}},
    {'s', {0, 3, 6, 1, 6}}, {' ', {0, 0, 0, 0, 0}},
};

const Glyph* Find(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

} // namespace

CurvePlot::CurvePlot(const std::vector<LevelStats>& levels) : count_(levels.size())
{
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (const LevelStats& l : levels)
        if (l.playerTime.count) timeMax_ = std::max(timeMax_, l.playerTime.max);
    timeMax_ = std::ceil(timeMax_ / 20.0f) * 20.0f;

    const int x0 = kLeft, x1 = width - kRight, y0 = kBottom, y1 = height - kTop;
    Rect(0, 0, width - 1, height - 1, kBackground);
    // Grid and axis labels: win rate every 25 %, time on the same lines.
    for (int i = 0; i <= 4; ++i) {
        const int y = RowOfWinRate(static_cast<float>(i) / 4.0f);
        Line(x0, y, x1, y, i == 0 ? kAxis : kGrid);
        const std::string rate = std::to_string(i * 25) + "%";
        Label(x0 - 8 - LabelWidth(rate), y - 5, rate, winColour);
        const float seconds = timeMax_ * static_cast<float>(i) / 4.0f;
        char text[16];
        std::snprintf(text, sizeof text, "%gs", static_cast<double>(seconds));
        Label(x1 + 8, y - 5, text, timeColour);
    }
    Line(x0, y0, x0, y1, kAxis);
    Line(x1, y0, x1, y1, kAxis);
    const std::size_t every = count_ > 30 ? 5 : 1;
    for (std::size_t i = 0; i < count_; ++i) {
        const int x = ColumnOf(i);
        Line(x, y0, x, y0 - 4, kAxis);
        if (levels[i].levelNumber % static_cast<int>(every) == 0 || every == 1) {
            const std::string n = std::to_string(levels[i].levelNumber);
            Label(x - LabelWidth(n) / 2, y0 - 18, n, kAxis);
        }
    }
    // Time: the range as a thin bar, the quartiles as a wide one, the median as the line.
    for (std::size_t i = 0; i < count_; ++i) {
        const Spread& t = levels[i].playerTime;
        if (!t.count) continue;
        const int x = ColumnOf(i);
        Line(x, RowOfTime(t.min), x, RowOfTime(t.max), kRange);
        Rect(x - 3, RowOfTime(t.low), x + 3, RowOfTime(t.high), kSpread);
    }
    int px = -1, py = -1;
    for (std::size_t i = 0; i < count_; ++i) {
        if (!levels[i].playerTime.count) {
            px = -1;
            continue;
        }
        const int x = ColumnOf(i), y = RowOfTime(levels[i].playerTime.median);
        if (px >= 0) Line(px, py, x, y, timeColour, 2);
        px = x, py = y;
    }
    for (std::size_t i = 0; i < count_; ++i)
        if (levels[i].playerTime.count) Dot(ColumnOf(i), RowOfTime(levels[i].playerTime.median), 3, timeColour);
    px = -1;
    for (std::size_t i = 0; i < count_; ++i) {
        const int x = ColumnOf(i), y = RowOfWinRate(levels[i].WinRate());
        if (px >= 0) Line(px, py, x, y, winColour, 2);
        px = x, py = y;
    }
    for (std::size_t i = 0; i < count_; ++i) Dot(ColumnOf(i), RowOfWinRate(levels[i].WinRate()), 4, winColour);
}

int CurvePlot::ColumnOf(std::size_t levelIndex) const
{
    const float span = static_cast<float>(width - kLeft - kRight - 24);
    if (count_ <= 1) return kLeft + 12 + static_cast<int>(span / 2.0f);
    return kLeft + 12 + static_cast<int>(std::lround(span * static_cast<float>(levelIndex) / static_cast<float>(count_ - 1)));
}

int CurvePlot::RowOfWinRate(float rate) const
{
    const float span = static_cast<float>(height - kTop - kBottom);
    return kBottom + static_cast<int>(std::lround(span * std::clamp(rate, 0.0f, 1.0f)));
}

int CurvePlot::RowOfTime(float seconds) const { return RowOfWinRate(seconds / timeMax_); }

std::uint32_t CurvePlot::At(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t(pixels_[i]) << 16) | (std::uint32_t(pixels_[i + 1]) << 8) | pixels_[i + 2];
}

void CurvePlot::Put(int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = static_cast<std::uint8_t>(rgb >> 16);
    pixels_[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
    pixels_[i + 2] = static_cast<std::uint8_t>(rgb);
    pixels_[i + 3] = 255;
}

void CurvePlot::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb, int thickness)
{
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int s = 0; s <= steps; ++s) {
        const int x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        for (int dx = 0; dx < thickness; ++dx)
            for (int dy = 0; dy < thickness; ++dy) Put(x + dx - thickness / 2, y + dy - thickness / 2, rgb);
    }
}

void CurvePlot::Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Put(x, y, rgb);
}

void CurvePlot::Dot(int cx, int cy, int radius, std::uint32_t rgb)
{
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) Put(cx + x, cy + y, rgb);
}

int CurvePlot::LabelWidth(const std::string& text, int scale)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

void CurvePlot::Label(int x, int y, const std::string& text, std::uint32_t rgb, int scale)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = Find(text[i]);
        if (!g) continue;
        const int cx = x + static_cast<int>(i) * 4 * scale;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g->rows[row] & (4 >> col)) Rect(cx + col * scale, y + (4 - row) * scale, cx + col * scale + scale - 1,
                                                    y + (4 - row) * scale + scale - 1, rgb);
    }
}

void CurvePlot::WritePng(const std::filesystem::path& file) const
{
    const std::vector<std::uint8_t> png = Engine::Platform::EncodePng(width, height, pixels_);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

} // namespace LevelCheck
