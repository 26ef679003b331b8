/*
 * Runs the sprite generator once for the suite and checks the images and slice data it leaves
 * under Sprites. PathOf builds a file's path from the sprite's name and extension, LoadPng decodes
 * the picture to four bytes a pixel, and LoadData picks the border and pivot out of the text
 * beside it. The two name lists decide which rules a sprite must meet: names in kSliced need
 * borders with a uniform middle, names in kPlain need borders of zero. A sprite that is in neither
 * list is checked only by the comparison of two runs.
 */
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using TestSupport::TempFolder;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Rows are stored from the top, four bytes a pixel: in an image 10 wide, pixel (3, 2) starts
    // at byte 92. Coordinates are not checked, so callers must stay inside the image.
    const unsigned char* At(int x, int y) const { return &rgba[static_cast<size_t>((y * w + x) * 4)]; }
};

Image LoadPng(const std::string& path)
{
    Image img;
    int n = 0;
    // Asking for 4 channels makes stb_image expand whatever the file holds, so the buffer is w * h
    // * 4 bytes whatever n reports.
    unsigned char* d = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (!d) throw std::runtime_error("cannot read " + path);
    img.rgba.assign(d, d + img.w * img.h * 4);
    // The pixels were copied into the vector above, so the decoder's buffer can go.
    stbi_image_free(d);
    return img;
}

struct SpriteData {
    // -1 means that no border line was read, which the tests can tell apart from a real border of
    // 0.
    std::array<int, 4> border{-1, -1, -1, -1};
    bool pivotCentred = false;
};

SpriteData LoadData(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no slice data " + path);
    SpriteData d;
    std::string line;
    // The whole line must match, with these exact spaces and whole numbers without a sign. A line
    // written in another way is passed over and leaves the border at -1.
    const std::regex border(R"(^border: \[(\d+), (\d+), (\d+), (\d+)\]$)");
    std::smatch m;
    while (std::getline(in, line)) {
        // Group 0 is the entire match, so the numbers are groups 1 to 4: "border: [12, 8, 12, 8]"
        // fills the array with 12, 8, 12, 8.
        if (std::regex_match(line, m, border))
            for (int i = 0; i < 4; ++i) d.border[static_cast<size_t>(i)] = std::stoi(m[i + 1]);
        if (line == "pivot: [0.5, 0.5]") d.pivotCentred = true;
    }
    return d;
}

const std::vector<std::string> kSliced = {"button",        "button-flat", "button-pill",   "panel",
                                          "panel-outline", "progress-bg", "progress-fill", "toggle-bg",
                                          "level-badge",   "focus-ring",  "ribbon"};
const std::vector<std::string> kPlain = {"circle",
                                         "toggle-knob",
                                         "white-square",
                                         "black-square",
                                         "dust",
                                         "sparkle",
                                         "rays",
                                         "icon-settings",
                                         "icon-coin",
                                         "icon-crown",
                                         "icon-star",
                                         "icon-star-inactive",
                                         "icon-video",
                                         "icon-spinner",
                                         "icon-hand",
                                         "icon-arrow-left",
                                         "icon-arrow-right",
                                         "icon-close",
                                         "icon-check",
                                         "icon-trophy",
                                         "icon-lock"};

class SpritegenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        out_ = std::make_unique<TempFolder>();
        ASSERT_EQ(ToolTest::Run(SPRITEGEN_EXE, {out_->Path().string()}), 0);
    }
    static void TearDownTestSuite() { out_.reset(); }
    static std::string PathOf(const std::string& name, const std::string& ext)
    {
        return (out_->Path() / "Sprites" / (name + ext)).string();
    }
    // Shared by the tests of the suite: filled by SetUpTestSuite, read through PathOf, and
    // released by TearDownTestSuite.
    static std::unique_ptr<TempFolder> out_;
};

std::unique_ptr<TempFolder> SpritegenTest::out_;

TEST_F(SpritegenTest, WritesTheSameBytesOnEveryRun)
{
    TempFolder second;
    ASSERT_EQ(ToolTest::Run(SPRITEGEN_EXE, {second.Path().string()}), 0);
    EXPECT_EQ(ToolTest::DifferingPaths(out_->Path(), second.Path()), std::vector<std::string>{});
}

TEST_F(SpritegenTest, EverySpriteHasItsSliceDataWithACentredPivot)
{
    std::vector<std::string> all = kSliced;
    all.insert(all.end(), kPlain.begin(), kPlain.end());
    for (const auto& name : all) {
        SCOPED_TRACE(name);
        const Image img = LoadPng(PathOf(name, ".png"));
        const SpriteData d = LoadData(PathOf(name, ".sprite.yaml"));
        EXPECT_TRUE(d.pivotCentred);
        // Fails on the -1 left by LoadData and ends the test there, before the border is used in
        // sums.
        ASSERT_GE(d.border[0], 0) << "no border line";
        const bool sliced = std::find(kSliced.begin(), kSliced.end(), name) != kSliced.end();
        // A plain sprite must still have a border line, and it must say four zeros.
        if (!sliced) {
            EXPECT_EQ(d.border, (std::array<int, 4>{0, 0, 0, 0}));
            continue;
        }
        EXPECT_GT(d.border[0], 0);
        EXPECT_LT(d.border[0] + d.border[2], img.w) << "nothing left to stretch across";
        EXPECT_LT(d.border[1] + d.border[3], img.h) << "nothing left to stretch up";
    }
}

// Nine-slicing stretches the middle bands: the shape's outline must be straight there (alpha constant along the
// stretch, in both directions), or stretching would smear the corners' curves. Colour may shade from top to
// bottom but not from side to side.
TEST_F(SpritegenTest, SlicedSpritesAreUniformBetweenTheirBorders)
{
    for (const auto& name : kSliced) {
        SCOPED_TRACE(name);
        const Image img = LoadPng(PathOf(name, ".png"));
        const auto b = LoadData(PathOf(name, ".sprite.yaml")).border;
        // The border runs left, bottom, right, top, while image rows count from the top, so b[3]
        // opens the vertical band. A 100 by 80 image with [20, 10, 30, 15] gives columns 20 to 69
        // and rows 15 to 69.
        const int x0 = b[0], x1 = img.w - b[2], yTop = b[3], yBottom = img.h - b[1];
        int worst = 0;
        // Each pixel is compared with the first column of the band and not with its neighbour, so
        // a slow drift adds up and is caught as well.
        for (int y = 0; y < img.h; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(img.At(x, y)[c] - img.At(x0, y)[c]));
        EXPECT_LE(worst, 1) << "rows vary between the left and right borders";
        // Starts afresh for the vertical pass, which compares alpha alone, as colour may shade
        // downwards.
        worst = 0;
        for (int x = 0; x < img.w; ++x)
            for (int y = yTop; y < yBottom; ++y) worst = std::max(worst, std::abs(img.At(x, y)[3] - img.At(x, yTop)[3]));
        EXPECT_LE(worst, 1) << "the outline bends between the top and bottom borders";
    }
}

TEST_F(SpritegenTest, ShapesHaveTransparentCornersAndSmoothEdges)
{
    // The two squares are left out because they are opaque right into their corners, as
    // SquaresAreSolid demands.
    std::vector<std::string> shapes = kSliced;
    for (const auto& n : kPlain)
        if (n != "white-square" && n != "black-square") shapes.push_back(n);
    for (const auto& name : shapes) {
        SCOPED_TRACE(name);
        const Image img = LoadPng(PathOf(name, ".png"));
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{img.w - 1, 0}, std::pair{0, img.h - 1}, std::pair{img.w - 1, img.h - 1}}) {
            EXPECT_EQ(img.At(x, y)[3], 0) << "corner " << x << "," << y;
        }
        int partial = 0, opaque = 0;
        for (int i = 0; i < img.w * img.h; ++i) {
            const int a = img.rgba[static_cast<size_t>(i * 4 + 3)];
            // Each comparison adds 0 or 1, so these count the half-transparent and the fully
            // opaque pixels.
            partial += a > 0 && a < 255;
            opaque += a == 255;
        }
        EXPECT_GT(partial, 0) << "edges are not anti-aliased";
        // These four may lack a fully opaque pixel; the corner and soft-edge checks above still
        // apply to them.
        if (name != "dust" && name != "sparkle" && name != "rays" && name != "icon-spinner") {
            EXPECT_GT(opaque, 0);
        }
    }
}

TEST_F(SpritegenTest, SquaresAreSolid)
{
    for (const auto& [name, value] : {std::pair{"white-square", 255}, std::pair{"black-square", 0}}) {
        const Image img = LoadPng(PathOf(name, ".png"));
        for (int i = 0; i < img.w * img.h; ++i) {
            // ASSERT stops at the first wrong pixel, where EXPECT would report each one of them.
            ASSERT_EQ(img.rgba[static_cast<size_t>(i * 4 + 3)], 255) << name;
            for (int c = 0; c < 3; ++c) ASSERT_EQ(img.rgba[static_cast<size_t>(i * 4 + c)], value) << name;
        }
    }
}

// Transparent pixels next to a white shape stay white, so filtering never draws a dark fringe.
TEST_F(SpritegenTest, TransparentEdgesKeepTheShapeColour)
{
    const Image img = LoadPng(PathOf("circle", ".png"));
    const int y = img.h / 2;
    // Walks in from the left along the middle row until the first pixel that is not fully
    // transparent; the one before it is the edge pixel to test.
    int x = 0;
    while (x < img.w && img.At(x, y)[3] == 0) ++x;
    // Guards the x - 1 below: a circle touching the left border would otherwise index column -1.
    ASSERT_GT(x, 0);
    EXPECT_EQ(img.At(x - 1, y)[0], 255);
    EXPECT_EQ(img.At(x - 1, y)[1], 255);
    EXPECT_EQ(img.At(x - 1, y)[2], 255);
}

} // namespace
