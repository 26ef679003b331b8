// The screen tour as a reviewer runs it: the game's executable with --tour, once for every check
// here, writing numbered pictures of each screen and popup and an index page beside them.
#include "tests/app/GameProcess.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string file;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Picture Load(const fs::path& path)
{
    Picture picture;
    picture.file = path.filename().string();
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return picture;
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

// Colours cut to 4 bits a channel: how many occur, and the share of the commonest.
struct Spread {
    std::size_t colours = 0;
    double commonest = 1.0;
};
Spread ColourSpread(const Picture& p)
{
    std::vector<unsigned> counts(4096, 0);
    const std::size_t pixels = p.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* c = &p.rgba[i * 4];
        ++counts[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
    }
    Spread spread;
    spread.colours = static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [](unsigned n) { return n > 0; }));
    spread.commonest = pixels ? static_cast<double>(*std::max_element(counts.begin(), counts.end())) / pixels : 1.0;
    return spread;
}

// The share of pixels whose colour moved by more than a tenth in some channel.
double ChangedShare(const Picture& a, const Picture& b)
{
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
    std::size_t changed = 0;
    const std::size_t pixels = a.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i)
        for (int k = 0; k < 3; ++k)
            if (std::abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]) > 25) {
                ++changed;
                break;
            }
    return static_cast<double>(changed) / pixels;
}

class ScreenTour : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = fs::temp_directory_path() / ("es-tour-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        AppTest::GameProcess game({"--tour", folder.string(), "--seed", "7"});
        exitCode = game.ExitCode(600.0);
        output = game.Output();
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".png") files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static inline fs::path folder;
    static inline int exitCode = -1;
    static inline std::string output;
    static inline std::vector<std::string> files;
};

TEST_F(ScreenTour, EndsCleanlyWithOneNumberedPictureForEveryScreenAndPopup)
{
    ASSERT_EQ(exitCode, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_NE(output.find("Screen tour: " + std::to_string(files.size()) + " pictures"), std::string::npos);
    EXPECT_EQ(output.find("did not come within"), std::string::npos) << "a page the tour plays to never came";
    // Numbered from 01 without a gap, so the folder sorts in the order of the tour.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        ASSERT_EQ(files[i].rfind(number, 0), 0u) << files[i];
        names.push_back(files[i].substr(3, files[i].size() - 3 - 4));
    }
    // Every page comes by playing, in the order a new player meets them; the hit and the boost are
    // pictured when they first happen, during whichever race that is.
    const std::vector<std::string> inOrder{"loading",        "menu",
                                           "menu-landscape", "house-square",
                                           "settings",       "settings-sound-off",
                                           "countdown",      "go",
                                           "race-start",     "race",
                                           "race-schemes",   "complete",
                                           "interstitial",   "lose",
                                           "rate",           "rate-four-stars",
                                           "new-skin",       "rewarded",
                                           "dress-room",     "dress-room-next-skin"};
    std::vector<std::string> steps;
    std::vector<std::size_t> moments;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "hit" || names[i] == "boost")
            moments.push_back(i);
        else
            steps.push_back(names[i]);
    }
    EXPECT_EQ(steps, inOrder);
    ASSERT_EQ(moments.size(), 2u) << "a hit and a boost, each pictured once";
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    for (const std::size_t m : moments) {
        EXPECT_GT(static_cast<long>(m), at("race")) << names[m] << " is pictured in a race";
        EXPECT_LT(static_cast<long>(m), at("rate")) << names[m] << " is pictured in a race";
    }
    EXPECT_TRUE(fs::is_directory(folder / "saves")) << "the tour plays on a save of its own";
    // The race on every colour scheme, side by side on one sheet.
    const Picture sheet = Load(folder / "sheets" / "race-schemes.png");
    EXPECT_GE(sheet.width, 4 * 270);
    EXPECT_GE(sheet.height, 480);
    // Each cell shows the race, not a black world under the interface: its middle is sky, road and racers.
    ASSERT_FALSE(sheet.rgba.empty());
    const int cellWidth = 270, cellHeight = 480;
    const int columns = sheet.width / cellWidth;
    for (int cell = 0; cell < columns * (sheet.height / cellHeight); ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const int left = (cell % columns) * cellWidth, top = (cell / columns) * cellHeight;
        long brightness = 0, count = 0;
        for (int y = top + cellHeight / 4; y < top + cellHeight * 3 / 4; y += 4)
            for (int x = left + 20; x < left + cellWidth - 20; x += 4) {
                const std::size_t i = (static_cast<std::size_t>(y) * sheet.width + x) * 4;
                brightness += sheet.rgba[i] + sheet.rgba[i + 1] + sheet.rgba[i + 2];
                ++count;
            }
        // The night scheme's road averages about 40 a channel; an undrawn world is black.
        EXPECT_GT(brightness / count, 3 * 15) << "the world is drawn in the cell";
    }
}

bool Landscape(const std::string& file) { return file.find("-menu-landscape.png") != std::string::npos; }

TEST_F(ScreenTour, EveryPictureIsDrawnAndDiffersFromTheOneBefore)
{
    ASSERT_FALSE(files.empty());
    // Each picture against the one before it of the same shape.
    Picture previous;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Picture picture = Load(folder / file);
        ASSERT_FALSE(picture.rgba.empty()) << "not a readable PNG";
        EXPECT_EQ(picture.width, Landscape(file) ? 960 : 540);
        EXPECT_EQ(picture.height, Landscape(file) ? 540 : 960);
        const Spread spread = ColourSpread(picture);
        // The loading screen is mostly its plain background; a blank picture is all of it.
        EXPECT_GT(spread.colours, 30u) << "hardly anything drawn";
        EXPECT_LT(spread.commonest, 0.99) << "one colour";
        if (Landscape(file)) continue;
        if (!previous.rgba.empty()) {
            EXPECT_GT(ChangedShare(previous, picture), 0.01) << "looks like " << previous.file;
        }
        previous = std::move(picture);
    }
}

// Where the menu is a column in a landscape window, the race shows beside it: the top rows of the
// world there are sky, the same colour across each row, so whatever differs from a row's ends is the
// interface, and it must lie in the middle column of the portrait shape.
TEST_F(ScreenTour, TheLandscapeMenuIsAPortraitColumnInTheMiddleOfTheRace)
{
    const auto file = std::find_if(files.begin(), files.end(), Landscape);
    ASSERT_NE(file, files.end()) << "no landscape menu pictured";
    const Picture p = Load(folder / *file);
    ASSERT_EQ(p.width, 960);
    ASSERT_EQ(p.height, 540);
    const auto at = [&](int x, int y) { return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4]; };
    const auto differ = [](const unsigned char* a, const unsigned char* b, int by) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > by) return true;
        return false;
    };
    const double column = p.height * 540.0 / 960.0;
    const double columnLeft = (p.width - column) / 2, columnRight = (p.width + column) / 2;

    // The top band holds the coins, the level and the gear.
    int left = p.width, right = -1;
    for (int y = 0; y < p.height / 8; ++y) {
        const unsigned char* sky = at(0, y);
        ASSERT_FALSE(differ(sky, at(p.width - 1, y), 12)) << "row " << y << ": the window's two ends differ";
        for (int x = 0; x < p.width; ++x)
            if (differ(at(x, y), sky, 40)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    ASSERT_GE(right, 0) << "no interface in the top rows";
    EXPECT_GE(left, columnLeft - 2) << "the interface reaches into the left margin";
    EXPECT_LE(right, columnRight + 2) << "the interface reaches into the right margin";
    EXPECT_GT(right - left, column / 2) << "the interface is a sliver, not the column";

    // Beside the column the race is drawn (road, verges, trees), not a plain clear colour.
    for (const auto& [from, to] :
         {std::pair{0, static_cast<int>(columnLeft)}, std::pair{static_cast<int>(columnRight) + 1, p.width}}) {
        SCOPED_TRACE("margin from x = " + std::to_string(from));
        std::set<int> colours;
        for (int y = p.height / 4; y < p.height * 3 / 4; ++y)
            for (int x = from; x < to; ++x) {
                const unsigned char* c = at(x, y);
                colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
            }
        EXPECT_GT(colours.size(), 20u) << "hardly anything drawn beside the column";
    }
}

TEST_F(ScreenTour, TheIndexPageShowsEachPictureOnceInOrder)
{
    std::ifstream in(folder / "index.html");
    ASSERT_TRUE(in) << "no index.html";
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    std::vector<std::string> shown;
    const std::regex image("<img src=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), image); it != std::sregex_iterator(); ++it)
        shown.push_back((*it)[1]);
    EXPECT_EQ(shown, files);
}

TEST(ScreenTourFolder, AFolderThatCannotBeMadeStopsStartUpNamingIt)
{
    const fs::path file = fs::temp_directory_path() / ("es-tour-file-" + std::to_string(::getpid()));
    const fs::path saves = fs::temp_directory_path() / ("es-tour-saves-" + std::to_string(::getpid()));
    std::ofstream(file) << "in the way";
    AppTest::GameProcess game({"--tour", (file / "pictures").string(), "--data-dir", saves.string()});
    EXPECT_EQ(game.ExitCode(120.0), 1) << game.Output();
    EXPECT_NE(game.Output().find((file / "pictures").string()), std::string::npos) << game.Output();
    fs::remove(file);
    fs::remove_all(saves);
}

} // namespace
