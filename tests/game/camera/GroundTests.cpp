// The land under the road: carried by the camera rig below the road's surface and tinted by the
// colour scheme in use, so no scheme leaves the road floating in the sky.
#include "tests/support/GameHarness.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraManager.h"
#include "game/generation/GroundTint.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Scheme.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

namespace {

using Vellox::Application::Entities::GroundTint;
using Vellox::Application::Managers::ColorSchemesManager;

TEST(GroundColour, LeansFromTheSchemesGroundLightTowardsItsFog)
{
    Vellox::Application::Generation::Scheme scheme;
    scheme.groundColor = {0.2f, 0.4f, 0.0f, 1.0f};
    scheme.fogColor = {1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec4 c = GroundTint::ColorFor(scheme, 0.25f);
    EXPECT_NEAR(c.r, 0.4f, 1e-5f);
    EXPECT_NEAR(c.g, 0.55f, 1e-5f);
    EXPECT_NEAR(c.b, 0.25f, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(Ground, LiesUnderTheRoadAheadOfThePlayerInTheColoursOfEveryScheme)
{
    TestSupport::GameHarness game;
    ASSERT_TRUE(game.Boot());
    auto* rig = Vellox::Managers::CameraManager::camera();
    ASSERT_NE(rig, nullptr);
    // The land is looked up by name among the rig's children, so renaming it or moving it out of
    // the rig fails here, before any pointer is used.
    Engine::SceneObject* ground = rig->Object().FindChild("Ground");
    ASSERT_NE(ground, nullptr);
    auto* renderer = ground->GetComponent<Engine::MeshRenderer>();
    auto* tint = ground->GetComponent<GroundTint>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(tint, nullptr);
    ASSERT_TRUE(renderer->IsActiveAndEnabled());
    const glm::vec3 at = ground->GetTransform().Position();
    EXPECT_LT(at.y, 0.0f) << "below the road's surface";
    EXPECT_GT(at.z, Vellox::Application::Managers::PlayerManager::GetPlayer()->head->GetTransform().Position().z)
        << "reaching ahead, towards the horizon";
    // An empty list would let the loop pass without checking anything, and a single scheme would
    // never show the tint changing.
    ASSERT_GT(ColorSchemesManager::schemes.size(), 1u);
    for (auto* scheme : ColorSchemesManager::schemes) {
        SCOPED_TRACE(scheme->Name());
        ColorSchemesManager::SetScheme(scheme);
        // A frame runs between the change of scheme and the reading of the block, so the colour
        // compared is the one in force after an update.
        game.Frames(1);
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        // The fallback of -1 lies outside the colour range, so a property that was never set
        // cannot pass for a drawn colour.
        const glm::vec4 drawn = block.GetVector("_BaseColor", glm::vec4(-1.0f));
        const glm::vec4 wanted = GroundTint::ColorFor(*scheme, tint->fogShare);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(drawn[i], wanted[i], 1e-5f) << "channel " << i;
        // The land is told apart from the sky it meets.
        EXPECT_GT(glm::length(glm::vec3(drawn) - glm::vec3(scheme->fogColor)), 0.05f);
    }
}

} // namespace
