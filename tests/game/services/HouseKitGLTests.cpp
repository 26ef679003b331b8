// The house kit's pages drawn by the real renderer on the software GL.
#include "engine/resources/Instantiate.h"
#include "game/services/HouseBannerView.h"
#include "game/services/HouseInterstitialView.h"
#include "game/presentation/Text.h"
#include "game/services/ServicesRegistration.h"
#include "tests/support/OffscreenInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using TestSupport::ColourDistance;

TEST(HouseKitGLTest, TheInterstitialCoversTheScreenAndTheBannerSitsAtTheBottom)
{
    TestSupport::OffscreenInterface gl(270, 480);
    ASSERT_TRUE(gl.runtime.HasGraphics());
    Engine::Runtime& runtime = gl.runtime;
    Engine::Resources& store = *gl.store;
    Vellox::RegisterServicesTypes(Engine::TypeRegistry::Instance());
    Engine::RenderSystem& renderer = gl.InstallSystems();

    auto& banner = *Engine::Instantiate(*store.Load<Engine::Prefab>("Prefabs/Services/house.banner"), runtime.GetScene())
                        .GetComponent<Vellox::Desktop::HouseBannerView>();
    banner.Show("");
    runtime.Step(1.0f / 60.0f);
    const glm::vec4 strip{0x1B / 255.0f, 0x24 / 255.0f, 0x47 / 255.0f, 1.0f};
    EXPECT_LT(ColourDistance(renderer.PixelAt(3, 3), strip), 0.05f);
    EXPECT_GT(ColourDistance(renderer.PixelAt(3, 240), strip), 0.05f) << "the banner is only a strip";

    auto& page = *Engine::Instantiate(*store.Load<Engine::Prefab>("Prefabs/Services/house.interstitial"), runtime.GetScene())
                      .GetComponent<Vellox::Desktop::HouseInterstitialView>();
    int closed = 0;
    page.Open("Textures/GoldBody", "Stretch further!", 0.5f, false, [&] { ++closed; });
    runtime.Step(1.0f / 60.0f);
    EXPECT_LT(ColourDistance(renderer.PixelAt(3, 240), strip), 0.05f) << "the page covers the game";
    EXPECT_GT(ColourDistance(renderer.PixelAt(135, 290), strip), 0.05f) << "the picture is drawn in the middle";
    EXPECT_FALSE(page.IsCloseShown());
    for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(page.IsCloseShown());
    if (const char* out = std::getenv("ES_HOUSE_SCREENSHOT")) renderer.SaveScreenshot(out);
    page.Close();
    page.Close();
    EXPECT_EQ(closed, 1);
}

// The page advertises the game: its poster (drawn by the sprite tool) breathes, and the seconds before
// the close button are counted down where the button will appear.
TEST(HouseKitGLTest, TheInterstitialShowsThePosterAndCountsDownToItsCloseButton)
{
    TestSupport::OffscreenInterface gl(270, 480);
    ASSERT_TRUE(gl.runtime.HasGraphics());
    Engine::Runtime& runtime = gl.runtime;
    Engine::Resources& store = *gl.store;
    Vellox::RegisterServicesTypes(Engine::TypeRegistry::Instance());
    Engine::RenderSystem& renderer = gl.InstallSystems();
    auto& page = *Engine::Instantiate(*store.Load<Engine::Prefab>("Prefabs/Services/house.interstitial"), runtime.GetScene())
                      .GetComponent<Vellox::Desktop::HouseInterstitialView>();
    ASSERT_NE(page.poster, nullptr);
    ASSERT_NE(page.countdown, nullptr);
    page.Open("", "Stretch further!", 2.5f, false, [] {});
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(page.countdown->GetValue(), "3");
    EXPECT_TRUE(page.countdown->Object().ActiveInHierarchy());
    // The poster's sky, not the page's navy, above the middle.
    const glm::vec4 sky = renderer.PixelAt(135, 330);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_GT(sky.g, 0.6f);
    const float firstScale = page.poster->GetTransform().LocalScale().x;
    for (int i = 0; i < 60; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(page.countdown->GetValue(), "2");
    EXPECT_NE(page.poster->GetTransform().LocalScale().x, firstScale) << "the poster moves";
    EXPECT_FALSE(page.IsCloseShown());
    for (int i = 0; i < 100; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(page.IsCloseShown());
    EXPECT_FALSE(page.countdown->Object().ActiveInHierarchy()) << "the button takes the countdown's place";
    page.Close();
}

} // namespace
