/*
 * Checks the crown a racer wears: hidden at first, popping up to its scale and spinning when
 * shown, and gone again when hidden. Each test starts from the fixture's player, drives its crown
 * through Show and Hide, lets time pass with Seconds and then reads the mesh's scale, active flag
 * and rotation. The spin is measured as the turn between two yaw readings, so the angle it starts
 * from does not matter.
 */
#include "RacerDecorFixture.h"

#include "engine/scene/SceneObject.h"
#include "game/racers/Crown.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Vellox::Application::Entities::Crown;

// The mesh's turn about y in degrees, in [0, 360).
float Yaw(const Crown& crown)
{
    // For a turn purely about y the quaternion holds the sine and cosine of half the angle, hence
    // the doubled arctangent. The result can be negative and fmod keeps the sign, so -60 is
    // returned as 300.
    const glm::quat q = crown.mesh->GetTransform().LocalRotation();
    float degrees = glm::degrees(2.0f * std::atan2(q.y, q.w));
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}
// Forward turn across the wrap: from 350 to 25 gives 25 - 350 + 720 = 395, which leaves 35. The
// 720 keeps the sum positive for any two yaws.
float Turned(float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); }

// Counts running sequences instead of taking the list's size, so an inactive entry left in the
// list does not matter.
int ActiveSequences(Crown& crown)
{
    const auto& all = crown.mesh->GetTweens();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const Engine::Sequence& s) { return s.IsActive(); }));
}

class CrownShow : public RacerDecorFixture {
protected:
    void SetUp() override
    {
        // Has to run first, since the player whose crown is taken here comes from the base
        // fixture.
        RacerDecorFixture::SetUp();
        crown = player->crown;
        ASSERT_NE(crown, nullptr);
        ASSERT_NE(crown->mesh, nullptr);
    }
    Crown* crown = nullptr;
};

TEST_F(CrownShow, ANewRacerWearsNoCrown)
{
    EXPECT_FALSE(crown->mesh->Object().ActiveSelf());
    EXPECT_EQ(crown->mesh->GetScale(), glm::vec3(0.0f));
    // The full size is kept apart from the zeroed mesh scale, so Show has a size to grow to.
    EXPECT_GT(crown->defaultScale.x, 0.0f);
}

TEST_F(CrownShow, PopsToItsScaleThenSpinsSeventyDegreesPerStepForever)
{
    crown->Show();
    EXPECT_TRUE(crown->mesh->Object().ActiveSelf());
    EXPECT_EQ(ActiveSequences(*crown), 3);
    // Close to the top of the pop, where the crown overshoots its final size by a tenth.
    Seconds(0.14f);
    EXPECT_NEAR(crown->mesh->GetScale().x, crown->defaultScale.x * 1.1f, 0.02f);
    Seconds(1.0f);
    EXPECT_NEAR(crown->mesh->GetScale().x, crown->defaultScale.x, 1e-4f);
    const float before = Yaw(*crown);
    Seconds(0.3f);
    EXPECT_NEAR(Turned(before, Yaw(*crown)), 35.0f, 1.5f);
    // The second reading comes more than four seconds after Show, so a spin that ended after a few
    // steps would fail here.
    Seconds(3.0f);
    const float later = Yaw(*crown);
    Seconds(0.3f);
    EXPECT_NEAR(Turned(later, Yaw(*crown)), 35.0f, 1.5f) << "still spinning";
}

// Showing again restarts the pop from the current scale and leaves a single spin running.
TEST_F(CrownShow, ShowingTwiceKeepsOneSpin)
{
    crown->Show();
    Seconds(0.3f);
    crown->Show();
    EXPECT_EQ(ActiveSequences(*crown), 3);
    // One spin turns 35 degrees in 0.3 s; a second one left running on top would add to that.
    Seconds(1.0f);
    EXPECT_NEAR(crown->mesh->GetScale().x, crown->defaultScale.x, 1e-4f);
    const float before = Yaw(*crown);
    Seconds(0.3f);
    EXPECT_NEAR(Turned(before, Yaw(*crown)), 35.0f, 1.5f) << "one loop, not two";
}

TEST_F(CrownShow, HidingStopsEverythingAndTakesItOff)
{
    crown->Show();
    Seconds(0.5f);
    crown->Hide();
    EXPECT_FALSE(crown->mesh->Object().ActiveSelf());
    EXPECT_EQ(crown->mesh->GetScale(), glm::vec3(0.0f));
    EXPECT_EQ(ActiveSequences(*crown), 0);
}

} // namespace
