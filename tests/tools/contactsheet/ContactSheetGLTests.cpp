#include "tests/tools/ToolRun.h"
#include "tests/tools/contactsheet/SheetPixels.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::TempFolder;

// The game's renderer loads each generated model and draws it: a racer (skinned middle, textured body,
// eyes on its markers) and a prop both show up in their cells.
TEST(ContactSheetGLTest, TheGamesRendererDrawsGeneratedModels)
{
    TempFolder assets, sheets;
    ASSERT_EQ(ToolTest::Run(MODELGEN_EXE, {assets.Path().string()}), 0);
    for (const char* only : {"SkinClassic", "Coin"}) {
        SCOPED_TRACE(only);
        const std::string out = (sheets.Path() / (std::string(only) + ".png")).string();
        ASSERT_EQ(ToolTest::Run(CONTACTSHEET_EXE, {"models", assets.Path().string(), out, "--only", only}), 0);
        const ContactSheetTest::Png p = ContactSheetTest::Load(out);
        ASSERT_EQ(p.w, 8 * 300);
        EXPECT_GT(ContactSheetTest::DrawnPixels(p, 300, 60), 2000);
    }
}

} // namespace
