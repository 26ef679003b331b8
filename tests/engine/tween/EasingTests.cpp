#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

using Engine::Ease;
using Engine::Easing;

namespace {

struct EaseRow {
    const char* name;
    int code;
    Ease ease;
    std::array<float, 5> expected; // at t = 0, 0.25, 0.5, 0.75, 1
};

void PrintTo(const EaseRow& row, std::ostream* os) { *os << row.name; }

// Expected values come from the textbook (t, b, c, d) forms of each curve with b = 0, c = 1,
// d = 1, evaluated in double precision outside this code base; flash rows from the curves
// documented in Easing.h.
const EaseRow kRows[] = {
    {"Linear", 1, Ease::Linear, {0.0f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {"InSine", 2, Ease::InSine, {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {"OutSine", 3, Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {"InOutSine", 4, Ease::InOutSine, {0.0f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {"InQuad", 5, Ease::InQuad, {0.0f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {"OutQuad", 6, Ease::OutQuad, {0.0f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {"InOutQuad", 7, Ease::InOutQuad, {0.0f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {"InCubic", 8, Ease::InCubic, {0.0f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {"OutCubic", 9, Ease::OutCubic, {0.0f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {"InOutCubic", 10, Ease::InOutCubic, {0.0f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {"InQuart", 11, Ease::InQuart, {0.0f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {"OutQuart", 12, Ease::OutQuart, {0.0f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {"InOutQuart", 13, Ease::InOutQuart, {0.0f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {"InQuint", 14, Ease::InQuint, {0.0f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {"OutQuint", 15, Ease::OutQuint, {0.0f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {"InOutQuint", 16, Ease::InOutQuint, {0.0f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {"InExpo", 17, Ease::InExpo, {0.0f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {"OutExpo", 18, Ease::OutExpo, {0.0f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f}},
    {"InOutExpo", 19, Ease::InOutExpo, {0.0f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {"InCirc", 20, Ease::InCirc, {0.0f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {"OutCirc", 21, Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {"InOutCirc", 22, Ease::InOutCirc, {0.0f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {"InElastic", 23, Ease::InElastic, {0.0f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {"OutElastic", 24, Ease::OutElastic, {0.0f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {"InOutElastic", 25, Ease::InOutElastic, {0.0f, 0.0119694f, 0.5000000f, 0.9880306f, 1.0000000f}},
    {"InBack", 26, Ease::InBack, {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {"OutBack", 27, Ease::OutBack, {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {"InOutBack", 28, Ease::InOutBack, {0.0f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {"InBounce", 29, Ease::InBounce, {0.0f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {"OutBounce", 30, Ease::OutBounce, {0.0f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {"InOutBounce", 31, Ease::InOutBounce, {0.0f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
    {"Flash", 32, Ease::Flash, {0.0f, 0.8535534f, 0.5000000f, 0.1464466f, 1.0000000f}},
    {"InFlash", 33, Ease::InFlash, {0.0f, 0.2222149f, 0.8535534f, 0.9157348f, 1.0000000f}},
    {"OutFlash", 34, Ease::OutFlash, {0.0f, 0.0842652f, 0.1464466f, 0.7777851f, 1.0000000f}},
    {"InOutFlash", 35, Ease::InOutFlash, {0.0f, 0.6913417f, 0.5000000f, 0.3086583f, 1.0000000f}},
};

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTable, MatchesStandardEquationAtQuarterPoints)
{
    const EaseRow& row = GetParam();
    for (int i = 0; i < 5; ++i) {
        const float t = 0.25f * static_cast<float>(i);
        EXPECT_NEAR(Easing::Evaluate(row.ease, t), row.expected[i], 2e-6f) << "t = " << t;
    }
}

TEST_P(EaseTable, StoredCodeSelectsThisCurve)
{
    const EaseRow& row = GetParam();
    ASSERT_TRUE(Easing::FromCode(row.code).has_value());
    EXPECT_EQ(*Easing::FromCode(row.code), row.ease);
    EXPECT_EQ(Easing::Name(row.ease), row.name);
}

TEST_P(EaseTable, StartsAtZeroAndEndsAtOneContinuously)
{
    const Ease ease = GetParam().ease;
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    // The formulas themselves approach the end points (not only the exact ends).
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    // Outside [0, 1] time is clamped.
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Codes, EaseTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EaseRow>& info) { return std::string(info.param.name); });

std::vector<EaseRow> InOutRows()
{
    std::vector<EaseRow> rows;
    for (const EaseRow& row : kRows)
        if (Easing::IsInOut(row.ease)) rows.push_back(row);
    return rows;
}

class InOutEase : public ::testing::TestWithParam<EaseRow> {};

TEST(EaseInOut, ElevenCurvesAreInOut) { EXPECT_EQ(InOutRows().size(), 11u); }

TEST_P(InOutEase, IsPointSymmetricAboutTheMiddle)
{
    const Ease ease = GetParam().ease;
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - t), 1.0f - Easing::Evaluate(ease, t), 2e-5f) << "t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, InOutEase, ::testing::ValuesIn(InOutRows()),
                         [](const ::testing::TestParamInfo<EaseRow>& info) { return std::string(info.param.name); });

struct EasePair {
    const char* name;
    Ease in;
    Ease out;
};

void PrintTo(const EasePair& pair, std::ostream* os) { *os << pair.name; }

const EasePair kPairs[] = {
    {"Sine", Ease::InSine, Ease::OutSine},    {"Quad", Ease::InQuad, Ease::OutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic}, {"Quart", Ease::InQuart, Ease::OutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint}, {"Expo", Ease::InExpo, Ease::OutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc},    {"Elastic", Ease::InElastic, Ease::OutElastic},
    {"Back", Ease::InBack, Ease::OutBack},    {"Bounce", Ease::InBounce, Ease::OutBounce},
    {"Flash", Ease::InFlash, Ease::OutFlash},
};

class EaseInOutPair : public ::testing::TestWithParam<EasePair> {};

TEST_P(EaseInOutPair, OutIsTheInCurveMirrored)
{
    const EasePair& pair = GetParam();
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        EXPECT_NEAR(Easing::Evaluate(pair.out, t), 1.0f - Easing::Evaluate(pair.in, 1.0f - t), 2e-5f) << "t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EaseInOutPair, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<EasePair>& info) { return std::string(info.param.name); });

TEST(EaseCodes, ZeroIsUnsetAndCodesOutsideTheTableAreRejected)
{
    EXPECT_EQ(Easing::FromCode(0), Ease::Unset);
    for (int code : {-1, 36, 37, 38, 1000}) EXPECT_FALSE(Easing::FromCode(code).has_value()) << code;
}

TEST(EaseFlash, SwingsBetweenStartAndEndBeforeSettlingOnTheEnd)
{
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        int reachedEnd = 0;
        int backAtStart = 0;
        bool nearEnd = false;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Easing::Evaluate(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(v, -1e-6f);
            ASSERT_LE(v, 1.0f + 1e-6f);
            if (!nearEnd && v > 0.99f) ++reachedEnd, nearEnd = true;
            if (nearEnd && v < 0.01f) ++backAtStart, nearEnd = false;
        }
        EXPECT_EQ(reachedEnd, 3) << Easing::Name(ease);
        EXPECT_EQ(backAtStart, 2) << Easing::Name(ease);
    }
}

} // namespace
