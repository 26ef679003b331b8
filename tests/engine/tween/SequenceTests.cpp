/*
 * Checks when the steps of a sequence start, overlap and end, by building a sequence from tweens,
 * pauses and callbacks and sampling it at chosen times. Appended steps line up one after the
 * other, joined ones share the start of the step before them, and inserted ones sit at a given
 * time. Further tests change a sequence after it was built or while it plays, and expect the new
 * timing to take effect. Time passes in Update, so the result depends on the order of edits and
 * Run calls within a test.
 */
#include "TweenTestSupport.h"

#include "engine/time/Random.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"

#include <vector>

using namespace Engine;
using TweenTests::kStep;

namespace {

class SequenceTiming : public TweenTests::TweenTest {};

TEST_F(SequenceTiming, CallbackAfterAHalfSecondPauseFiresInTheFrameThatCrossesIt)
{
    // -1 stands for "has not fired", as the frames below are counted from 1.
    int firedInFrame = -1, delayedCallFrame = -1;
    int frame = 0;
    Sequence seq = Tweens::CreateSequence().AppendInterval(0.5f).AppendCallback([&] { firedInFrame = frame; });
    Tweens::DelayedCall(0.5f, [&] { delayedCallFrame = frame; });
    // The loop uses the outer counter because the callbacks captured it by reference and read it
    // while Update runs. It goes on to frame 40 so that a late or repeated call would overwrite
    // the recorded 30.
    for (frame = 1; frame <= 40; ++frame) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(firedInFrame, 30); // 29 frames are 0.483 s, 30 are 0.5 s
    EXPECT_EQ(delayedCallFrame, 30);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, SpeedRampAnimatesPausesAndAnimatesAgain)
{
    // Rise eased by a keyframed curve that starts flat, hold, fall along a straight curve.
    const Curve rise{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}};
    const Curve fall = Curve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const float maxSpeed = 10.0f, minSpeed = 2.0f;
    float speed = 0.0f;
    Sequence ramp = Tweens::CreateSequence()
                        .Append(Tweens::FromTo(&speed, speed, maxSpeed, 0.5f).SetEase(rise))
                        .AppendInterval(0.25f)
                        .Append(Tweens::FromTo(&speed, maxSpeed, minSpeed, 0.5f).SetEase(fall));
    EXPECT_FLOAT_EQ(ramp.Duration(), 1.25f);
    // Halfway through the rise. A cubic from 0 to 1 with slope 0 at its start and 2 at its end is
    // t * t, so 0.5 gives 0.25 and a speed of 2.5.
    Run(0.25f);
    EXPECT_FLOAT_EQ(speed, 2.5f) << "rise, halfway along the curve (0.25)";
    // Now at 0.625 s, in the middle of the pause that lasts from 0.5 to 0.75 s.
    Run(0.375f);
    EXPECT_FLOAT_EQ(speed, maxSpeed) << "held at the peak";
    // Now at 1.0 s, halfway through the fall from 0.75 to 1.25 s: 10 - 0.5 * 8 = 6.
    Run(0.375f);
    EXPECT_FLOAT_EQ(speed, 6.0f) << "fall, halfway";
    Run(1.0f);
    EXPECT_FLOAT_EQ(speed, minSpeed) << "stays at the end";
    EXPECT_FALSE(ramp.IsActive());
}

TEST_F(SequenceTiming, JoinedTweensRunTogetherAndTheNextAppendWaitsForBoth)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .Join(Tweens::FromTo(&y, 0.0f, 20.0f, 0.5f))
                       .Append(Tweens::FromTo(&z, 0.0f, 5.0f, 0.5f));
    // The joined tween starts at 0 with the first and ends at 0.5 s, but the longer one sets the
    // next append to 1.0 s, so the total is 1.0 + 0.5. At 1.25 s the last tween is halfway, at
    // 2.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(z, 2.5f);
}

TEST_F(SequenceTiming, InsertedTweensAndCallbacksStartAtTheirTime)
{
    float x = 0.0f, y = 0.0f;
    std::vector<float> calls;
    float now = 0.0f;
    // The inserted tween runs from 0.25 to 0.75 s, inside the first one, so the duration stays 1
    // s. The joined callback shares the 0.75 s of the inserted one; its negative sign tells the
    // two apart and shows the order in which they ran.
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .Insert(0.25f, Tweens::FromTo(&y, 0.0f, 4.0f, 0.5f))
                       .InsertCallback(0.75f, [&] { calls.push_back(now); })
                       .JoinCallback([&] { calls.push_back(-now); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    for (int i = 0; i < 64; ++i) {
        // Moved on before Update so that callbacks record the time at the end of the current
        // frame.
        now += kStep;
        Tweens::Update(kStep, kStep);
        // Comparing floats for equality works because the step is a power of two. With a step that
        // rounds, the condition might never hold and the check inside would silently be skipped.
        if (now == 0.5f) {
            EXPECT_FLOAT_EQ(y, 2.0f);
        }
    }
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_EQ(calls, (std::vector<float>{0.75f, -0.75f}));
}

TEST_F(SequenceTiming, NestedTweensReadTheirStartWhenTheSequenceReachesThem)
{
    float v = 0.0f;
    auto get = [&] { return v; };
    auto set = [&](float f) { v = f; };
    Tweens::CreateSequence()
        .Append(Tweens::To(get, set, 10.0f, 0.5f))
        .AppendCallback([&] { v = 100.0f; })
        .Append(Tweens::To(get, set, 0.0f, 0.5f));
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 50.0f) << "the second tween started from 100";
}

TEST_F(SequenceTiming, NestedDelayAndLoopsSetAfterAppendingShiftLaterSteps)
{
    float x = 0.0f;
    int done = 0;
    Tween move = Tweens::FromTo(&x, 0.0f, 1.0f, 0.25f);
    Sequence seq = Tweens::CreateSequence().Append(move).AppendCallback([&] { ++done; });
    // The handle still reaches the tween after it was appended. Its length becomes 0.25 delay + 2
    // * 0.25 = 0.75 s, and the callback behind it must move from 0.25 to 0.75 s.
    move.SetDelay(0.25f).SetLoops(2, LoopType::Yoyo);
    EXPECT_TRUE(move.IsNested());
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(done, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTiming, StepsAddedWhilePlayingGoAfterWhatIsThere)
{
    float x = 0.0f, y = 0.0f;
    Sequence seq = Tweens::CreateSequence().Append(Tweens::FromTo(&x, 0.0f, 1.0f, 0.5f));
    Run(0.25f);
    // Appended at 0.25 s, but placed at the end of the existing step, 0.5 s. The new tween
    // therefore runs from 0.5 to 1.0 s and not from the moment of the call.
    seq.Append(Tweens::FromTo(&y, 0.0f, 1.0f, 0.5f));
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

// A sequence in a pause skips its steps until the next one is due; a change to its steps while it
// waits must be seen.
TEST_F(SequenceTiming, StepsChangedDuringAPauseAreSeenAtTheirTime)
{
    {
        int early = 0, late = 0;
        Sequence seq = Tweens::CreateSequence().AppendInterval(1.0f).AppendCallback([&] { ++late; });
        Run(0.5f);
        // Added at 0.5 s for 0.75 s, ahead of the callback the pause was waiting for. The run to
        // 0.875 s passes the new one only.
        seq.InsertCallback(0.75f, [&] { ++early; });
        Run(0.375f);
        EXPECT_EQ(early, 1) << "a callback inserted into the pause";
        EXPECT_EQ(late, 0);
        Run(0.125f);
        EXPECT_EQ(late, 1);
    }
    {
        // The step ended before the pause; given more loops it plays again over the pause's start.
        float x = 0.0f;
        Tween move = Tweens::FromTo(&x, 0.0f, 1.0f, 0.25f);
        Tweens::CreateSequence().Append(move).AppendInterval(1.0f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(x, 1.0f);
        // Three loops of 0.25 s end at 0.75 s, so the tween is unfinished again at 0.5 s. At 0.625
        // s its third loop, which runs forwards, is halfway.
        move.SetLoops(3, LoopType::Yoyo);
        Run(0.125f);
        EXPECT_FLOAT_EQ(x, 0.5f) << "a finished step lengthened during the pause";
    }
}

TEST_F(SequenceTiming, AYoyoPassesBackThroughItsCallbackAfterAPause)
{
    int calls = 0;
    // One loop lasts 0.75 s with the callback at 0.25 s. The way back starts at 0.75 s and needs
    // 0.5 s to reach it, so the second call is due at 1.25 s; the sequence itself ends at 1.5 s.
    Sequence seq = Tweens::CreateSequence()
                       .AppendInterval(0.25f)
                       .AppendCallback([&] { ++calls; })
                       .AppendInterval(0.5f)
                       .SetLoops(2, LoopType::Yoyo);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    Run(0.5f);
    EXPECT_EQ(calls, 1) << "the way back has not reached the callback yet";
    Run(0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTiming, RandomIntervalIsDrawnOnceWithinItsRange)
{
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) {
        Sequence seq = Tweens::CreateSequence().AppendInterval(2.0f, 4.0f);
        const float d = seq.Duration();
        EXPECT_GE(d, 2.0f);
        EXPECT_LE(d, 4.0f);
        EXPECT_EQ(seq.Duration(), d) << "drawn once, when appended";
        // Killed so that the sequences of this loop do not pile up; no Update runs here that could
        // finish them.
        seq.Kill();
    }
    Random::Seed(7);
    const float first = Tweens::CreateSequence().AppendInterval(2.0f, 4.0f).Duration();
    // Seeding again with the same number must repeat the same draw, which is why exact equality is
    // expected. The interval would differ if it came from another source of random numbers.
    Random::Seed(7);
    EXPECT_EQ(Tweens::CreateSequence().AppendInterval(2.0f, 4.0f).Duration(), first) << "the engine's generator draws it";
}

TEST_F(SequenceTiming, ZeroLengthStepsAtTheStartApplyOnTheFirstUpdate)
{
    float fade = 0.0f;
    int calls = 0;
    // Both steps lie at time zero and the whole sequence has no length. One Update must still
    // write the end value, make the call and free the sequence.
    Tweens::CreateSequence().Append(Tweens::FromTo(&fade, 0.0f, 0.85f, 0.0f)).JoinCallback([&] { ++calls; });
    Tweens::Update(kStep, kStep);
    EXPECT_FLOAT_EQ(fade, 0.85f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Stats().sequences, 0u);
}

TEST_F(SequenceTiming, ThreeSequencesOnOneObjectRunTogether)
{
    float scale = 0.0f, spin = 0.0f;
    auto getSpin = [&] { return spin; };
    auto setSpin = [&](float v) { spin = v; };
    Tweens::CreateSequence()
        .Append(Tweens::FromTo(&scale, 0.0f, 1.1f, 0.25f))
        .Append(Tweens::FromTo(&scale, 1.1f, 1.0f, 0.25f));
    Tweens::CreateSequence().Append(Tweens::BlendBy(getSpin, setSpin, 70.0f, 0.25f));
    // Both blended turns write the same value and must add up. After 0.25 s the short one gave 70
    // and the long one 35; after 1.5 s the short one still counts 70 and the long one has done
    // three loops of 70.
    Tweens::CreateSequence().Append(Tweens::BlendBy(getSpin, setSpin, 70.0f, 0.5f)).SetLoops(-1, LoopType::Incremental);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, 1.1f);
    EXPECT_FLOAT_EQ(spin, 70.0f + 35.0f);
    Run(1.25f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FLOAT_EQ(spin, 70.0f + 70.0f * 3.0f) << "the looping turn keeps turning";
}

} // namespace
