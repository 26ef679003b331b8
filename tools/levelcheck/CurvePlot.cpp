/*
 * Paints the whole chart into an RGBA buffer during construction; afterwards the pixels are only
 * read, by At, Pixels and WritePng. Rows count upwards from the bottom, ColumnOf, RowOfWinRate and
 * RowOfTime turn values into pixels, and the shapes and letters all end in Put, which clips them.
 * Later marks cover earlier ones, so the drawing order is part of the design: background and grid,
 * time bars, median line, then win rate on top. The time axis must be fixed before any time is
 * drawn, since RowOfTime divides by it.
 */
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

// Margins in pixels around the plot area. In a picture of 1000 by 480 the axes span columns 72 to
// 920 and rows 64 to 416.
constexpr int kLeft = 72, kRight = 80, kTop = 64, kBottom = 64;
constexpr std::uint32_t kBackground = 0xffffff, kAxis = 0x333333, kGrid = 0xe4e4e4, kSpread = 0xf6cfa8, kRange = 0xe9b888;

// Rows top to bottom, five bits each (16 = left column).
struct Glyph {
    char c;
    std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},    {'2', {14, 17, 1, 2, 4, 8, 31}},
    {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},   {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},     {'8', {14, 17, 17, 14, 17, 17, 14}},
    {'9', {14, 17, 17, 15, 1, 2, 12}},   {'.', {0, 0, 0, 0, 0, 12, 12}},    {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},      {'-', {0, 0, 0, 14, 0, 0, 0}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {0, 1, 2, 4, 8, 16, 0}},     {',', {0, 0, 0, 0, 12, 4, 8}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},        {'a', {0, 0, 14, 1, 15, 17, 15}},  {'b', {16, 16, 22, 25, 17, 17, 30}},
    {'c', {0, 0, 14, 16, 16, 17, 14}},   {'d', {1, 1, 13, 19, 17, 17, 15}}, {'e', {0, 0, 14, 17, 31, 16, 14}},
    {'f', {6, 9, 8, 28, 8, 8, 8}},       {'g', {0, 15, 17, 17, 15, 1, 14}}, {'h', {16, 16, 22, 25, 17, 17, 17}},
    {'i', {4, 0, 12, 4, 4, 4, 14}},      {'j', {2, 0, 6, 2, 2, 18, 12}},    {'k', {16, 16, 18, 20, 24, 20, 18}},
    {'l', {12, 4, 4, 4, 4, 4, 14}},      {'m', {0, 0, 26, 21, 21, 17, 17}}, {'n', {0, 0, 22, 25, 17, 17, 17}},
    {'o', {0, 0, 14, 17, 17, 17, 14}},   {'p', {0, 0, 30, 17, 30, 16, 16}}, {'q', {0, 0, 13, 19, 15, 1, 1}},
    {'r', {0, 0, 22, 25, 16, 16, 16}},   {'s', {0, 0, 14, 16, 14, 1, 30}},  {'t', {8, 8, 28, 8, 8, 9, 6}},
    {'u', {0, 0, 17, 17, 17, 19, 13}},   {'v', {0, 0, 17, 17, 17, 10, 4}},  {'w', {0, 0, 17, 17, 21, 21, 10}},
    {'x', {0, 0, 17, 10, 4, 10, 17}},    {'y', {0, 0, 17, 17, 15, 1, 14}},  {'z', {0, 0, 31, 2, 4, 8, 31}},
};

// Returns null for a character outside the font, which Label turns into an empty cell.
const Glyph* Find(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

std::string Seconds(float seconds)
{
    char text[16];
    // %g drops trailing zeros, so a quarter of a 60 s axis reads "15s".
    std::snprintf(text, sizeof text, "%gs", static_cast<double>(seconds));
    return text;
}

} // namespace

float CurvePlot::TimeAxisFor(float slowest)
{
    // Each step is the distance between two grid lines, so the four time labels come out round.
    constexpr float steps[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 150, 200, 250, 300, 400, 500, 750, 1000};
    // For a slowest finish of 47 s, 4 * 10 = 40 is too short and 4 * 15 = 60 holds it, giving
    // labels at 15, 30, 45 and 60.
    for (float step : steps)
        if (4.0f * step >= slowest) return 4.0f * step;
    // Beyond the table the step is a whole number of thousands: 4500 s gives ceil(1.125) = 2, so
    // the axis ends at 8000.
    return 4.0f * std::ceil(slowest / 4000.0f) * 1000.0f;
}

CurvePlot::CurvePlot(const std::vector<LevelStats>& levels) : count_(levels.size())
{
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 255);
    float slowest = 0.0f;
    for (const LevelStats& l : levels)
        if (l.playerTime.count) slowest = std::max(slowest, l.playerTime.max);
    // The floor of one second covers the case where no race finished: the axis then ends at 20 s,
    // and RowOfTime never divides by zero.
    timeMax_ = TimeAxisFor(std::max(slowest, 1.0f));

    const int x0 = kLeft, x1 = width - kRight, y0 = kBottom, y1 = height - kTop;
    Rect(0, 0, width - 1, height - 1, kBackground);
    // The key along the top, the axes' titles above their axes.
    int kx = x0;
    // Legend moves kx to the right past its entry, so these calls run from left to right.
    Legend(kx, height - 22, winColour, "win rate", false);
    Legend(kx, height - 22, timeColour, "median finish time", false);
    Legend(kx, height - 22, kSpread, "middle half", true);
    Legend(kx, height - 22, kRange, "fastest to slowest", true, 3);
    Label(x0 - 8 - LabelWidth("win rate") / 2, y1 + 14, "win rate", winColour);
    Label(x1 - LabelWidth("time") / 2 + 8, y1 + 14, "time", timeColour);
    // Grid and axis labels: win rate every 25 %, time on the same lines.
    for (int i = 0; i <= 4; ++i) {
        // Both scales share the rows: on a 60 s axis the line for 75% is also the line for 45 s.
        const int y = RowOfWinRate(static_cast<float>(i) / 4.0f);
        Line(x0, y, x1, y, i == 0 ? kAxis : kGrid);
        const std::string rate = std::to_string(i * 25) + "%";
        Label(x0 - 8 - LabelWidth(rate), y - 7, rate, winColour);
        Label(x1 + 8, y - 7, Seconds(timeMax_ * static_cast<float>(i) / 4.0f), timeColour);
    }
    Line(x0, y0, x0, y1, kAxis);
    Line(x1, y0, x1, y1, kAxis);
    // Level numbers; red where a race did not finish (its win rate counts that race as lost).
    const int every = count_ > 40 ? 5 : count_ > 20 && LabelWidth("00") + 4 > ColumnOf(1) - ColumnOf(0) ? 2 : 1;
    bool anyUnfinished = false;
    for (std::size_t i = 0; i < count_; ++i) {
        const int x = ColumnOf(i);
        const bool unfinished = levels[i].finished < levels[i].races;
        anyUnfinished = anyUnfinished || unfinished;
        Line(x, y0, x, y0 - 4, kAxis);
        // The first level and levels with unfinished races keep their number even where others are
        // thinned out.
        if (unfinished || levels[i].levelNumber % every == 0 || i == 0) {
            const std::string n = std::to_string(levels[i].levelNumber);
            Label(x - LabelWidth(n) / 2, y0 - 22, n, unfinished ? unfinishedColour : kAxis);
        }
    }
    const std::string levelTitle = anyUnfinished ? "level (red: some races did not finish)" : "level";
    Label((x0 + x1) / 2 - LabelWidth(levelTitle) / 2, 8, levelTitle, kAxis);
    // Time: the range as a thin bar, the quartiles as a wide one, the median as the line.
    for (std::size_t i = 0; i < count_; ++i) {
        const Spread& t = levels[i].playerTime;
        if (!t.count) continue;
        const int x = ColumnOf(i);
        // Drawn before the quartile box, which covers its middle and leaves the ends showing.
        Line(x, RowOfTime(t.min), x, RowOfTime(t.max), kRange, 2);
        Rect(x - 4, RowOfTime(t.low), x + 4, RowOfTime(t.high), kSpread);
    }
    // A negative px means there is no point to join from. A level without a finish resets it, so
    // the line breaks there instead of running across the gap.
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
    // A pass of its own, so that no line segment covers a dot.
    for (std::size_t i = 0; i < count_; ++i)
        if (levels[i].playerTime.count) Dot(ColumnOf(i), RowOfTime(levels[i].playerTime.median), 3, timeColour);
    px = -1;
    // No gaps here: WinRate has a value for a level without wins too, namely 0.
    for (std::size_t i = 0; i < count_; ++i) {
        const int x = ColumnOf(i), y = RowOfWinRate(levels[i].WinRate());
        if (px >= 0) Line(px, py, x, y, winColour, 2);
        px = x, py = y;
    }
    for (std::size_t i = 0; i < count_; ++i) Dot(ColumnOf(i), RowOfWinRate(levels[i].WinRate()), 4, winColour);
}

void CurvePlot::Legend(int& x, int y, std::uint32_t swatch, const std::string& text, bool box, int boxWidth)
{
    // Centres the box on x + 7: the default width of 15 covers x to x + 14, a width of 3 covers x
    // + 6 to x + 8.
    if (box)
        Rect(x + 7 - boxWidth / 2, y, x + 7 + (boxWidth - 1) / 2, y + 13, swatch);
    else {
        Line(x, y + 7, x + 18, y + 7, swatch, 2);
        Dot(x + 9, y + 7, 3, swatch);
    }
    Label(x + 24, y, text, kAxis);
    x += 24 + LabelWidth(text) + 28;
}

int CurvePlot::ColumnOf(std::size_t levelIndex) const
{
    // Points keep 12 pixels clear of both axes, which leaves 824 pixels: the first level sits at
    // column 84, the last at 908.
    const float span = static_cast<float>(width - kLeft - kRight - 24);
    // A lone level goes in the middle; the formula below would divide by count_ - 1 = 0.
    if (count_ <= 1) return kLeft + 12 + static_cast<int>(span / 2.0f);
    return kLeft + 12 +
           static_cast<int>(std::lround(span * static_cast<float>(levelIndex) / static_cast<float>(count_ - 1)));
}

int CurvePlot::RowOfWinRate(float rate) const
{
    const float span = static_cast<float>(height - kTop - kBottom);
    // Values outside 0..1 are held at the edges of the plot. A rate of 0.5 lands on row 64 + 176 =
    // 240.
    return kBottom + static_cast<int>(std::lround(span * std::clamp(rate, 0.0f, 1.0f)));
}

int CurvePlot::RowOfTime(float seconds) const { return RowOfWinRate(seconds / timeMax_); }

// x and y must lie inside the picture; unlike Put, this does no range check.
std::uint32_t CurvePlot::At(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t(pixels_[i]) << 16) | (std::uint32_t(pixels_[i + 1]) << 8) | pixels_[i + 2];
}

void CurvePlot::Put(int x, int y, std::uint32_t rgb)
{
    // Clipping happens here alone, so the shapes may reach over the edge of the picture.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = static_cast<std::uint8_t>(rgb >> 16);
    pixels_[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
    pixels_[i + 2] = static_cast<std::uint8_t>(rgb);
    pixels_[i + 3] = 255;
}

void CurvePlot::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb, int thickness)
{
    // One step per pixel of the longer side leaves no holes, and at least one step keeps a single
    // point from dividing by zero. From (0, 0) to (10, 4) there are 10 steps, the fifth at (5, 2).
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int s = 0; s <= steps; ++s) {
        const int x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        for (int dx = 0; dx < thickness; ++dx)
            for (int dy = 0; dy < thickness; ++dy) Put(x + dx - thickness / 2, y + dy - thickness / 2, rgb);
    }
}

void CurvePlot::Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb)
{
    // Both corners are included and may come in either order.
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
    // A character cell is six units wide, one of them the gap, and the last gap is dropped: "25%"
    // at scale 2 takes 3 * 12 - 2 = 34 pixels.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void CurvePlot::Label(int x, int y, const std::string& text, std::uint32_t rgb, int scale)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = Find(text[i]);
        // The position comes from i, so a skipped character still takes up its cell, as LabelWidth
        // assumes.
        if (!g) continue;
        const int cx = x + static_cast<int>(i) * 6 * scale;
        // Glyph rows are stored from the top while y grows upwards, hence 6 - row. Column 0 tests
        // bit 16 and column 4 tests bit 1.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (16 >> col))
                    Rect(cx + col * scale, y + (6 - row) * scale, cx + col * scale + scale - 1,
                         y + (6 - row) * scale + scale - 1, rgb);
    }
}

void CurvePlot::WritePng(const std::filesystem::path& file) const
{
    const std::vector<std::uint8_t> png = Engine::Platform::EncodePng(width, height, pixels_);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open or write stays failed, so this one test after the flush covers
    // all three steps.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

} // namespace LevelCheck
