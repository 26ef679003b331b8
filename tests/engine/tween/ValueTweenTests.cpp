/*
 * Drives single values with tweens and checks where they stand partway and at the end, for floats,
 * vectors and quaternions. A tween gets its values through a pointer or through a getter and
 * setter pair that capture a local variable, and Update carries them forward. Several tests change
 * the variable after creating the tween, to pin down that the start is read when the tween begins
 * and not when it is made. The rotation tests compare turns and not components, as q and -q are
 * the same rotation; the rest cover easing, callbacks and zero length.
 */
#include "TweenTestSupport.h"

#include "engine/math/Euler.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"

#include <vector>

using namespace Engine;
using TweenTests::kStep;
using TweenTests::QuatCloseness;

namespace {

// The base class depends on the type parameter, so typed tests must reach its members through
// this->, as in this->Run.
template <class T> class TypedValueTween : public TweenTests::TweenTest {
};

// Lets one test body serve all the listed types: narrower types drop the trailing arguments. The
// choice must be made at compile time, since a four-value return would not compile for a float.
// Types not named here fall into the last branch.
template <class T> T Make(float a, float b, float c, float d)
{
    if constexpr (std::is_same_v<T, float>)
        return a;
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return {a, b};
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return {a, b, c};
    else
        return {a, b, c, d};
}

using VectorTypes = ::testing::Types<float, glm::vec2, glm::vec3, glm::vec4>;
TYPED_TEST_SUITE(TypedValueTween, VectorTypes);

TYPED_TEST(TypedValueTween, ToReadsTheStartWhenItStartsAndReachesTheEnd)
{
    using T = TypeParam;
    T value = Make<T>(1, 2, 3, 4);
    const T end = Make<T>(3, 6, 9, 12);
    int sets = 0;
    Tweens::To([&] { return value; }, [&](T v) { value = v, ++sets; }, end, 1.0f);
    value = Make<T>(-1, -2, -3, -4); // changed before the tween starts: this is its start
    this->Run(0.5f);
    // Exact comparison is fine: the halves are whole numbers, such as (-1 + 3) / 2 = 1 and (-4 +
    // 12) / 2 = 4.
    EXPECT_EQ(value, Make<T>(1, 2, 3, 4)); // halfway from (-1..-4) to (3..12)
    this->Run(0.5f);
    EXPECT_EQ(value, end);
    // One write per frame: 1 s is 64 steps, and the frame that finishes the tween does not write
    // twice.
    EXPECT_EQ(sets, 64);
    EXPECT_EQ(Tweens::Stats().tweens, 0u) << "finished tweens go back to the pool";
}

TYPED_TEST(TypedValueTween, BlendByAddsOffsetsOfOverlappingTweens)
{
    using T = TypeParam;
    T value = Make<T>(1, 1, 1, 1);
    Tweens::BlendBy(&value, Make<T>(10, 20, 30, 40), 1.0f);
    // Starts at 0.25 s and ends at 0.75 s. At 0.5 s both tweens are halfway, so the first
    // component is 1 + 5 - 1 = 5; at the end it is 1 + 10 - 2 = 9.
    Tweens::BlendBy(&value, Make<T>(-2, -4, -6, -8), 0.5f).SetDelay(0.25f);
    this->Run(0.5f);
    EXPECT_EQ(value, Make<T>(1 + 5 - 1, 1 + 10 - 2, 1 + 15 - 3, 1 + 20 - 4));
    this->Run(1.0f);
    EXPECT_EQ(value, Make<T>(9, 17, 25, 33));
}

class ValueTween : public TweenTests::TweenTest {};

TEST_F(ValueTween, FromToDrivesAnySetterWithoutAGetter)
{
    std::vector<int> alphas;
    Tweens::FromTo<float>([&](float v) { alphas.push_back(static_cast<int>(v)); }, 150.0f, 0.0f, 0.25f);
    Run(0.25f);
    // 0.25 s is 16 frames with one write each. The start value 150 is not written by itself; the
    // first write already shows the first frame's progress.
    ASSERT_EQ(alphas.size(), 16u);
    EXPECT_EQ(alphas.front(), 140); // 150 - 150/16, truncated
    EXPECT_EQ(alphas.back(), 0);
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
}

TEST_F(ValueTween, ByEndsAtTheStartValuePlusTheOffset)
{
    float x = 5.0f;
    Tweens::By([&] { return x; }, [&](float v) { x = v; }, 3.0f, 0.5f).SetDelay(0.25f);
    // Ending at 10 means 7 + 3. A start read at creation would end at 8.
    x = 7.0f; // read when the delay is over
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(ValueTween, DelayedTweenLeavesTheValueAloneUntilItStarts)
{
    float x = 2.0f;
    int writes = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v, ++writes; }, 4.0f, 1.0f).SetDelay(0.5f);
    // Stops one frame short of the delay's end, the last moment at which no write may have
    // happened.
    Run(0.5f - kStep);
    EXPECT_EQ(writes, 0);
    x = 0.0f;
    // Brings the total to 1.0 s, which is 0.5 s into the tween. Halfway from 0 to 4 is 2; from the
    // old value 2 it would be 3.
    Run(0.5f + kStep);
    EXPECT_FLOAT_EQ(x, 2.0f); // from the value it found when it started
}

TEST_F(ValueTween, QuaternionToTakesTheShortArc)
{
    glm::quat q = EulerToQuaternion({0.0f, 0.0f, 0.0f});
    // The negated quaternion is the same rotation, but its dot product with the start is negative.
    // Interpolating without flipping the sign would take the 270 degree way round and be at -135
    // degrees by now, not at 45.
    Tweens::To([&] { return q; }, [&](glm::quat v) { q = v; }, -EulerToQuaternion({0.0f, 90.0f, 0.0f}), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 45.0f, 0.0f})), 1.0f, 1e-5f);
}

TEST_F(ValueTween, RotateToGoesTheShortestWay)
{
    glm::quat q = EulerToQuaternion({0.0f, 350.0f, 0.0f});
    Tweens::RotateTo([&] { return q; }, [&](glm::quat v) { q = v; }, glm::vec3(0.0f, 10.0f, 0.0f), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 0.0f, 0.0f})), 1.0f, 1e-5f) << "through 0, not through 180";
    Run(0.5f);
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 10.0f, 0.0f})), 1.0f, 1e-5f);
}

TEST_F(ValueTween, RotateToSwingsAboutTheDifferenceAxis)
{
    glm::quat q = EulerToQuaternion({90.0f, 0.0f, 0.0f});
    Tweens::RotateTo([&] { return q; }, [&](glm::quat v) { q = v; }, glm::vec3(-50.0f, 0.0f, 0.0f), 0.5f);
    Run(0.25f);
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({20.0f, 0.0f, 0.0f})), 1.0f, 1e-5f);
}

TEST_F(ValueTween, RotateByTurnsBeyondHalfATurnAndOverlappingTurnsAddUp)
{
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    auto get = [&] { return q; };
    auto set = [&](glm::quat v) { q = v; };
    // 270 degrees must be turned in full. Interpolating to the final orientation would go 90
    // degrees the other way, as that ends in the same place.
    Tweens::RotateBy(get, set, glm::vec3(0.0f, 270.0f, 0.0f), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 135.0f, 0.0f})), 1.0f, 1e-5f);
    Tweens::RotateBy(get, set, glm::vec3(0.0f, 90.0f, 0.0f), 0.5f);
    Run(0.25f);
    // At 0.75 s the first turn has done 0.75 * 270 = 202.5 degrees and the second, started at 0.5
    // s, half of its 90.
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 202.5f + 45.0f, 0.0f})), 1.0f, 1e-5f);
    Run(0.25f);
    EXPECT_NEAR(QuatCloseness(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f, 1e-5f) << "270 + 90 is a full turn";
}

TEST_F(ValueTween, RotateByUsesTheObjectsOwnAxes)
{
    glm::quat q = EulerToQuaternion({0.0f, 90.0f, 0.0f});
    Tweens::RotateBy([&] { return q; }, [&](glm::quat v) { q = v; }, glm::vec3(30.0f, 0.0f, 0.0f), 0.5f);
    Run(0.5f);
    // With the turn on the right of the product it acts in the object's own frame. The reverse
    // order would turn about the parent's axes and give another result here.
    EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion({0.0f, 90.0f, 0.0f}) * EulerToQuaternion({30.0f, 0.0f, 0.0f})), 1.0f,
                1e-5f);
}

// A turn about one axis takes a shorter road to its quaternion than a general one; both must land
// where the Euler angles say, whichever axis turns.
TEST_F(ValueTween, RotateByAboutEachAxisAndAboutSeveralLandsOnTheEulerRotation)
{
    const glm::vec3 turns[] = {{40.0f, 0.0f, 0.0f},  {0.0f, -70.0f, 0.0f},  {0.0f, 0.0f, 100.0f},
                               {30.0f, 60.0f, 0.0f}, {0.0f, 20.0f, -50.0f}, {10.0f, 0.0f, 80.0f}};
    for (const glm::vec3& turn : turns) {
        SCOPED_TRACE(testing::Message() << "turn " << turn.x << ", " << turn.y << ", " << turn.z);
        glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
        // Linear easing is set so that half the time means half of each angle. The two runs below
        // add up to the full 1 s, which ends the tween before the quaternion it writes to goes out
        // of scope.
        Tweens::RotateBy([&] { return q; }, [&](glm::quat v) { q = v; }, turn, 1.0f).SetEase(Ease::Linear);
        Run(0.5f);
        EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion(turn * 0.5f)), 1.0f, 1e-6f);
        Run(0.5f);
        EXPECT_NEAR(QuatCloseness(q, EulerToQuaternion(turn)), 1.0f, 1e-6f);
    }
}

TEST_F(ValueTween, EaseCodeZeroUsesTheFacilityDefault)
{
    Tweens::SetDefaultEase(Ease::OutQuad);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tweens::FromTo(&a, 0.0f, 1.0f, 1.0f);              // no ease set
    Tweens::FromTo(&b, 0.0f, 1.0f, 1.0f).SetEase(0);   // stored code 0
    Tweens::FromTo(&c, 0.0f, 1.0f, 1.0f).SetEase(999); // unknown code: default, with a warning
    Run(0.5f);
    // Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75; linear would give 0.5. Equal results for all three
    // show that code 0 and an unknown code fall back to the default set above.
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_FLOAT_EQ(c, 0.75f);
}

TEST_F(ValueTween, DefaultEaseIsLinearAndStoredCodesSelectCurves)
{
    float a = 0.0f, b = 0.0f;
    // Expects linear without setting it, so a default changed by another test must not survive the
    // Shutdown and Initialize between tests.
    Tweens::FromTo(&a, 0.0f, 1.0f, 1.0f);
    Tweens::FromTo(&b, 0.0f, 1.0f, 1.0f).SetEase(8); // in-cubic
    Run(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(ValueTween, KeyframedCurveEasesTheTween)
{
    const Curve curve = Curve::Linear({{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}});
    float x = 0.0f;
    Tweens::FromTo(&x, 0.0f, 10.0f, 2.0f).SetEase(curve);
    // Halfway in time the curve is at its middle key, 0.9. At 1.5 s, or 0.75 of the length, it is
    // midway between 0.9 and 1.0, which gives 9.5.
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, 9.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 9.5f);
}

TEST_F(ValueTween, OnUpdateRunsEveryFrameAndOnCompleteOnce)
{
    float x = 0.0f;
    int updates = 0, completes = 0, kills = 0;
    Tweens::FromTo(&x, 0.0f, 1.0f, 0.25f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    // Runs 0.75 s past the end so that extra calls would be counted. The 16 updates are the frames
    // of the 0.25 s tween, and the kill callback is expected after a normal completion too.
    Run(1.0f);
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(ValueTween, ZeroDurationSetsTheEndAtOnce)
{
    float x = 0.0f;
    Tweens::FromTo(&x, 0.0f, 0.85f, 0.0f);
    Tweens::Update(kStep, kStep);
    EXPECT_FLOAT_EQ(x, 0.85f);
    EXPECT_EQ(Tweens::Stats().tweens, 0u);
}

} // namespace
