#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

using Engine::Curve;
using Engine::Keyframe;

namespace {

struct CurveSample {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

void PrintTo(const CurveSample& s, std::ostream* os) { *os << s.name; }

// Expected Hermite values computed by hand from h00..h11 (see the segment formula).
const Curve kPolyline = Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}});
const Curve kFlatEnds{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
const Curve kEaseIn{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}};
const Curve kLongSegment{{1.0f, 1.0f, 0.0f, -1.0f}, {3.0f, 0.0f, 0.0f, 0.0f}};
const float kInf = std::numeric_limits<float>::infinity();
const Curve kStep{{0.0f, 0.2f, 0.0f, kInf}, {1.0f, 0.9f, 0.0f, 0.0f}};

const CurveSample kSamples[] = {
    {"PolylineFirstSegment", kPolyline, 0.25f, 0.5f},
    {"PolylineSecondSegment", kPolyline, 0.75f, 0.75f},
    {"PolylineOnAKey", kPolyline, 0.5f, 1.0f},
    {"BeforeFirstKeyHoldsFirstValue", kPolyline, -1.0f, 0.0f},
    {"AfterLastKeyHoldsLastValue", kPolyline, 2.0f, 0.5f},
    {"FlatTangentsGiveSmoothstep", kFlatEnds, 0.25f, 0.15625f},
    {"FlatTangentsMiddle", kFlatEnds, 0.5f, 0.5f},
    {"ArrivingTangentBendsTheCurve", kEaseIn, 0.5f, 0.25f},
    {"ArrivingTangentQuarter", kEaseIn, 0.25f, 0.0625f},
    {"TangentsScaleWithSegmentLength", kLongSegment, 2.0f, 0.25f},
    {"InfiniteTangentHoldsUntilNextKey", kStep, 0.99f, 0.2f},
    {"InfiniteTangentStepsAtNextKey", kStep, 1.0f, 0.9f},
};

class CurveEvaluate : public ::testing::TestWithParam<CurveSample> {};

TEST_P(CurveEvaluate, GivesTheSegmentValue)
{
    const CurveSample& s = GetParam();
    EXPECT_NEAR(s.curve.Evaluate(s.time), s.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Samples, CurveEvaluate, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<CurveSample>& info) { return std::string(info.param.name); });

TEST(Curve, KeysAreSortedByTime)
{
    const Curve curve{{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(Curve, EmptyAnswersZeroAndASingleKeyAnswersItsValueEverywhere)
{
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    const Curve single{{0.3f, 0.7f, 0.0f, 0.0f}};
    for (float t : {-1.0f, 0.3f, 5.0f}) EXPECT_EQ(single.Evaluate(t), 0.7f);
}

TEST(Curve, RejectsKeysThatAreNotNumbersNamingTheKey)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    try {
        Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {nan, 1.0f, 0.0f, 0.0f}});
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("key 1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("time"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Curve({{0.0f, kInf, 0.0f, 0.0f}}), std::invalid_argument);
    EXPECT_THROW(Curve({{0.0f, 0.0f, nan, 0.0f}}), std::invalid_argument);
    // An infinite tangent is a step, not an error.
    EXPECT_NO_THROW(Curve({{0.0f, 0.0f, 0.0f, kInf}}));
}

} // namespace
