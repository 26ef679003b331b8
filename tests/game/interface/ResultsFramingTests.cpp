// The pages over the finish: the place number stands clear below the podium, whose skin is seen over
// it, on the win and on the loss alike; the new-skin page's banner stands below the skin it offers.
#include "tests/support/GameHarness.h"
#include "tests/support/Playthrough.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMeshWriter.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraManager.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/Complete.h"
#include "game/interface/Lose.h"
#include "game/interface/NewSkin.h"
#include "game/racers/InputManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "game/racers/Podium.h"
#include "game/racers/PreviewCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::LevelsManager;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::SettingsManager;
using Vellox::Application::Managers::StatesManager;

constexpr float kCanvasHeight = 1920.0f;

struct ResultCase {
    const char* name;
    bool win;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class FinishFraming : public ::testing::Test {
protected:
    void RaceToTheFinish(bool win)
    {
        ASSERT_TRUE(game.Boot());
        if (!win) SettingsManager::application().placeToWinMin = 0;
        auto& global = StatesManager::globalStateMachine();
        global.ChangeState<GameStateMachine::Countdown>();
        global.ChangeState<GameStateMachine::Game>();
        // Raced to the line, so the road up to the podium is laid as in play.
        Vellox::Application::Managers::InputManager::SetAutoplay(true);
        ASSERT_TRUE(game.RunUntil([&] { return global.IsState<GameStateMachine::Finish>(); }, 60 * 240));
        Vellox::Application::Managers::InputManager::SetAutoplay(false);
        // The page comes after the finish pause, and the camera has settled in its view by then.
        game.Frames(60 * 6);
    }

    Vellox::Application::Entities::Podium* FindPodium()
    {
        Vellox::Application::Entities::Podium* podium = nullptr;
        game.runtime().GetScene().ForEachLive([&](Engine::Component& c) {
            if (auto* p = dynamic_cast<Vellox::Application::Entities::Podium*>(&c)) podium = p;
        });
        EXPECT_NE(podium, nullptr) << "the podium stands at the finish";
        return podium;
    }

    // A world point's height on the canvas through the main camera, in canvas units from the bottom.
    static float CanvasY(const glm::vec3& world)
    {
        auto* rig = dynamic_cast<Vellox::Application::Entities::CameraMain*>(Vellox::Managers::CameraManager::camera());
        EXPECT_NE(rig, nullptr);
        if (!rig) return 0.0f;
        const Engine::Camera* view = rig->GetCamera();
        const glm::vec4 c = view->ProjectionMatrix(1080.0f / kCanvasHeight) * view->ViewMatrix() * glm::vec4(world, 1.0f);
        EXPECT_GT(c.w, 0.0f) << "the point is in front of the camera";
        return (c.y / c.w * 0.5f + 0.5f) * kCanvasHeight;
    }

    // The lowest point of the podium on the canvas, in canvas units from the bottom.
    float PodiumBottom()
    {
        const Vellox::Application::Entities::Podium* podium = FindPodium();
        if (!podium) return 0.0f;
        auto* filter = podium->Object().GetComponent<Engine::MeshFilter>();
        EXPECT_TRUE(filter && filter->SharedMesh());
        if (!filter || !filter->SharedMesh()) return 0.0f;
        const glm::mat4& world = podium->GetTransform().LocalToWorld();
        const glm::vec3 lo = filter->SharedMesh()->BoundsMin(), hi = filter->SharedMesh()->BoundsMax();
        float bottom = kCanvasHeight;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            bottom = std::min(bottom, CanvasY(glm::vec3(world * glm::vec4(corner, 1.0f))));
        }
        return bottom;
    }

    // The top of the place number's drawn glyphs on the canvas, in canvas units from the bottom.
    static float NumberTop(Engine::SceneObject& page)
    {
        Engine::SceneObject* number = page.FindDescendant("Number");
        EXPECT_NE(number, nullptr);
        if (!number) return kCanvasHeight;
        auto* text = number->GetComponent<Engine::Text>();
        auto* rect = number->GetComponent<Engine::RectTransform>();
        EXPECT_FALSE(text->GetText().empty()) << "the place is written";
        Engine::UiDrawList glyphs;
        Engine::UiMeshWriter writer(glyphs, rect->LocalToCanvas(), 1.0f, 1.0f);
        text->Populate(writer, rect->Rect());
        float top = -kCanvasHeight;
        for (const Engine::UiVertex& v : glyphs.vertices) top = std::max(top, v.position.y);
        EXPECT_FALSE(glyphs.vertices.empty()) << "the number has glyphs";
        return top;
    }

    TestSupport::GameHarness game;
};

class ResultsFraming : public FinishFraming, public ::testing::WithParamInterface<ResultCase> {
protected:
    void SetUp() override { RaceToTheFinish(GetParam().win); }
};

TEST_P(ResultsFraming, ThePlaceNumberStandsBelowThePodium)
{
    ASSERT_TRUE(StatesManager::globalStateMachine().IsState<GameStateMachine::Finish>());
    ASSERT_EQ(LevelsManager::IsCurrentLevelSucceed(), GetParam().win);
    Engine::SceneObject& page = GetParam().win
                                    ? TestSupport::Playthrough::Find<Vellox::Application::Screens::Complete>().Object()
                                    : TestSupport::Playthrough::Find<Vellox::Application::Screens::Lose>().Object();
    ASSERT_TRUE(page.ActiveInHierarchy()) << "the results page is up";
    const float podium = PodiumBottom();
    const float number = NumberTop(page);
    EXPECT_LT(number, podium) << "the number's top reaches into the podium's base";
    EXPECT_GT(number, kCanvasHeight * 0.3f) << "the number stays above the lower third (the bar and the button)";
}

INSTANTIATE_TEST_SUITE_P(Table, ResultsFraming, ::testing::Values(ResultCase{"Won", true}, ResultCase{"Lost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close view of the skin on offer fills the upper half: the banner stands below the skin's feet
// (over the podium's top) and above the claim button.
TEST_F(FinishFraming, TheNewSkinBannerStandsBelowTheSkinOnOffer)
{
    RaceToTheFinish(true);
    if (HasFatalFailure()) return;
    StatesManager::uiStateMachine().ChangeScreen("NewSkin");
    game.Frames(60 * 3); // the camera's move to the close view
    auto& page = TestSupport::Playthrough::Find<Vellox::Application::Screens::NewSkin>().Object();
    ASSERT_TRUE(page.ActiveInHierarchy()) << "the new-skin page is up";
    const Vellox::Application::Entities::Podium* podium = FindPodium();
    ASSERT_TRUE(podium && podium->character);
    const float feet = CanvasY(podium->character->GetTransform().Position());
    auto edges = [&](const char* name) {
        Engine::SceneObject* found = page.FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        if (!found) return glm::vec2(0.0f);
        auto* rect = found->GetComponent<Engine::RectTransform>();
        const Engine::UiRect r = rect->Rect();
        const glm::mat4 toCanvas = rect->LocalToCanvas();
        const float bottom = (toCanvas * glm::vec4(r.x, r.y, 0, 1)).y,
                    top = (toCanvas * glm::vec4(r.x, r.y + r.height, 0, 1)).y;
        return glm::vec2(std::min(bottom, top), std::max(bottom, top));
    };
    const glm::vec2 banner = edges("Banner");
    EXPECT_LT(banner.y, feet) << "the banner's top reaches into the skin";
    EXPECT_GT(feet, kCanvasHeight * 0.4f) << "the skin stands in the upper part of the view";
    const glm::vec2 claim = edges("ClaimButton");
    EXPECT_GT(banner.x, claim.y) << "the banner reaches down into the claim button";
}

} // namespace
