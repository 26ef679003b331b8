/*
 * Runs a generator and then the contact sheet tool as separate processes, and judges the result by
 * exit code, by the PNG's size and by the pixels drawn in its first cell.
 */
#include "tests/tools/ToolRun.h"
#include "tests/tools/contactsheet/SheetPixels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::TempFolder;

using ContactSheetTest::DrawnPixels;
using ContactSheetTest::Load;
using ContactSheetTest::Png;

TEST(ContactSheetSoftwareTest, DrawsTheModelsItFindsInALabelledGrid)
{
    TempFolder assets, sheets;
    ASSERT_EQ(ToolTest::Run(MODELGEN_EXE, {assets.Path().string()}), 0);
    const std::string out = (sheets.Path() / "models.png").string();
    ASSERT_EQ(ToolTest::Run(CONTACTSHEET_EXE, {"models", assets.Path().string(), out, "--only", "Coin", "--software"}), 0);
    const Png p = Load(out);
    // Load leaves w at 0 for a file it cannot read; stopping here keeps DrawnPixels from indexing
    // an empty buffer.
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(p.w, 8 * 300);
    EXPECT_GT(DrawnPixels(p, 300, 60), 1000) << "the coin is not drawn in its cell";
}

TEST(ContactSheetSoftwareTest, LaysOutEverySprite)
{
    TempFolder assets, sheets;
    ASSERT_EQ(ToolTest::Run(SPRITEGEN_EXE, {assets.Path().string()}), 0);
    const std::string out = (sheets.Path() / "sprites.png").string();
    ASSERT_EQ(ToolTest::Run(CONTACTSHEET_EXE, {"sprites", assets.Path().string(), out}), 0);
    const Png p = Load(out);
    ASSERT_GT(p.w, 0);
    const int sprites = static_cast<int>(ToolTest::Stems(assets.Path() / "Sprites", ".png").size());
    // Rounds up to whole rows of eight: 9 sprites give 16 / 8 = 2 rows, a sheet 60 + 2 * 344 = 748
    // high.
    const int rows = (sprites + 7) / 8;
    EXPECT_EQ(p.h, 60 + rows * (300 + 44));
}

TEST(ContactSheetSoftwareTest, FailsOnAFolderWithoutModels)
{
    TempFolder empty, sheets;
    EXPECT_NE(
        ToolTest::Run(CONTACTSHEET_EXE, {"models", empty.Path().string(), (sheets.Path() / "x.png").string(), "--software"}),
        0);
}

} // namespace
