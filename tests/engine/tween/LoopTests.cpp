/*
 * Plays looped tweens and sequences in small steps of simulated time and compares the driven
 * value, the callback counts and the active state with what the loop type calls for. A
 * parameterised fixture runs one table of expected samples against a lone tween, a sequence and
 * blended moves, and single tests cover endless, empty and multi-step loops. The tweens write
 * straight into local variables of the test, and the tests move time on by calling Update,
 * directly or through Run. Those locals must therefore outlive the last Update that can still
 * reach them.
 */
#include "TweenTestSupport.h"

#include "engine/math/Euler.h"
#include "engine/tween/Tweens.h"

#include <array>
#include <ostream>
#include <string>

using namespace Engine;
using TweenTests::QuatCloseness;

namespace {

// A 0 -> 10 move of 1 s looped three times, sampled at 0.75 s into each loop and at the end.
struct LoopRow {
    const char* name;
    LoopType type;
    std::array<float, 3> atThreeQuarters;
    float atEnd;
    // Blended moves add their change to whatever the value holds, so a restart does not take the
    // earlier loops back: three loops give 3 * 10 = 30. With yoyo the middle loop subtracts,
    // giving 10 - 10 + 10 = 10.
    float blendedAtEnd; // a +10 blended move looped the same way
    int endCallbacks;   // a callback at the end of the loop: yoyo turns there once
};

// The test framework finds this by argument-dependent lookup, so it must stay in the same
// namespace as the row type. Without it a failing case prints the row as raw bytes.
void PrintTo(const LoopRow& row, std::ostream* os) { *os << row.name; }

// At 0.75 s a loop has covered 7.5. The second yoyo loop runs backwards, so it shows 10 - 7.5 =
// 2.5, while the incremental one starts 10 higher and shows 17.5.
const LoopRow kLoops[] = {
    {"Restart", LoopType::Restart, {7.5f, 7.5f, 7.5f}, 10.0f, 30.0f, 3},
    {"Yoyo", LoopType::Yoyo, {7.5f, 2.5f, 7.5f}, 10.0f, 10.0f, 2},
    {"Incremental", LoopType::Incremental, {7.5f, 17.5f, 27.5f}, 30.0f, 30.0f, 3},
};

// The parameter comes in through WithParamInterface because TweenTest already derives from the
// framework's Test class; TestWithParam would bring in a second Test base.
class ThreeLoops : public TweenTests::TweenTest, public ::testing::WithParamInterface<LoopRow> {
protected:
    // Takes the value by reference so that it sees what the tween writes during Run. The samples
    // fall at 0.75, 1.75, 2.75 and 3.75 s; the last is 0.75 s past the end of the third loop, so
    // it also shows that the value stays put after completion.
    void ExpectSamples(const float& x)
    {
        const LoopRow& row = GetParam();
        Run(0.75f);
        EXPECT_FLOAT_EQ(x, row.atThreeQuarters[0]);
        Run(1.0f);
        EXPECT_FLOAT_EQ(x, row.atThreeQuarters[1]);
        Run(1.0f);
        EXPECT_FLOAT_EQ(x, row.atThreeQuarters[2]);
        Run(1.0f);
        EXPECT_FLOAT_EQ(x, row.atEnd);
    }
};

TEST_P(ThreeLoops, StandaloneTween)
{
    float x = 0.0f;
    int completes = 0;
    Tween t = Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f).SetLoops(3, GetParam().type).OnComplete([&] { ++completes; });
    ExpectSamples(x);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_P(ThreeLoops, SequenceWithACallbackPerLoop)
{
    float x = 0.0f;
    int calls = 0, completes = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .AppendCallback([&] { ++calls; })
                       .SetLoops(3, GetParam().type)
                       .OnComplete([&] { ++completes; });
    ExpectSamples(x);
    // With yoyo the callback sits at the turning point between loops one and two, which counts
    // once, and is met again when loop three ends. The second loop ends at the other side, hence 2
    // calls and not 3.
    EXPECT_EQ(calls, GetParam().endCallbacks);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_P(ThreeLoops, BlendedMoveInASequence)
{
    float x = 0.0f;
    Tweens::CreateSequence().Append(Tweens::BlendBy(&x, 10.0f, 1.0f)).SetLoops(3, GetParam().type);
    Run(3.0f);
    EXPECT_FLOAT_EQ(x, GetParam().blendedAtEnd);
}

TEST_P(ThreeLoops, BlendedStandaloneTween)
{
    float x = 0.0f;
    Tweens::BlendBy(&x, 10.0f, 1.0f).SetLoops(3, GetParam().type);
    Run(3.0f);
    EXPECT_FLOAT_EQ(x, GetParam().blendedAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Types, ThreeLoops, ::testing::ValuesIn(kLoops),
                         [](const ::testing::TestParamInfo<LoopRow>& info) { return std::string(info.param.name); });

class Loops : public TweenTests::TweenTest {};

TEST_F(Loops, IncrementalSpinKeepsTurningWithoutJumping)
{
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    glm::quat previous = q;
    float largestStep = 0.0f;
    Tweens::CreateSequence()
        .Append(Tweens::RotateBy([&] { return q; }, [&](glm::quat v) { q = v; }, glm::vec3(0.0f, 360.0f, 0.0f), 3.0f))
        .SetLoops(-1, LoopType::Incremental);
    // 5 s at 360 degrees per 3 s make 600 degrees, so the check after the loop falls inside the
    // second turn, where a lost increment between loops would show.
    for (int i = 0; i < 64 * 5; ++i) { // 5 s: one full turn and two thirds
        Tweens::Update(TweenTests::kStep, TweenTests::kStep);
        // The dot product of two unit quaternions is the cosine of half the angle between them. A
        // frame turns 120 / 64 = 1.875 degrees, so the largest step should be near 1 - cos(0.94
        // degrees), just under the limit of 1 - cos(1 degree).
        largestStep = std::max(largestStep, 1.0f - QuatCloseness(q, previous));
        previous = q;
    }
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 600.0f, 0.0f})), 1.0f, 1e-4f);
    // 120 degrees per second is under 2 degrees a frame: no frame may jump back.
    EXPECT_LT(largestStep, 1.0f - std::cos(glm::radians(1.0f)));
}

TEST_F(Loops, BounceOfTwoRelativeMovesReturnsToRestEveryLoop)
{
    float y = 0.0f;
    const float height = 0.5f;
    // One loop lasts 0.25 + 0.25 + 0.5 = 1 s. Both moves are relative, so rest is reached again
    // only because the two offsets cancel; anything left over would add up from loop to loop.
    Tweens::CreateSequence()
        .Append(Tweens::BlendBy(&y, height, 0.25f).SetEase(Ease::InOutQuad))
        .Append(Tweens::BlendBy(&y, -height, 0.25f).SetEase(Ease::InOutQuad))
        .AppendInterval(0.5f)
        .SetLoops(-1);
    for (int loop = 0; loop < 4; ++loop) {
        Run(0.25f);
        EXPECT_NEAR(y, height, 1e-6f) << "loop " << loop;
        Run(0.75f);
        EXPECT_NEAR(y, 0.0f, 1e-6f) << "loop " << loop;
    }
}

TEST_F(Loops, RestartLoopOfAbsoluteStepsReturnsToTheSameValues)
{
    float x = 3.0f;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    // The first loop goes 3 to 5 to 1. The next one must start from the remembered 3, which gives
    // 4 at its first quarter second; reading the start again would begin at 1 and give 3.
    Tweens::CreateSequence().Append(Tweens::To(get, set, 5.0f, 0.5f)).Append(Tweens::To(get, set, 1.0f, 0.5f)).SetLoops(-1);
    for (int loop = 0; loop < 3; ++loop) {
        Run(0.25f);
        EXPECT_FLOAT_EQ(x, 4.0f) << "loop " << loop << " restarts from the first start value";
        Run(0.75f);
    }
}

TEST_F(Loops, RestartPutsLaterStepsBackToTheirStartToo)
{
    float x = 0.0f, y = 0.0f;
    Tweens::CreateSequence()
        .Append(Tweens::FromTo(&x, 0.0f, 1.0f, 0.5f))
        .Append(Tweens::FromTo(&y, 2.0f, 3.0f, 0.5f))
        .SetLoops(2);
    // 1.25 s is 0.25 s into the second loop: the first step is halfway, and the second step, which
    // had ended at 3, has been put back to 2.
    Run(1.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 2.0f) << "the second step is back at its start while the first one plays";
}

TEST_F(Loops, InfiniteLoopsOfAnEmptySequencePlayOnce)
{
    int calls = 0;
    // The sequence has a callback but no length, so time could never carry it past a loop end. The
    // endless count must therefore give way to a single pass that also ends the sequence.
    Sequence seq = Tweens::CreateSequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq.IsActive());
}

} // namespace

// Frames that land exactly on loop ends (1/64 s into 1/4 s loops) and frames that land anywhere near
// them (1/60 s): each frame is in the loop its elapsed time says, and each loop end fires once.
TEST_F(Loops, FramesOnAndNearLoopEndsAreInTheRightLoop)
{
    for (const float step : {TweenTests::kStep, 1.0f / 60.0f}) {
        // The endless sequence of the previous pass still refers to that pass's locals, which are
        // gone by now. It has to be killed before the next Update.
        Tweens::KillAll();
        float x = 0.0f;
        long long ends = 0;
        const double loop = 0.25;
        Tweens::CreateSequence()
            .Append(Tweens::FromTo(&x, 0.0f, 1.0f, static_cast<float>(loop)))
            .AppendCallback([&] { ++ends; })
            .SetLoops(-1);
        double elapsed = 0.0;
        for (int frame = 1; frame <= 64 * 30; ++frame) {
            Tweens::Update(step, step);
            elapsed += step;
            const double loops = std::floor(elapsed / loop);
            ASSERT_EQ(ends, static_cast<long long>(loops)) << "step " << step << ", frame " << frame;
            // On an exact loop end the value belongs to the new loop: after 16 frames of 1/64 s
            // the elapsed time is 0.25 s, one loop is counted and 0 is expected, not 1.
            ASSERT_NEAR(x, (elapsed - loops * loop) / loop, 1e-4) << "step " << step << ", frame " << frame;
        }
    }
}
