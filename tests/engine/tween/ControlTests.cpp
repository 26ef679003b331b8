#include "TweenTestSupport.h"

#include "engine/tween/Tweens.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine;
using TweenTests::kStep;

namespace {

class Control : public TweenTests::TweenTest {};

// --- Kill, kill with complete, complete ------------------------------------------------

enum class Ending { Kill, KillCompleting, Complete, CompleteKept };

struct EndingRow {
    const char* name;
    Ending ending;
    float value;       // of a 0 -> 10 move over 1 s, ended at 0.25 s
    int stepCallbacks; // the callback after the move
    int completes;
    int kills;
    bool activeAfter;
};

void PrintTo(const EndingRow& row, std::ostream* os) { *os << row.name; }

const EndingRow kEndings[] = {
    {"Kill", Ending::Kill, 2.5f, 0, 0, 1, false},
    {"KillCompleting", Ending::KillCompleting, 10.0f, 1, 1, 1, false},
    {"Complete", Ending::Complete, 10.0f, 1, 1, 1, false},
    {"CompleteWithAutoKillOff", Ending::CompleteKept, 10.0f, 1, 1, 0, true},
};

class Endings : public TweenTests::TweenTest, public ::testing::WithParamInterface<EndingRow> {};

TEST_P(Endings, FireTheRightCallbacksAndLeaveTheRightValue)
{
    const EndingRow& row = GetParam();
    float x = 0.0f;
    int steps = 0, completes = 0, kills = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .AppendCallback([&] { ++steps; })
                       .OnComplete([&] { ++completes; })
                       .OnKill([&] { ++kills; })
                       .SetAutoKill(row.ending != Ending::CompleteKept);
    Run(0.25f);
    switch (row.ending) {
    case Ending::Kill: seq.Kill(); break;
    case Ending::KillCompleting: seq.Kill(true); break;
    case Ending::Complete:
    case Ending::CompleteKept: seq.Complete(); break;
    }
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, row.value);
    EXPECT_EQ(steps, row.stepCallbacks);
    EXPECT_EQ(completes, row.completes);
    EXPECT_EQ(kills, row.kills);
    EXPECT_EQ(seq.IsActive(), row.activeAfter);
    EXPECT_FALSE(seq.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ways, Endings, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.name); });

TEST_F(Control, CompletingAnInfiniteLoopEndsItAtTheEndOfTheCurrentLoop)
{
    float x = 0.0f;
    int completes = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .SetLoops(-1, LoopType::Incremental)
                       .OnComplete([&] { ++completes; });
    Run(1.5f);
    seq.Complete();
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Control, RestartRewindsValuesAndPlaysAgain)
{
    float x = 0.0f;
    int calls = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
                       .AppendCallback([&] { ++calls; })
                       .SetAutoKill(false);
    Run(1.0f);
    EXPECT_TRUE(seq.IsComplete());
    seq.Restart();
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(seq.IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Run(0.5f);
    EXPECT_EQ(calls, 2);
}

// --- Finding by identifier ------------------------------------------------------------

// The way an entity looks up its sequences: last to first, the first playing one by name.
Sequence FindPlaying(const std::vector<Sequence>& list, std::string_view name)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->Id() == name && it->IsPlaying()) return *it;
    return {};
}

TEST_F(Control, APlayingSequenceIsFoundByNameAndAFinishedOneIsNot)
{
    float x = 0.0f;
    std::vector<Sequence> list;
    list.push_back(Tweens::CreateSequence().AppendInterval(0.25f).SetId("fallBack"));
    list.push_back(Tweens::CreateSequence().AppendInterval(0.25f).SetId("fallBack").SetAutoKill(false));
    list.push_back(Tweens::CreateSequence().Append(Tweens::FromTo(&x, 0.0f, 1.0f, 1.0f)).SetId("idleLoop"));
    EXPECT_EQ(FindPlaying(list, "fallBack"), list[1]);
    EXPECT_TRUE(Tweens::IsPlayingById("fallBack"));
    Run(0.5f);
    EXPECT_FALSE(FindPlaying(list, "fallBack")) << "one finished and was recycled, one finished and is kept";
    EXPECT_TRUE(list[1].IsActive());
    EXPECT_FALSE(Tweens::IsPlayingById("fallBack"));
    EXPECT_EQ(FindPlaying(list, "idleLoop"), list[2]);
    list[2].Pause();
    EXPECT_FALSE(FindPlaying(list, "idleLoop"));
    EXPECT_FALSE(Tweens::IsPlayingById("unknown"));
}

TEST_F(Control, ControlsByIdentifierAndByTargetReachOnlyTheirOwn)
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int owner = 0;
    Tweens::CreateSequence().Append(Tweens::FromTo(&a, 0.0f, 1.0f, 1.0f)).SetId("button.animation").SetTarget(&owner);
    Tweens::CreateSequence().Append(Tweens::FromTo(&b, 0.0f, 1.0f, 1.0f)).SetId("retract").SetTarget(&owner);
    Tweens::FromTo(&c, 0.0f, 1.0f, 1.0f).SetId("retract");
    EXPECT_EQ(Tweens::PauseById("retract"), 2);
    Run(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(Tweens::PlayByTarget(&owner), 1);
    EXPECT_EQ(Tweens::KillById("button.animation"), 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(Tweens::CompleteAll(), 2);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(Tweens::Stats().running, 0u);
}

// --- Time scale -----------------------------------------------------------------------

TEST_F(Control, TimeScaleZeroStopsScaledSequencesButNotUnscaledOnes)
{
    float game = 0.0f, ui = 0.0f, fast = 0.0f, frozen = 0.0f;
    Tweens::CreateSequence().Append(Tweens::FromTo(&game, 0.0f, 1.0f, 1.0f));
    Tweens::CreateSequence().Append(Tweens::FromTo(&ui, 0.0f, 1.0f, 1.0f)).SetUpdate(UpdateType::Unscaled);
    Tweens::CreateSequence().Append(Tweens::FromTo(&fast, 0.0f, 1.0f, 1.0f)).SetTimeScale(2.0f);
    Tweens::CreateSequence().Append(Tweens::FromTo(&frozen, 0.0f, 1.0f, 1.0f)).SetTimeScale(0.0f);
    for (int i = 0; i < 16; ++i) Tweens::Update(0.0f, kStep); // game time scale 0
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(ui, 0.25f);
    EXPECT_FLOAT_EQ(fast, 0.0f);
    for (int i = 0; i < 16; ++i) Tweens::Update(kStep, kStep);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(ui, 0.5f);
    EXPECT_FLOAT_EQ(fast, 0.5f);
    EXPECT_FLOAT_EQ(frozen, 0.0f);
}

TEST_F(Control, ScaledTweensUpdateBeforeUnscaledOnes)
{
    std::vector<char> order;
    Tweens::CreateSequence().AppendCallback([&] { order.push_back('u'); }).SetUpdate(UpdateType::Unscaled);
    Tweens::CreateSequence().AppendCallback([&] { order.push_back('s'); });
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(order, (std::vector<char>{'s', 'u'}));
}

TEST_F(Control, UnscaledRunnersAnywhereInTheListTakeTheUnscaledDelta)
{
    // Unscaled at the ends and in the middle, scaled between them.
    std::array<float, 5> v{};
    const std::array<bool, 5> unscaled{true, false, true, false, true};
    for (std::size_t i = 0; i < v.size(); ++i) {
        Sequence s = Tweens::CreateSequence().Append(Tweens::FromTo(&v[i], 0.0f, 1.0f, 1.0f));
        if (unscaled[i]) s.SetUpdate(UpdateType::Unscaled);
    }
    Tweens::Update(0.125f, 0.5f);
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], unscaled[i] ? 0.5f : 0.125f) << "runner " << i;
}

TEST_F(Control, ARunnerMadeUnscaledDuringTheScaledPassAlsoTakesTheUnscaledOne)
{
    // Listed before the callback that turns it unscaled: it has had its scaled step already.
    float b = 0.0f;
    const Sequence turned = Tweens::CreateSequence().Append(Tweens::FromTo(&b, 0.0f, 1.0f, 1.0f));
    Tweens::CreateSequence().AppendCallback([turned] { turned.SetUpdate(UpdateType::Unscaled); });
    Tweens::Update(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    Tweens::Update(0.0f, 0.125f);
    EXPECT_FLOAT_EQ(b, 0.875f);
}

TEST_F(Control, APausedUnscaledRunnerResumedDuringTheScaledPassPlaysThisFrame)
{
    float ui = 0.0f;
    const Sequence waiting =
        Tweens::CreateSequence().Append(Tweens::FromTo(&ui, 0.0f, 1.0f, 1.0f)).SetUpdate(UpdateType::Unscaled);
    waiting.Pause();
    Tweens::CreateSequence().AppendCallback([waiting] { waiting.Play(); });
    Tweens::Update(0.125f, 0.25f);
    EXPECT_FLOAT_EQ(ui, 0.25f);
}

// --- Killing from callbacks -----------------------------------------------------------

TEST_F(Control, ACallbackThatKillsItsOwnSequenceStopsItAtOnce)
{
    float x = -1.0f;
    int kills = 0;
    Sequence seq;
    seq = Tweens::CreateSequence()
              .AppendCallback([&] { seq.Kill(); })
              .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
              .OnKill([&] { ++kills; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::Stats().sequences, 0u);
    EXPECT_EQ(Tweens::Stats().tweens, 0u) << "its steps went back to the pool with it";
}

TEST_F(Control, ACallbackThatKillsItsOwnSequenceCompletingRunsTheRestFirst)
{
    float x = 0.0f;
    int after = 0, completes = 0;
    Sequence seq;
    seq = Tweens::CreateSequence()
              .AppendCallback([&] { seq.Kill(true); })
              .Append(Tweens::FromTo(&x, 0.0f, 10.0f, 1.0f))
              .AppendCallback([&] { ++after; })
              .OnComplete([&] { ++completes; });
    Tweens::Update(kStep, kStep);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Control, ACallbackMayKillAnotherSequenceAndStartANewOne)
{
    float victim = 0.0f, fresh = 0.0f;
    Sequence other;
    Tweens::CreateSequence().AppendInterval(0.25f).AppendCallback([&] {
        other.Kill();
        Tweens::CreateSequence().Append(Tweens::FromTo(&fresh, 0.0f, 1.0f, 0.25f));
    });
    other = Tweens::CreateSequence().Append(Tweens::FromTo(&victim, 0.0f, 1.0f, 1.0f));
    Run(0.25f);
    EXPECT_FLOAT_EQ(victim, 0.25f - kStep) << "killed before its update of that frame";
    EXPECT_FLOAT_EQ(fresh, 0.0f) << "created in a callback: starts at the next update";
    Run(0.25f);
    EXPECT_FLOAT_EQ(victim, 0.25f - kStep);
    EXPECT_FLOAT_EQ(fresh, 1.0f);
}

// --- Targets that went back to their pool ---------------------------------------------

struct PooledThing {
    float alpha = 1.0f;
    bool inPool = false;
};

// A pool that, like the entities' pools, stops the tweens of a thing it takes back.
struct ThingPool {
    std::array<PooledThing, 2> things;
    PooledThing* Take()
    {
        for (auto& t : things)
            if (t.inPool) return t.inPool = false, &t;
        return nullptr;
    }
    void GiveBack(PooledThing& t)
    {
        Tweens::KillByTarget(&t);
        t.inPool = true;
    }
};

TEST_F(Control, ATargetGivenBackToItsPoolIsNeverWrittenAgain)
{
    ThingPool pool;
    PooledThing& thing = pool.things[0];
    int ownerSteps = 0;
    // Another object's sequence fades the thing, then carries on with its own work.
    Tweens::CreateSequence()
        .Append(Tweens::FromTo<float>([&](float a) { thing.alpha = a; }, 1.0f, 0.0f, 1.0f).SetTarget(&thing))
        .AppendCallback([&] { ++ownerSteps; });
    Tweens::FromTo<float>([&](float a) { thing.alpha = a * 2.0f; }, 1.0f, 0.0f, 1.0f).SetTarget(&thing);
    Run(0.5f);
    pool.GiveBack(thing);
    PooledThing* reused = pool.Take();
    ASSERT_EQ(reused, &thing);
    reused->alpha = 0.42f; // its new user's value
    Run(1.0f);
    EXPECT_FLOAT_EQ(thing.alpha, 0.42f);
    EXPECT_EQ(ownerSteps, 1) << "the owner's sequence kept its timing";
}

// Steps for several targets in one sequence, and a step whose target is set once it is in its sequence:
// a kill by target finds each of them, and only them.
TEST_F(Control, KillByTargetFindsStepsOfMixedAndLaterTargetedSequences)
{
    PooledThing a, b, c;
    auto fade = [](PooledThing& thing) {
        return Tweens::FromTo<float>([&thing](float v) { thing.alpha = v; }, 1.0f, 0.0f, 1.0f);
    };
    Tweens::CreateSequence().Append(fade(a).SetTarget(&a)).Join(fade(b).SetTarget(&b));
    Tween late = fade(c);
    Tweens::CreateSequence().Append(late);
    late.SetTarget(&c);
    Sequence onlyB = Tweens::CreateSequence().Append(fade(b).SetTarget(&b));
    Run(0.5f);
    ASSERT_FLOAT_EQ(b.alpha, 0.5f);

    Tweens::KillByTarget(&b);
    Tweens::KillByTarget(&c);
    b.alpha = c.alpha = 0.42f;
    Run(0.25f);
    EXPECT_FLOAT_EQ(a.alpha, 0.25f) << "the other target's step plays on";
    EXPECT_FLOAT_EQ(b.alpha, 0.42f);
    EXPECT_FLOAT_EQ(c.alpha, 0.42f);
    EXPECT_TRUE(onlyB.IsActive()) << "only the steps are stopped, not the sequence around them";
}

// --- Handles --------------------------------------------------------------------------

TEST_F(Control, AStaleHandleAnswersNotPlayingAndTouchesNothing)
{
    float x = 0.0f, y = 0.0f;
    Tween old = Tweens::FromTo(&x, 0.0f, 1.0f, 0.25f).SetId("old");
    Run(0.25f);
    ASSERT_FALSE(old.IsActive());
    Tween reuse = Tweens::FromTo(&y, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(reuse.Index(), old.Index()) << "the test needs the slot to be recycled";
    old.Kill();
    old.Pause();
    old.SetId("hijack").SetLoops(5).SetEase(Ease::InQuad);
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Id(), "");
    EXPECT_TRUE(reuse.IsPlaying());
    EXPECT_EQ(reuse.Id(), "");
    Run(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(); // a null handle is harmless
}

TEST_F(Control, HandlesFromBeforeAReinitialisationStayStale)
{
    float x = 0.0f, y = 0.0f;
    Sequence old = Tweens::CreateSequence().Append(Tweens::FromTo(&x, 0.0f, 1.0f, 1.0f));
    Tweens::Initialize();
    Sequence fresh = Tweens::CreateSequence().Append(Tweens::FromTo(&y, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(fresh.Index(), old.Index());
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(Control, NestedTweensAreDrivenOnlyByTheirSequence)
{
    float x = 0.0f;
    Tween move = Tweens::FromTo(&x, 0.0f, 1.0f, 1.0f);
    Sequence seq = Tweens::CreateSequence().Append(move);
    move.Pause(); // no effect: the sequence drives it
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(move.IsPlaying());
    seq.Pause();
    EXPECT_FALSE(move.IsPlaying());
    // A tween that already plays cannot join a sequence; it keeps playing on its own.
    float y = 0.0f;
    Tween alone = Tweens::FromTo(&y, 0.0f, 1.0f, 1.0f);
    Run(0.25f);
    Tweens::CreateSequence().Append(alone);
    EXPECT_FALSE(alone.IsNested());
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(Control, PoolsGrowBeyondTheirCapacityAndKeepWorking)
{
    Tweens::Initialize({.tweenCapacity = 64, .sequenceCapacity = 64});
    std::vector<float> values(300, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i)
        Tweens::CreateSequence().Append(Tweens::FromTo(&values[i], 0.0f, 1.0f, 0.5f));
    EXPECT_GE(Tweens::Stats().tweenCapacity, 300u);
    EXPECT_GE(Tweens::Stats().sequenceCapacity, 300u);
    Run(0.5f);
    for (float v : values) ASSERT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(Tweens::Stats().tweens, 0u);
    EXPECT_EQ(Tweens::Stats().sequences, 0u);
}

TEST_F(Control, KillAllWithCompleteFinishesEverything)
{
    float a = 0.0f, b = 0.0f;
    int completes = 0;
    Tweens::CreateSequence().Append(Tweens::FromTo(&a, 0.0f, 1.0f, 1.0f)).OnComplete([&] { ++completes; });
    Tweens::FromTo(&b, 0.0f, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Run(0.25f);
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tweens::Stats().running, 0u);
}

} // namespace
