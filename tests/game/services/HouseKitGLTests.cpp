// The house kit's pages drawn by the real renderer on the software GL.
#include "engine/resources/Instantiate.h"
#include "game/services/HouseBannerView.h"
#include "game/services/HouseInterstitialView.h"
#include "game/services/HouseSquareView.h"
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
    EXPECT_LT(ColourDistance(renderer->PixelAt(200, 3), strip), 0.05f);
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

// The banner and the square advertise the game in its own look, as the pages do: racers drawn by the
// sprite tool, the game's green PLAY, an AD mark; not a flat swatch with a line of plain text.
TEST_F(HouseKitGLTest, TheBannerAndTheSquareShowTheGamesPictureAndItsPlayButton)
{
    const auto green = [](const glm::vec4& c) { return c.g > 0.55f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; };
    const auto blue = [](const glm::vec4& c) { return c.b > 0.8f && c.g > 0.55f && c.r < 0.6f; };
    const auto yellow = [](const glm::vec4& c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.4f; };

    auto& banner = Page<Vellox::Desktop::HouseBannerView>("Prefabs/Services/house.banner");
    banner.Show("New skins every week");
    Step();
    // 120 of 1080 units tall: 30 pixels here. The crowned blue racer at the left, PLAY at the right.
    EXPECT_PRED1(blue, renderer->PixelAt(17, 7)) << "a racer on the strip";
    EXPECT_PRED1(green, renderer->PixelAt(217, 16)) << "the PLAY button";
    EXPECT_PRED1(yellow, renderer->PixelAt(64, 22)) << "the AD mark";

    auto& square = Page<Vellox::Desktop::HouseSquareView>("Prefabs/Services/house.square");
    square.Place(&banner);
    square.Show(40.0f, 0.0f);
    Step();
    // 150 units scaled 1.8 from x = 40: pixels 10 to 77, centred on the middle of the height.
    const glm::vec4 sky = renderer->PixelAt(45, 250);
    EXPECT_GT(sky.b, 0.8f) << "the tile's sky";
    EXPECT_GT(sky.g, 0.7f);
    EXPECT_PRED1(green, renderer->PixelAt(25, 208)) << "the PLAY ribbon";
    EXPECT_PRED1(yellow, renderer->PixelAt(15, 265)) << "the AD mark";
    if (const char* out = std::getenv("ES_HOUSE_SCREENSHOT")) renderer->SaveScreenshot(out);
    square.Hide();
    Step();
    EXPECT_FALSE(square.IsShown());
}

} // namespace
