/*
 * Checks the static clock and the static random generator; both keep their state between tests, so
 * each test resets or seeds first.
 */
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Random;
using Engine::Time;

TEST(Time, ScaleClampAndCounters)
{
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    Time::Advance(5.0f); // a hitch is clamped to the maximum delta
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    EXPECT_NEAR(Time::UnscaledTime(), 0.1 + Time::MaximumDeltaTime(), 1e-6);
    // Scaled time: 0.1 s at half speed adds 0.05, then the clamped step adds half the maximum.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.05 + Time::MaximumDeltaTime() * 0.5, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2u);
    Time::SetTimeScale(-1.0f);
    // A negative scale is stored as 0, so scaled time stops but does not run backwards.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Advance(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
}

TEST(Random, SameSeedSameSequenceOtherSeedOther)
{
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 32; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, RangesStayInBoundsAndCoverThem)
{
    Random::Seed(7);
    bool seen[5] = {};
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // Shifts the values -2 to 2 onto the indices 0 to 4; the upper bound 3 is excluded.
        seen[n + 2] = true;
        const float f = Random::Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        const float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
}
