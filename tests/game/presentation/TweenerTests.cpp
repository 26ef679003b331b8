// The sequence builder: appending, finishing, the interface layer's own clock, stopping by name.
#include "engine/ui/Image.h"
#include "game/presentation/Node.h"
#include "Stage.h"

#include <ostream>
#include <string>

namespace {

using Vellox::Entities::Node;

// Tests share one node, made on the default layer. Operations are appended to the sequence that is
// open, and Sequence closes it; progress is expected to be linear, so half the time means half the
// way.
class Sequences : public Stage {
protected:
    Node& node = Make<Node>("node");
};

TEST_F(Sequences, ConsecutiveOperationsPlayOneAfterAnother)
{
    // Both operations go into one open sequence. After 0.5 s the move is halfway at 5 and the
    // scale untouched; after 1.5 s the move is done and the scale is halfway from 1 to 3, at 2.
    node.Move(1.0f, 10, 0, 0);
    node.Scale(1.0f, 3.0f);
    Play(0.5f);
    EXPECT_NEAR(node.GetPositionX(), 5.0f, 0.2f);
    EXPECT_FLOAT_EQ(node.GetScaleX(), 1.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), 10.0f);
    EXPECT_NEAR(node.GetScaleX(), 2.0f, 0.1f);
    // Still one entry, because neither operation opened a sequence of its own.
    EXPECT_EQ(node.GetTweens().size(), 1u);
}

TEST_F(Sequences, SequenceFinishesSoTheNextOperationStartsAnother)
{
    node.Move(1.0f, 10, 0, 0);
    // Closes the sequence with the move, so the scale starts a new one and both play side by side:
    // after 0.5 s each is at its middle.
    const Engine::Sequence first = node.Sequence();
    node.Scale(1.0f, 3.0f);
    const Engine::Sequence second = node.Sequence();
    EXPECT_NE(first, second);
    EXPECT_EQ(node.GetTweens().size(), 2u);
    Play(0.5f);
    EXPECT_NEAR(node.GetPositionX(), 5.0f, 0.2f);
    EXPECT_NEAR(node.GetScaleX(), 2.0f, 0.1f);
}

TEST_F(Sequences, TheLastBuiltTweenIsKept)
{
    const Engine::Tween move = node.Move(1.0f, 10, 0, 0);
    EXPECT_EQ(node.GetTween(), move);
    // The tween belongs to the open sequence, yet it carries the entity's target like a free one,
    // and stopping by target depends on that.
    EXPECT_TRUE(move.IsNested());
    EXPECT_EQ(move.Target(), node.TweenTarget());
}

// One row of the clock test: the layer of the node, and whether its sequence should advance while
// game time is frozen.
struct ClockCase {
    const char* name;
    const char* layer;
    bool moves;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class LayerClock : public Stage, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LayerClock, AtTimeScaleZeroOnlyInterfaceSequencesRun)
{
    Node& node = Make<Node>("node");
    // Set before the first operation, so the node is already on its layer when the sequence is
    // built.
    node.Object().SetLayer(Engine::Layers::NameToLayer(GetParam().layer));
    node.Move(1.0f, 10, 0, 0);
    node.Sequence();
    // Frozen after the sequence was built. Half a second of real time then takes the interface
    // node to 5 of 10, while the other must stay at exactly 0.
    Engine::Time::SetTimeScale(0.0f);
    Play(0.5f);
    if (GetParam().moves)
        EXPECT_NEAR(node.GetPositionX(), 5.0f, 0.2f);
    else
        EXPECT_EQ(node.GetPositionX(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tweener, LayerClock,
                         ::testing::Values(ClockCase{"InterfaceLayer", "UI", true},
                                           ClockCase{"DefaultLayer", "Default", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    bool reset;
    bool buttonAnimationGoesOn;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTweens : public Stage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTweens, SkipTheButtonAnimationUnlessReset)
{
    Node& node = Make<Node>("node");
    node.Move(1.0f, 10, 0, 0);
    // Names the open sequence, so it has to come before Sequence closes it.
    node.Name("move");
    node.Sequence();
    node.Scale(1.0f, 3.0f);
    node.Name("button.animation");
    node.Sequence();
    Play(0.25f);
    node.StopTweens(GetParam().reset);
    // Read after the stop, to tell a tween that stands still from one that goes on. With the
    // second played next, a surviving scale has had 1.25 s and must have reached 3.
    const float x = node.GetPositionX();
    const float scale = node.GetScaleX();
    Play(1.0f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), x);
    EXPECT_FALSE(node.GetTween("move"));
    if (GetParam().buttonAnimationGoesOn)
        EXPECT_FLOAT_EQ(node.GetScaleX(), 3.0f);
    else
        EXPECT_FLOAT_EQ(node.GetScaleX(), scale);
}

INSTANTIATE_TEST_SUITE_P(Tweener, StopTweens,
                         ::testing::Values(StopCase{"WithoutReset", false, true}, StopCase{"WithReset", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, ASkippedButtonAnimationCanStillBeStoppedLater)
{
    node.Scale(1.0f, 3.0f);
    node.Name("button.animation");
    node.Sequence();
    Play(0.25f);
    node.StopTweens(false);
    // The skipped sequence must remain findable by name; if the first stop had dropped it from the
    // node's list while it played on, the second could not reach it.
    ASSERT_TRUE(node.GetTween("button.animation"));
    node.StopTweens(true);
    EXPECT_FALSE(node.GetTween("button.animation"));
    const float scale = node.GetScaleX();
    Play(1.0f);
    EXPECT_FLOAT_EQ(node.GetScaleX(), scale);
}

TEST_F(Sequences, AResetStopKillsEveryTweenTargetingTheEntity)
{
    node.Delay(5.0f);
    node.Sequence();
    float value = 0.0f;
    // Built outside the node's own methods and tied to it by the target alone, so it is in no list
    // of the node. The reset stop must find it by that target.
    Engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
        .SetTarget(node.TweenTarget());
    Play(0.25f);
    node.StopTweens(true);
    const float stopped = value;
    // Proves that the tween was running before the stop, without which the equality below would
    // say nothing.
    EXPECT_GT(stopped, 0.0f);
    Play(1.0f);
    EXPECT_EQ(value, stopped);
}

TEST_F(Sequences, StoppingWithCompleteJumpsToTheEnd)
{
    node.Move(1.0f, 10, 0, 0);
    node.Sequence();
    Play(0.25f);
    // The second argument completes the sequence instead of leaving it where it is: the move jumps
    // from about 2.5 to 10.
    node.StopTweens(false, true);
    EXPECT_FLOAT_EQ(node.GetPositionX(), 10.0f);
}

TEST_F(Sequences, GetTweenFindsAPlayingSequenceAndNotAFinishedOne)
{
    node.Move(0.2f, 1, 0, 0);
    node.Name("short");
    const Engine::Sequence built = node.Sequence();
    // Found while it plays; after 0.5 s the 0.2 s sequence is over and the same lookup gives an
    // empty handle.
    EXPECT_EQ(node.GetTween("short"), built);
    EXPECT_FALSE(node.GetTween("other"));
    Play(0.5f);
    EXPECT_FALSE(node.GetTween("short"));
}

TEST_F(Sequences, StopTweenDestroysOnlyThatName)
{
    node.Move(1.0f, 10, 0, 0);
    node.Name("a");
    node.Sequence();
    node.Scale(1.0f, 3.0f);
    node.Name("b");
    node.Sequence();
    node.StopTween("a");
    EXPECT_FALSE(node.GetTween("a"));
    EXPECT_TRUE(node.GetTween("b"));
    // The stopped sequence must also leave the list, not merely stop playing.
    ASSERT_EQ(node.GetTweens().size(), 1u);
}

TEST_F(Sequences, SpeedChangesTheNamedSequenceOnly)
{
    node.Move(1.0f, 10, 0, 0);
    node.Name("fast");
    node.Sequence();
    node.Scale(1.0f, 3.0f);
    node.Name("slow");
    node.Sequence();
    // Applied after the sequence was built. At double speed the 1 s move ends within 0.5 s, while
    // the scale keeps its pace and is halfway.
    node.SetTweenSpeed("fast", 2.0f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), 10.0f);
    EXPECT_NEAR(node.GetScaleX(), 2.0f, 0.1f);
}

TEST_F(Sequences, DelaysAndCallbacksRunInOrder)
{
    std::string journal;
    // The callback belongs to the end of the delay, so nothing is written at 0.1 s. By 0.4 s all
    // three have run, in the order in which they were added.
    node.Delay(0.2f, [&journal] { journal += "a"; });
    node.Finish([&journal] { journal += "b"; });
    node.Complete([&journal] { journal += "c"; });
    node.Sequence();
    Play(0.1f);
    EXPECT_EQ(journal, "");
    Play(0.3f);
    EXPECT_EQ(journal, "abc");
}

TEST_F(Sequences, LoopsRepeatTheSequence)
{
    int calls = 0;
    node.Delay(0.1f, [&calls] { ++calls; });
    node.Loops(3);
    node.Sequence();
    // Three rounds of 0.1 s need 0.3 s; the remaining time shows that no fourth one follows.
    Play(1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Sequences, FadeWithoutAnythingToFadeBuildsNothing)
{
    // The node has no image, so Fade returns an empty tween and must not leave an empty sequence
    // open either.
    EXPECT_FALSE(node.Fade(1.0f, 0.0f));
    EXPECT_FALSE(node.GetTween());
    EXPECT_TRUE(node.GetTweens().empty());
}

TEST_F(Sequences, FadeAnimatesTheImage)
{
    auto& image = node.Object().AddComponent<Engine::Image>();
    // Sequence is not called: an open sequence plays as well. The image was added after the node,
    // so Fade has to look it up when called.
    node.Fade(1.0f, 0.0f);
    Play(0.5f);
    EXPECT_NEAR(image.Alpha(), 0.5f, 0.05f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
}

TEST_F(Sequences, OverlappingRelativeMovesAddUp)
{
    node.MoveBy(1.0f, 2, 0, 0);
    node.Sequence();
    // Starts while the first move is at its beginning. Each tween must add its own change, giving
    // 2 + 3 = 5; tweens that wrote absolute positions would overwrite each other.
    node.MoveBy(1.0f, 3, 0, 0);
    node.Sequence();
    Play(1.5f);
    EXPECT_NEAR(node.GetPositionX(), 5.0f, 1e-4f);
}

TEST_F(Sequences, AShakeEndsWhereItStartedAndBlendsWithAMove)
{
    node.SetPosition(1, 2, 0);
    node.Shake(0.5f, 3.0f, 20, 90.0f, true);
    node.Sequence();
    Play(0.25f);
    EXPECT_NE(node.GetPosition(), glm::vec3(1, 2, 0));
    // Starts in the middle of the shake. The shake must take back just its own offset at the end:
    // restoring a saved position would lose the 4 added on z.
    node.MoveBy(0.1f, 0, 0, 4);
    node.Sequence();
    Play(1.0f);
    EXPECT_NEAR(node.GetPositionX(), 1.0f, 1e-4f);
    EXPECT_NEAR(node.GetPositionY(), 2.0f, 1e-4f);
    EXPECT_NEAR(node.GetPositionZ(), 4.0f, 1e-4f);
}

TEST_F(Sequences, ValueDrivesAnySetter)
{
    // Starts at a value outside the range from 10 to 20, so a setter that is never called can't
    // pass.
    float seen = -1.0f;
    node.Value(1.0f, 10.0f, 20.0f, [&seen](float v) { seen = v; });
    Play(0.5f);
    EXPECT_NEAR(seen, 15.0f, 0.3f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(seen, 20.0f);
}

} // namespace
