#pragma once
// The difficulty curve as a picture: win rate (left axis, blue) and the player's median time with
// its quartiles (right axis, orange) against the level number, levels with races that did not
// finish numbered in red. A small raster plotter with its own 5x7 font, no library.
#include "tools/levelcheck/LevelStats.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LevelCheck {

class CurvePlot {
public:
    static constexpr int width = 1000;
    static constexpr int height = 480;
    static constexpr std::uint32_t winColour = 0x2f6fd6;
    static constexpr std::uint32_t timeColour = 0xe07b1a;
    static constexpr std::uint32_t unfinishedColour = 0xc81e1e;

    // Levels in the order to plot (by level number).
    explicit CurvePlot(const std::vector<LevelStats>& levels);

    // RGBA, bottom row first (the engine's image order).
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::uint32_t At(int x, int y) const; // 0xRRGGBB, y from the bottom
    // Pixel column of a level's point, and rows of a win rate (0..1) and a time, for tests.
    int ColumnOf(std::size_t levelIndex) const;
    int RowOfWinRate(float rate) const;
    int RowOfTime(float seconds) const;
    float TimeAxisMax() const { return timeMax_; }
    // The time axis ends at four times a round step that holds the slowest finish.
    static float TimeAxisFor(float slowest);
    // Pixels a label of `text` takes across; the font has digits, lower-case letters and . % ( ) - : / ,
    static int LabelWidth(const std::string& text, int scale = 2);

    // Throws std::runtime_error naming the file when it cannot be written.
    void WritePng(const std::filesystem::path& file) const;

private:
    void Put(int x, int y, std::uint32_t rgb);
    void Line(int x0, int y0, int x1, int y1, std::uint32_t rgb, int thickness = 1);
    void Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb);
    void Dot(int x, int y, int radius, std::uint32_t rgb);
    // (x, y) is the lower-left corner; characters outside the font are left blank.
    void Label(int x, int y, const std::string& text, std::uint32_t rgb, int scale = 2);
    void Legend(int& x, int y, std::uint32_t swatch, const std::string& text, bool box, int boxWidth = 15);

    std::size_t count_ = 0;
    float timeMax_ = 60.0f;
    std::vector<std::uint8_t> pixels_;
};

} // namespace LevelCheck
