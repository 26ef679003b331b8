// The drawn body's squash after a landing: seen frame by frame, and never felt by the race.
#include "game/core/FrameworkEvents.h"
#include "game/racers/LandingSquash.h"
#include "tests/game/racers/RaceStage.h"

#include <algorithm>
#include <vector>

namespace RacersTest {
namespace {

using Vellox::Application::Entities::LandingSquash;

// One frame of a landing as drawn: the body's width and height against their rest sizes.
struct DrawnFrame {
    float width = 1.0f, height = 1.0f, ownScale = 1.0f;
};

struct LandingCase {
    const char* name;
    float distance; // head ahead of the root when the finger lets go, in world units
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class Landing : public RaceStage, public ::testing::WithParamInterface<LandingCase> {
protected:
    // Stretches to the case's length, retracts, and records every frame from the retraction on.
    std::vector<DrawnFrame> Land(int frames)
    {
        Press();
        game.Frames(1);
        Engine::Transform& head = player->head->GetTransform();
        glm::vec3 at = head.Position();
        at.z = RootZ() + GetParam().distance;
        head.SetPosition(at);
        player->speedFactor = 0.0f;
        player->ChangeState<Player::Retraction>();
        Vellox::Application::Entities::Control::isPointerDown = false;
        std::vector<DrawnFrame> drawn;
        for (int i = 0; i < frames; ++i) {
            game.Frames(1);
            const glm::vec3 s = player->head->GetTransform().LossyScale() / Character::defaultScale;
            const glm::vec3 t = player->tail->GetTransform().LossyScale() / Character::defaultScale;
            EXPECT_NEAR(s.x, t.x, 1e-5f) << "head and tail squash together, frame " << i;
            drawn.push_back({s.x, s.y, player->GetScaleX() / Character::defaultScale});
        }
        return drawn;
    }
};

TEST_P(Landing, TheDrawnBodySquashesForLongEnoughToSee)
{
    const std::vector<DrawnFrame> drawn = Land(150);
    ASSERT_TRUE(Is<Character::Idle>());
    const auto peak = std::max_element(drawn.begin(), drawn.end(),
                                       [](const DrawnFrame& a, const DrawnFrame& b) { return a.width < b.width; });
    EXPECT_NEAR(peak->width, LandingSquash::wide, 0.01f);
    // Squashed, not grown: lower while wider.
    EXPECT_LT(peak->height, 0.95f);
    const auto trough =
        std::min_element(peak, drawn.end(), [](const DrawnFrame& a, const DrawnFrame& b) { return a.width < b.width; });
    EXPECT_NEAR(trough->width, LandingSquash::narrow, 0.01f);
    EXPECT_GT(trough->height, 1.03f);
    // At 60 fps a squash of a frame or two is not seen: it holds at least half its width for a tenth of a second.
    const auto seen = std::count_if(drawn.begin(), drawn.end(), [](const DrawnFrame& f) { return f.width >= 1.05f; });
    EXPECT_GE(seen, 6);
    EXPECT_FLOAT_EQ(drawn.back().width, 1.0f);
    EXPECT_FLOAT_EQ(drawn.back().height, 1.0f);
}

TEST_P(Landing, TheRacersOwnScaleIsNotLengthened)
{
    // The racer's scale carries its collider: its squash keeps the landing's length, whatever is drawn.
    const std::vector<DrawnFrame> drawn = Land(150);
    long squashed = 0;
    for (std::size_t i = 1; i < drawn.size(); ++i) squashed += drawn[i].ownScale != drawn[i - 1].ownScale ? 1 : 0;
    const float time = GetParam().distance / Tuning().retractionSpeed;
    const float k = std::clamp((GetParam().distance - player->defaultBodyLength) /
                                   (Character::bodyLengthMax - player->defaultBodyLength),
                               0.0f, 1.0f);
    const float ownSquash = time * Character::Retraction::inertiaByRectractTimeFactor * k;
    EXPECT_LE(squashed, static_cast<long>(ownSquash * 60.0f) + 2);
}

TEST_P(Landing, ARacerTakenBackMidSquashIsDrawnAtRestAfterTheReset)
{
    // Resetting the head and tail nodes puts back their place, not their scale.
    Land(1);
    ASSERT_TRUE(game.RunUntil([this] { return player->landingSquash.IsActive(); }, 120));
    game.Frames(4);
    ASSERT_NE(player->head->GetTransform().LocalScale(), glm::vec3(1.0f)) << "caught mid-squash";
    Global().ChangeState<Machine::Menu>();
    Vellox::Events::RequestReset();
    game.Frames(3);
    player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->head->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(player->tail->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(player->head->GetTransform().LossyScale().x, Character::defaultScale);
}

INSTANTIATE_TEST_SUITE_P(Player, Landing,
                         ::testing::Values(LandingCase{"AfterAShortStretch", 3.0f}, LandingCase{"AfterAMiddleStretch", 6.0f},
                                           LandingCase{"AfterTheLongestStretch", Character::bodyLengthMax}),
                         [](const auto& info) { return std::string(info.param.name); });

// The squash's own curve, frame by frame at 60 fps.
TEST(LandingSquashCurve, GoesWideThenNarrowThenRestsAndStops)
{
    LandingSquash squash;
    EXPECT_FLOAT_EQ(squash.Width(), 1.0f);
    squash.Start(0.0f);
    float widest = 1.0f, narrowest = 1.0f;
    int frames = 0;
    bool narrowedBeforeWide = false;
    while (squash.Advance(1.0f / 60.0f)) {
        ++frames;
        const float w = squash.Width();
        if (w < 1.0f && widest < 1.05f) narrowedBeforeWide = true;
        widest = std::max(widest, w);
        narrowest = std::min(narrowest, w);
        const glm::vec3 shape = LandingSquash::Shape(w);
        EXPECT_NEAR(shape.x * shape.y, 1.0f, 1e-5f);
        ASSERT_LT(frames, 1000);
    }
    EXPECT_FALSE(narrowedBeforeWide);
    // Sampled at 60 fps, so the turning points are met within a frame's change.
    EXPECT_NEAR(widest, LandingSquash::wide, 0.005f);
    EXPECT_NEAR(narrowest, LandingSquash::narrow, 0.005f);
    // A zero-length landing still gets the shortest squash that reads: three steps of the minimum.
    EXPECT_NEAR(frames, static_cast<int>(3.0f * LandingSquash::minStepTime * 60.0f), 1);
    EXPECT_FLOAT_EQ(squash.Width(), 1.0f);
}

} // namespace
} // namespace RacersTest
