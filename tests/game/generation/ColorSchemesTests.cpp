// Colour schemes: one per level, the next after a win, the same after a loss, stored across runs.
#include "tests/game/generation/GenerationFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/MaterialsManager.h"
#include "game/core/SceneManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/LevelsManager.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/SceneLight.h"
#include "game/generation/Scheme.h"

namespace GenerationTest {
namespace {

using Vellox::Application::Generation::Scheme;
using Vellox::Application::Managers::ColorSchemesManager;
using Vellox::Application::Managers::LevelsManager;

// The scheme list of the manager is replaced by three schemes whose road and fog colours differ
// only in shade, so a colour read back tells which scheme was applied. Resets are driven by the
// win flag of the levels manager and checked in the index, the stored value and the road material.
// Other tests apply a scheme directly and look at the camera, the fog and the light. The fixture
// owns the schemes, while the manager holds plain pointers to them.
class Schemes : public GameFixture {
protected:
    void SetUp() override
    {
        // The boot comes first, so the assignments below replace whatever it left in the manager.
        GameFixture::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            auto scheme = std::make_unique<Scheme>();
            scheme->SetPath(std::string("ColorSchemes/") + name);
            // The size is read before the scheme is added, so A gets 0.1, B 0.2 and C 0.3.
            const float shade = 0.1f * static_cast<float>(own.size() + 1);
            scheme->roadColor = {shade, 0.0f, 0.0f, 1.0f};
            scheme->fogColor = {0.0f, shade, 0.0f, 1.0f};
            // Each scheme lives on the heap, so its address stays valid when the vector grows and
            // the pointers handed out below keep pointing at it.
            own.push_back(std::move(scheme));
        }
        ColorSchemesManager::schemes = {own[0].get(), own[1].get(), own[2].get()};
        ColorSchemesManager::defaultScheme = own[0].get();
        ColorSchemesManager::currentSchemeIndex = 0;
    }
    static float RoadRed() { return Vellox::Managers::MaterialsManager::GetMaterialByName("Road").GetColor("_BaseColor").r; }
    // The fallback of -1 tells a missing entry apart from a stored index 0.
    static int Stored() { return Vellox::Managers::StorageManager::GetInt(ColorSchemesManager::currentSchemeIndexKey, -1); }

    std::vector<std::unique_ptr<Scheme>> own;
};

TEST_F(Schemes, WinsAdvanceAndWrapALossKeepsTheColours)
{
    // Without a win the first reset keeps index 0 instead of moving on to B.
    LevelsManager::isPreviousLevelSucceed = false;
    ColorSchemesManager::OnReset();
    EXPECT_EQ(ColorSchemesManager::currentScheme, own[0].get()) << "the first level is played in A";
    EXPECT_FLOAT_EQ(RoadRed(), 0.1f);

    // The steps run in sequence, each from the index the last one left: three wins go 1, 2 and
    // back to 0, a loss stays at 0, a win moves to 1 and a loss stays there.
    const struct {
        bool won;
        int index;
        float road;
    } steps[] = {{true, 1, 0.2f}, {true, 2, 0.3f}, {true, 0, 0.1f}, {false, 0, 0.1f}, {true, 1, 0.2f}, {false, 1, 0.2f}};
    for (const auto& step : steps) {
        // The flag has to be set before the reset, which decides from it whether to advance.
        LevelsManager::isPreviousLevelSucceed = step.won;
        ColorSchemesManager::OnReset();
        EXPECT_EQ(ColorSchemesManager::currentSchemeIndex, step.index);
        EXPECT_EQ(Stored(), step.index);
        EXPECT_FLOAT_EQ(RoadRed(), step.road);
    }
    // The last step was a loss played in B, so the scheme before it is B as well; a value updated
    // only when the scheme changes would still be A.
    EXPECT_EQ(ColorSchemesManager::previousScheme, own[1].get());
}

TEST_F(Schemes, TheFogColourIsTheCamerasBackground)
{
    ColorSchemesManager::SetScheme(own[2].get());
    auto* camera =
        Vellox::Pools::ObjectOf(*Vellox::Managers::ScenesManager::GetCamera()).GetComponentInChildren<Engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->BackgroundColor(), own[2]->fogColor);
    EXPECT_EQ(Engine::RenderSettings::FogColor(), own[2]->fogColor);
}

struct ShadowCase {
    const char* name;
    float strength;
    Engine::LightShadows shadows;
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }
class Shadows : public Schemes, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(Shadows, StrengthSwitchesHardShadows)
{
    // The strength is changed before the scheme is applied, since applying it is what carries the
    // value to the light.
    own[1]->shadowStrength = GetParam().strength;
    ColorSchemesManager::SetScheme(own[1].get());
    auto* light =
        dynamic_cast<Vellox::Application::Entities::SceneLight*>(Vellox::Application::Managers::SceneManager::light());
    // The cast gives null when the scene's light is of another class, so both pointers are checked
    // before the light is read.
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->GetLight(), nullptr);
    EXPECT_EQ(light->GetLight()->Shadows(), GetParam().shadows);
    EXPECT_FLOAT_EQ(light->GetLight()->ShadowStrength(), GetParam().strength);
}

INSTANTIATE_TEST_SUITE_P(Strengths, Shadows,
                         ::testing::Values(ShadowCase{"Off", 0.0f, Engine::LightShadows::None},
                                           ShadowCase{"Hard", 0.4f, Engine::LightShadows::Hard}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace GenerationTest
