// Every label stays readable on every colour scheme: the whole game drawn by the software GL, each page
// shown on each scheme, and each label's glyphs measured against what is drawn behind them (the frame
// drawn again without that label, its shadow and the rest kept).
#include "tests/support/GameHarness.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Scheme.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::ColorSchemesManager;
using Vellox::Application::Managers::LevelsManager;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::StatesManager;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

void CollectTexts(Engine::SceneObject& object, std::vector<Engine::Text*>& out)
{
    if (!object.ActiveInHierarchy()) return;
    if (auto* text = object.GetComponent<Engine::Text>(); text && text->IsActiveAndEnabled()) out.push_back(text);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTexts(object.Child(i), out);
}

// A label's shadow is a sibling text named after it; it is part of what the label stands on.
bool IsShadow(const Engine::Text& text) { return text.Object().Name().find("Shadow") != std::string::npos; }

class LabelContrast : public ::testing::Test {
protected:
    static TestSupport::GameHarnessOptions Options()
    {
        TestSupport::GameHarnessOptions options;
        options.width = 270;
        options.height = 480;
        options.graphics = true;
        return options;
    }
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        renderer = Engine::RenderSystem::Current();
        ASSERT_NE(renderer, nullptr);
    }
    bool Read(std::vector<std::uint8_t>& rgba)
    {
        int w = 0, h = 0;
        return renderer->ReadLastFrame(rgba, w, h) && w == 270 && h == 480;
    }

    // Measures every label of the page on the screen now.
    void MeasurePage(const std::string& where)
    {
        std::vector<Engine::Text*> texts;
        for (Engine::Canvas* canvas : Engine::Canvas::Roots()) CollectTexts(canvas->Object(), texts);
        std::vector<std::uint8_t> with, without;
        // The racers stand still between the two pictures of a label.
        Engine::Time::SetTimeScale(0.0f);
        for (Engine::Text* text : texts) {
            if (IsShadow(*text) || text->GetText().empty() || text->Color().a < 0.5f) continue;
            game.runtime().Step(0.0f);
            ASSERT_TRUE(Read(with));
            text->SetEnabled(false);
            game.runtime().Step(0.0f);
            ASSERT_TRUE(Read(without));
            text->SetEnabled(true);
            // Only pixels near the label count: its rectangle grown by the glyphs' reach (labels overflow it).
            const Engine::Canvas* canvas = text->Object().GetComponentInParent<Engine::Canvas>();
            auto* rect = text->Object().GetComponent<Engine::RectTransform>();
            if (!canvas || !rect) continue;
            glm::vec2 corners[4];
            rect->GetCanvasCorners(corners);
            const glm::vec2 reach(0.5f * text->PreferredWidth() + text->FontSize(), 1.5f * text->FontSize());
            const glm::vec2 lo = canvas->CanvasToScreen(glm::min(corners[0], corners[2]) - reach);
            const glm::vec2 hi = canvas->CanvasToScreen(glm::max(corners[0], corners[2]) + reach);
            const glm::vec3 inkColour(text->Color());
            const float ink = Luminance(inkColour);
            std::vector<float> contrasts;
            for (std::size_t i = 0; i < with.size(); i += 4) {
                const std::size_t pixel = i / 4;
                const float x = static_cast<float>(pixel % 270) + 0.5f, y = 480.0f - static_cast<float>(pixel / 270) - 0.5f;
                if (x < lo.x || x > hi.x || y < lo.y || y > hi.y) continue;
                // A glyph pixel: drawn in the label's colour, and something else once the label is gone
                // (so the racers' idle moves between the two frames count for nothing).
                int change = 0, fromInk = 0;
                for (int k = 0; k < 3; ++k) {
                    change = std::max(change, std::abs(int(with[i + k]) - int(without[i + k])));
                    fromInk = std::max(fromInk, std::abs(int(with[i + k]) - int(std::lround(inkColour[k] * 255.0f))));
                }
                if (change < 24 || fromInk > 40) continue;
                const glm::vec3 behind(without[i] / 255.0f, without[i + 1] / 255.0f, without[i + 2] / 255.0f);
                contrasts.push_back(Contrast(ink, Luminance(behind)));
            }
            if (contrasts.size() < 12) continue; // not on the screen
            // Nine glyph pixels in ten stand on a background that far from the ink.
            std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 10, contrasts.end());
            const float worst = contrasts[contrasts.size() / 10];
            ++measured;
            EXPECT_GE(worst, minContrast) << where << ": \"" << text->GetText() << "\" (" << text->Object().Name()
                                          << ") has contrast " << worst;
        }
        game.runtime().Step(0.0f);
    }

    // Large bold labels: white on the interface's green buttons measures 2.4.
    static constexpr float minContrast = 2.3f;
    TestSupport::GameHarness game{Options()};
    Engine::RenderSystem* renderer = nullptr;
    int measured = 0;
};

TEST_F(LabelContrast, EveryLabelOnEveryPageStandsOutOnEveryScheme)
{
    auto& ui = StatesManager::uiStateMachine();
    auto& global = StatesManager::globalStateMachine();
    ASSERT_GT(ColorSchemesManager::schemes.size(), 1u);
    for (auto* scheme : ColorSchemesManager::schemes) {
        ColorSchemesManager::SetScheme(scheme);
        const std::string name = scheme->Name();
        game.Frames(30);
        MeasurePage(name + ", menu");
        ui.ChangeScreen("DressRoom");
        game.Frames(50);
        MeasurePage(name + ", dress room");
        ui.BackToPreviousScreen();
        ui.ShowPopup("SettingsPopup");
        game.Frames(40);
        MeasurePage(name + ", settings");
        ui.ClosePopup();
        global.ChangeState<GameStateMachine::Countdown>();
        game.Frames(90);
        MeasurePage(name + ", countdown");
        global.ChangeState<GameStateMachine::Game>();
        auto& head = PlayerManager::GetPlayer()->head->GetTransform();
        head.SetPosition(head.Position() + glm::vec3(0.0f, 0.0f, LevelsManager::GetLevelLength() + 1.0f));
        ASSERT_TRUE(
            game.RunUntil([&] { return ui.CurrentScreenName() == "Complete" || ui.CurrentScreenName() == "Lose"; }, 600));
        game.Frames(120);
        MeasurePage(name + ", " + std::string(ui.CurrentScreenName()));
        ui.ChangeScreen("NewSkin");
        game.Frames(200);
        MeasurePage(name + ", new skin");
        global.ChangeState<GameStateMachine::Menu>();
        ui.ChangeScreen("Menu");
        game.Frames(10);
    }
    EXPECT_GT(measured, 20);
}

} // namespace
