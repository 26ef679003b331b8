// Counts heap allocations made while the interface draws and handles the pointer once warm.
#include "tests/support/AllocationCounter.h"
#include "UiTestScene.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Counts events without allocating.
struct Counter : Engine::Component, Engine::IPointerHandler {
    void OnPointerDown(const Engine::PointerEvent&) override { ++events; }
    void OnPointerUp(const Engine::PointerEvent&) override { ++events; }
    void OnPointerClick(const Engine::PointerEvent&) override { ++events; }
    void OnPointerEnter(const Engine::PointerEvent&) override { ++events; }
    void OnPointerExit(const Engine::PointerEvent&) override { ++events; }
    void OnPointerMove(const Engine::PointerEvent&) override { ++events; }
    int events = 0;
};

TEST(InterfaceAllocations, AWarmFrameAllocatesNothing)
{
    using UiTest::At;
    UiTest::UiScene ui({540, 960});
    // Four bytes for each of the 32 * 32 pixels. The sprite below is given a pointer to this
    // texture, so the texture is declared first and outlives it.
    Engine::Texture texture("t", 32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255));
    Engine::Sprite sprite("s", &texture, {0, 0, 32, 32}, {0.5f, 0.5f}, {8, 8, 8, 8});

    auto& panel = ui.ImageElement("panel", At({100, 100}, {800, 1200}));
    // The elements are picked to send different kinds of drawing through the measured frames: a
    // sliced image, a radially filled one, a group with its own alpha and text with markup.
    panel.GetComponent<Engine::Image>()->SetSprite(&sprite);
    panel.GetComponent<Engine::Image>()->SetType(Engine::ImageType::Sliced);
    panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.8f);
    auto& bar = *ui.ImageElement("bar", At({50, 50}, {600, 60}), &panel).GetComponent<Engine::Image>();
    bar.SetType(Engine::ImageType::Filled);
    bar.SetFillMethod(Engine::FillMethod::Radial360);
    auto& button = ui.ImageElement("button", At({100, 300}, {400, 150}), &panel);
    auto& counter = button.AddComponent<Counter>();
    auto& label = ui.Element("label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, &button).AddComponent<Engine::Text>();
    label.SetText("<b>Play</b> again, 12 times");
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetFontSize(36);
    Engine::EventSystem events;

    // Changes the fill, the panel position and the pointer in each frame with periods of 10, 3 and
    // 5. Layout and geometry thus have new input to work on, where an unchanged scene could hide
    // allocations.
    const auto frame = [&](int i) {
        bar.SetFillAmount(0.1f + 0.05f * static_cast<float>(i % 10));
        panel.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100.0f + static_cast<float>(i % 3), 100});
        ui.canvas->BuildDrawList();
        Engine::Font::FlushAll();
        const glm::vec2 p{300.0f + static_cast<float>(i % 5), 480};
        // The pointer goes to a distant point first, so the move that follows is a real change of
        // position even when the target repeats. Press and release then happen at one and the same
        // point.
        events.PointerMove(0, {10, 10});
        events.PointerMove(0, p);
        events.PointerDown(0, p);
        events.PointerUp(0, p);
        events.Update();
    };
    // Twelve warm-up frames cover all ten fill values as well as the shorter cycles, so buffers
    // can grow to their working size before counting starts.
    for (int i = 0; i < 12; ++i) frame(i);
    const int heard = counter.events;

    const long long before = TestSupport::AllocationCount();
    for (int i = 12; i < 24; ++i) frame(i);
    // The difference is taken before the expectations run, as the test framework may allocate on
    // its own.
    const long long allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0);
    // Guards against an empty success: the counter must have heard new events during the measured
    // frames, and the draw list must hold more than 80 vertices.
    EXPECT_GT(counter.events, heard);
    EXPECT_GT(ui.canvas->DrawList().vertices.size(), 20u * 4u);
}

} // namespace
