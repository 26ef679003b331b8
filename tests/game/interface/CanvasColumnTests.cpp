// A landscape window keeps the portrait interface: booted headless at 960×540, every page drawn on the
// laid-out canvas stays inside a centred column of the reference shape, while the fade still covers
// the whole window.
#include "tests/support/GameHarness.h"

#include "engine/ui/Canvas.h"
#include "game/flow/StatesManager.h"
#include "game/interface/CanvasFit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vellox::Application::Interface::CanvasFit;
using Vellox::Application::Managers::StatesManager;

TEST(CanvasColumn, AnchorsSpanTheWidthUpToTheReferenceAndCentreAColumnBeyond)
{
    EXPECT_EQ(CanvasFit::ColumnAnchors(1080.0f, 1080.0f), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(CanvasFit::ColumnAnchors(900.0f, 1080.0f), glm::vec2(0.0f, 1.0f));
    const glm::vec2 wide = CanvasFit::ColumnAnchors(3413.3f, 1080.0f);
    EXPECT_NEAR(wide.x, 0.5f - 540.0f / 3413.3f, 1e-5f);
    EXPECT_NEAR(wide.y, 0.5f + 540.0f / 3413.3f, 1e-5f);
}

struct WindowRow {
    const char* name;
    int width, height;
};
void PrintTo(const WindowRow& row, std::ostream* os) { *os << row.name; }

class Column : public ::testing::TestWithParam<WindowRow> {
protected:
    Column() : game(Options()) {}
    static TestSupport::GameHarnessOptions Options()
    {
        TestSupport::GameHarnessOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        return options;
    }
    // The drawn quads' horizontal extent, in drawable pixels (quads that draw nothing left out).
    static glm::vec2 DrawnExtent(const Engine::Canvas& canvas)
    {
        glm::vec2 extent{1e9f, -1e9f};
        for (const Engine::UiVertex& v : canvas.DrawList().vertices) {
            if (v.color.a <= 0.0f) continue;
            extent.x = std::min(extent.x, v.position.x);
            extent.y = std::max(extent.y, v.position.x);
        }
        return extent;
    }
    TestSupport::GameHarness game;
};

TEST_P(Column, EveryPageStaysInTheCentredPortraitColumn)
{
    ASSERT_TRUE(game.Boot());
    const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
    // The column is as wide as the portrait reference shape at the window's height.
    const float column = std::min(width, height * 1080.0f / 1920.0f);
    const float left = 0.5f * (width - column) - 0.5f, right = 0.5f * (width + column) + 0.5f;
    auto& ui = StatesManager::uiStateMachine();
    struct Page {
        const char* screen;
        const char* popup;
    };
    for (const Page page : {Page{"Menu", nullptr}, Page{"Menu", "SettingsPopup"}, Page{"DressRoom", nullptr},
                            Page{"Complete", nullptr}, Page{"Lose", nullptr}, Page{"NewSkin", nullptr}}) {
        SCOPED_TRACE(std::string(page.screen) + (page.popup ? std::string(" + ") + page.popup : ""));
        ui.ChangeScreen(page.screen);
        if (page.popup) ui.ShowPopup(page.popup);
        game.Frames(40);
        Engine::Canvas* canvas = Engine::Canvas::Main();
        ASSERT_NE(canvas, nullptr);
        canvas->BuildDrawList();
        EXPECT_EQ(canvas->ScreenSize(), glm::vec2(width, height));
        const glm::vec2 extent = DrawnExtent(*canvas);
        ASSERT_LT(extent.x, extent.y) << "something is drawn";
        EXPECT_GE(extent.x, left);
        EXPECT_LE(extent.y, right);
        // Something reaches the column's edges (the pages are laid out over the whole column).
        EXPECT_LT(extent.x, left + 0.25f * column);
        EXPECT_GT(extent.y, right - 0.25f * column);
        if (page.popup) ui.ClosePopup();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Column,
                         ::testing::Values(WindowRow{"landscape", 960, 540}, WindowRow{"square", 720, 720},
                                           WindowRow{"portrait", 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
