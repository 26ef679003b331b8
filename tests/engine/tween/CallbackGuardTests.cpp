#include "TweenTestSupport.h"

#include "engine/tween/Tweens.h"
#include "tests/engine/platform/LogCapture.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>
#include <string>

using namespace Engine;
using TweenTests::kStep;

namespace {

// Where the faulty handler sits on the tween that fails.
enum class Fault { OnUpdate, OnComplete, SequenceCallback, Setter, OnKill };

struct FaultRow {
    const char* name;
    Fault fault;
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

const FaultRow kFaults[] = {
    {"OnUpdate", Fault::OnUpdate}, {"OnComplete", Fault::OnComplete}, {"SequenceCallback", Fault::SequenceCallback},
    {"Setter", Fault::Setter},     {"OnKill", Fault::OnKill},
};

class ThrowingCallback : public TweenTests::TweenTest, public ::testing::WithParamInterface<FaultRow> {};

void Throw() { throw std::runtime_error("handler broke"); }

// A faulty tween built with the row's handler; it ends (and is killed) within 0.25 s.
Sequence Faulty(Fault fault, float* value, const void* target)
{
    Sequence seq = Tweens::CreateSequence();
    switch (fault) {
    case Fault::OnUpdate: seq.Append(Tweens::FromTo(value, 0.0f, 1.0f, 0.5f)).OnUpdate(Throw); break;
    case Fault::OnComplete: seq.Append(Tweens::FromTo(value, 0.0f, 1.0f, 0.1f)).OnComplete(Throw); break;
    case Fault::SequenceCallback:
        seq.AppendInterval(0.05f).AppendCallback(Throw).Append(Tweens::FromTo(value, 0.0f, 1.0f, 0.5f));
        break;
    case Fault::Setter: seq.Append(Tweens::FromTo<float>([](float) { Throw(); }, 0.0f, 1.0f, 0.5f)); break;
    case Fault::OnKill: seq.Append(Tweens::FromTo(value, 0.0f, 1.0f, 0.1f)).OnKill(Throw); break;
    }
    return seq.SetId("faultyTween").SetTarget(target);
}

TEST_P(ThrowingCallback, IsLoggedKillsItsTweenAndLeavesTheRestRunning)
{
    LogCapture log;
    int owner = 0;
    float faultyValue = 0.0f, other = 0.0f, later = 0.0f;
    Sequence faulty = Faulty(GetParam().fault, &faultyValue, &owner);
    Tween survivor = Tweens::FromTo(&other, 0.0f, 10.0f, 1.0f);
    Run(0.25f);

    EXPECT_FALSE(faulty.IsActive());
    EXPECT_TRUE(log.HasLineWith({"faultyTween", fmt::format("{}", static_cast<const void*>(&owner)), "handler broke"}))
        << log.All();
    // The store is not left marked busy: tweens made after the fault run, the others go on.
    Tween fresh = Tweens::FromTo(&later, 0.0f, 4.0f, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_FLOAT_EQ(later, 2.0f);
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(log.HasLineWith({"called from a tween callback"})) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Handlers, ThrowingCallback, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

class CallbackGuard : public TweenTests::TweenTest {};

// Controls called by game code run callbacks too; a fault there must not leave the store busy.
TEST_F(CallbackGuard, AThrowWhileCompletingByIdIsContained)
{
    LogCapture log;
    float x = 0.0f, y = 0.0f;
    Tweens::FromTo(&x, 0.0f, 1.0f, 1.0f).SetId("jump").OnComplete(Throw);
    Tween other = Tweens::FromTo(&y, 0.0f, 1.0f, 1.0f);
    Run(0.25f);
    EXPECT_NO_THROW(Tweens::CompleteById("jump"));
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(log.HasLineWith({"jump", "handler broke"})) << log.All();
    EXPECT_FALSE(Tweens::IsPlayingById("jump"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_TRUE(other.IsActive());
}

// A callback that starts another tween's faulty completion: only that other tween dies.
TEST_F(CallbackGuard, ANestedFaultIsChargedToTheTweenThatRaisedIt)
{
    LogCapture log;
    float x = 0.0f, y = 0.0f;
    Tween inner = Tweens::FromTo(&y, 0.0f, 1.0f, 5.0f).SetId("inner").OnComplete(Throw);
    int outerSteps = 0;
    Sequence outer = Tweens::CreateSequence().Append(Tweens::FromTo(&x, 0.0f, 1.0f, 1.0f)).SetId("outer").OnUpdate([&] {
        if (++outerSteps == 2) inner.Complete();
    });
    Run(0.5f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(outer.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(log.HasLineWith({"inner", "handler broke"})) << log.All();
    EXPECT_FALSE(log.HasLineWith({"outer", "handler broke"})) << log.All();
}

} // namespace
