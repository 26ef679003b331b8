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

// The kit's pages on a 270x480 software-GL surface, the game's systems installed.
class HouseKitGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.runtime.HasGraphics());
        Vellox::RegisterServicesTypes(Engine::TypeRegistry::Instance());
        renderer = &gl.InstallSystems();
    }
    template <class View> View& Page(const char* prefab)
    {
        return *Engine::Instantiate(*gl.store->Load<Engine::Prefab>(prefab), gl.runtime.GetScene()).GetComponent<View>();
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) gl.runtime.Step(1.0f / 60.0f);
    }

    TestSupport::OffscreenInterface gl{270, 480};
    Engine::RenderSystem* renderer = nullptr;
};

TEST_F(HouseKitGLTest, TheInterstitialCoversTheScreenAndTheBannerSitsAtTheBottom)
{

    auto& banner = Page<Vellox::Desktop::HouseBannerView>("Prefabs/Services/house.banner");
    banner.Show("");
    Step();
    const glm::vec4 strip{0x1B / 255.0f, 0x24 / 255.0f, 0x47 / 255.0f, 1.0f};
    EXPECT_LT(ColourDistance(renderer->PixelAt(3, 3), strip), 0.05f);
    EXPECT_GT(ColourDistance(renderer->PixelAt(3, 240), strip), 0.05f) << "the banner is only a strip";

    auto& page = Page<Vellox::Desktop::HouseInterstitialView>("Prefabs/Services/house.interstitial");
    int closed = 0;
    page.Open("Textures/GoldBody", "Stretch further!", 0.5f, false, [&] { ++closed; });
    Step();
    EXPECT_LT(ColourDistance(renderer->PixelAt(3, 240), strip), 0.05f) << "the page covers the game";
    EXPECT_GT(ColourDistance(renderer->PixelAt(135, 290), strip), 0.05f) << "the picture is drawn in the middle";
    EXPECT_FALSE(page.IsCloseShown());
    Step(40);
    EXPECT_TRUE(page.IsCloseShown());
    if (const char* out = std::getenv("ES_HOUSE_SCREENSHOT")) renderer->SaveScreenshot(out);
    page.Close();
    page.Close();
    EXPECT_EQ(closed, 1);
}

// The page advertises the game: its poster (drawn by the sprite tool) breathes, and the seconds before
// the close button are counted down where the button will appear.
TEST_F(HouseKitGLTest, TheInterstitialShowsThePosterAndCountsDownToItsCloseButton)
{
    auto& page = Page<Vellox::Desktop::HouseInterstitialView>("Prefabs/Services/house.interstitial");
    ASSERT_NE(page.poster, nullptr);
    ASSERT_NE(page.countdown, nullptr);
    page.Open("", "Stretch further!", 2.5f, false, [] {});
    Step();
    EXPECT_EQ(page.countdown->GetValue(), "3");
    EXPECT_TRUE(page.countdown->Object().ActiveInHierarchy());
    // The poster's sky, not the page's navy, above the middle.
    const glm::vec4 sky = renderer->PixelAt(135, 330);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_GT(sky.g, 0.6f);
    const float firstScale = page.poster->GetTransform().LocalScale().x;
    Step(60);
    EXPECT_EQ(page.countdown->GetValue(), "2");
    EXPECT_NE(page.poster->GetTransform().LocalScale().x, firstScale) << "the poster moves";
    EXPECT_FALSE(page.IsCloseShown());
    Step(100);
    EXPECT_TRUE(page.IsCloseShown());
    EXPECT_FALSE(page.countdown->Object().ActiveInHierarchy()) << "the button takes the countdown's place";
    page.Close();
}

} // namespace
