/*
 * Drives AnimationState over the sample skeleton and compares the exact order of its notifications
 * with an expected log. Set and Add put entries on a track, Update moves time and fires events,
 * completions and hand-overs, and Apply writes the resulting pose to the skeleton. StateFixture
 * listens to the four handler lists of the state, so the tests mostly act, then call Take and
 * compare. Later tests add handlers that remove each other, change the state or throw while a
 * notification is being delivered.
 */
#include "SampleSkeleton.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::AnimationEvent;
using Engine::AnimationState;
using Engine::TrackEntry;
using Log = std::vector<std::string>;

namespace {

// The sample's Wave (1 s, looping in most tests: events Begin at 0, Press at 0.5, Finish at 1) and Point
// (2 s, Tap at 1.5), with every notification of the state written to a log.
class StateFixture : public ::testing::Test {
protected:
    StateFixture() : data(SkeletonTest::LoadSample()), skeleton(*data), state(*data)
    {
        // These four are registered before any handler a test adds, so the fixture's line comes
        // first when both hear the same notification. Events are logged by bare name, the other
        // kinds with a prefix.
        state.OnStart().Add([this](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
        state.OnEnd().Add([this](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
        state.OnComplete().Add([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName()); });
        state.OnEvent().Add([this](TrackEntry&, const AnimationEvent& ev) { log.push_back(ev.name); });
    }

    void Run(float seconds, float step)
    {
        // Rounds because the division is inexact: 3.25 s in steps of 1/60 must give 195 updates,
        // and cutting a result just below that would lose one.
        const int steps = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < steps; ++i) state.Update(step);
    }
    Log Take()
    {
        // Empties the log as it returns it, so each comparison sees just what happened since the
        // last Take. Tests also call it to discard the lines of their set-up.
        Log taken;
        taken.swap(log);
        return taken;
    }

    // Members are built in this order, and both the skeleton and the state are constructed from
    // *data, so data has to stay first. It also outlives them, since destruction runs in reverse.
    std::unique_ptr<Engine::SkeletonData> data;
    Engine::Skeleton skeleton;
    AnimationState state;
    Log log;
};

struct StepCase {
    const char* name;
    float step;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// StateFixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class LoopSteps : public StateFixture, public ::testing::WithParamInterface<StepCase> {};

} // namespace

// Whatever the frame length, each pass fires each of its events once, with the completion between the end of one
// pass and the start of the next; one delta over several passes fires them all.
TEST_P(LoopSteps, EventsFireOncePerPassInOrder)
{
    state.SetAnimation(0, "Wave", true);
    // The start is notified by SetAnimation itself, but the event at 0 waits for the first Update
    // that moves time.
    EXPECT_EQ(Take(), (Log{"start Wave"}));
    // 3.25 s over a 1 s loop is three full passes and a quarter: three completions, then the Begin
    // of the fourth pass. Finish at 1 and the next Begin at 0 fall on the same instant of track
    // time, and the completion goes between them.
    Run(3.25f, GetParam().step);
    EXPECT_EQ(Take(), (Log{"Begin", "Press", "Finish", "complete Wave", "Begin", "Press", "Finish", "complete Wave", "Begin",
                           "Press", "Finish", "complete Wave", "Begin"}));
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 3.25f, 1e-4f);
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.25f, 1e-4f);
    EXPECT_EQ(state.GetCurrent(0)->Completions(), 3);
}

// Quarter lands exactly on the events at 0.5 and 1, where one could be fired twice or skipped. Odd
// steps over the end of a pass, from 0.91 to 1.04. OneBigDelta covers all the passes in one
// Update.
INSTANTIATE_TEST_SUITE_P(Steps, LoopSteps,
                         ::testing::Values(StepCase{"Frames60", 1.0f / 60.0f}, StepCase{"Quarter", 0.25f},
                                           StepCase{"Odd", 0.13f}, StepCase{"TwoSteps", 1.625f},
                                           StepCase{"OneBigDelta", 3.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateFixture, NonLoopingEntryCompletesOnceAndHoldsItsLastPose)
{
    auto& entry = state.SetAnimation(0, "Wave", false);
    // The second step ends exactly at 0.5, and Press belongs to it: an event on the end of a step
    // fires in that step, not in the next.
    Run(0.5f, 0.25f);
    EXPECT_EQ(Take(), (Log{"start Wave", "Begin", "Press"}));
    Run(3.0f, 0.25f);
    EXPECT_EQ(Take(), (Log{"Finish", "complete Wave"})) << "the end event and completion come once";
    EXPECT_EQ(state.GetCurrent(0), &entry) << "it stays current after completing";
    // 3.5 s have been run, but the time within the animation stops at its length.
    EXPECT_FLOAT_EQ(entry.AnimationTime(), 1.0f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindSlot("hand")->color.a, 0.0f, 1e-6f);
}

TEST_F(StateFixture, EventCarriesItsValues)
{
    std::vector<AnimationEvent> seen;
    // The event arrives by reference for the length of the call, so a copy is kept for the checks
    // after Update.
    state.OnEvent().Add([&](TrackEntry&, const AnimationEvent& e) { seen.push_back(e); });
    state.SetAnimation(0, "Wave", false);
    state.Update(0.6f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "Press");
    EXPECT_EQ(seen[1].intValue, 3);
    EXPECT_FLOAT_EQ(seen[1].floatValue, 0.25f);
    EXPECT_EQ(seen[1].stringValue, "middle");
}

TEST_F(StateFixture, TimeScaleZeroPausesTimeAndEvents)
{
    auto& entry = state.SetAnimation(0, "Wave", true);
    entry.SetTimeScale(0.0f);
    Run(2.0f, 0.1f);
    EXPECT_EQ(Take(), (Log{"start Wave"})) << "not even the event at 0 fires while paused";
    EXPECT_EQ(entry.TrackTime(), 0.0f);

    entry.SetTimeScale(1.0f);
    state.Update(0.6f);
    EXPECT_EQ(Take(), (Log{"Begin", "Press"}));

    state.SetTimeScale(0.0f);
    Run(2.0f, 0.1f);
    EXPECT_TRUE(Take().empty()) << "the state's time scale pauses every track";
    EXPECT_NEAR(entry.TrackTime(), 0.6f, 1e-6f);

    state.SetTimeScale(1.0f);
    entry.SetTimeScale(2.0f);
    // The entry runs at double speed, so 0.25 s adds 0.5 to the 0.6 already played. Track time 1.1
    // passes the end of the loop, which gives Finish, the completion and the next Begin.
    state.Update(0.25f);
    EXPECT_NEAR(entry.TrackTime(), 1.1f, 1e-5f);
    EXPECT_EQ(Take(), (Log{"Finish", "complete Wave", "Begin"}));
}

TEST_F(StateFixture, QueuedAnimationStartsWhenTheCurrentPassCompletes)
{
    state.SetAnimation(0, "Wave", true);
    state.Update(0.25f);
    // A delay of 0 means "when the current pass completes", not "now". The entry waits as Next of
    // the current one and is not started.
    auto& queued = state.AddAnimation(0, "Point", false, 0.0f);
    EXPECT_EQ(state.GetCurrent(0)->Next(), &queued);
    EXPECT_FALSE(queued.IsStarted());
    Take();
    // 0.25 + 0.75 reaches the end of the pass exactly, so nothing is left over and Point starts at
    // track time 0.
    Run(0.75f, 0.25f);
    EXPECT_EQ(Take(), (Log{"Press", "Finish", "complete Wave", "end Wave", "start Point"}))
        << "the pass that would begin at the hand-over never plays";
    EXPECT_EQ(state.GetCurrent(0), &queued);
    EXPECT_EQ(queued.TrackTime(), 0.0f);

    state.Update(1.6f);
    EXPECT_EQ(Take(), (Log{"Tap"}));
}

TEST_F(StateFixture, QueueingDuringALaterPassWaitsForThatPassToEnd)
{
    state.SetAnimation(0, "Wave", true);
    // Puts Wave at 1.3, in its second pass. The hand-over is then due at 2.0, as the end at 1.0
    // has already gone by.
    state.Update(1.3f);
    state.AddAnimation(0, "Point", false, 0.0f);
    Take();
    state.Update(0.6f); // 1.9: still Wave
    EXPECT_EQ(Take(), (Log{"Press"}));
    state.Update(0.2f); // 2.1: handed over at 2.0 with 0.1 left for Point
    EXPECT_EQ(Take(), (Log{"Finish", "complete Wave", "end Wave", "start Point"}));
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(StateFixture, PositiveDelayCountsFromThePreviousStart)
{
    state.SetAnimation(0, "Wave", true);
    // A positive delay is measured from the start of Wave, whatever its passes do, so the
    // hand-over is due at 0.3.
    auto& queued = state.AddAnimation(0, "Point", false, 0.3f);
    EXPECT_FLOAT_EQ(queued.Delay(), 0.3f);
    Take();
    state.Update(0.25f);
    EXPECT_EQ(Take(), (Log{"Begin"}));
    // This step goes from 0.25 to 0.5 and crosses 0.3. Wave gets time up to 0.3 and no further,
    // and the other 0.2 s goes to Point.
    state.Update(0.25f);
    EXPECT_EQ(Take(), (Log{"end Wave", "start Point"})) << "Wave's Press at 0.5 came after the hand-over";
    EXPECT_NEAR(queued.TrackTime(), 0.2f, 1e-5f);
}

TEST_F(StateFixture, QueueBehindANonLoopingEntryStartsAtItsEnd)
{
    state.SetAnimation(0, "Point", false);
    state.AddAnimation(0, "Wave", true, 0.0f);
    auto& third = state.AddAnimation(0, "Point", false, 0.0f);
    Take();
    // Ends exactly where Point completes. Wave has started but has had no time yet, so its Begin
    // shows up in the next run.
    Run(2.0f, 0.5f);
    EXPECT_EQ(Take(), (Log{"Tap", "complete Point", "end Point", "start Wave"}));
    Run(1.0f, 0.5f);
    EXPECT_EQ(Take(), (Log{"Begin", "Press", "Finish", "complete Wave", "end Wave", "start Point"}))
        << "behind a queued loop, the next one waits for its first pass";
    EXPECT_EQ(state.GetCurrent(0), &third);
}

TEST_F(StateFixture, AddOnAnEmptyTrackWaitsForItsDelay)
{
    auto& entry = state.AddAnimation(1, "Wave", false, 0.5f);
    // On an empty track the entry becomes current at once, even though it has not started. Code
    // that reads GetCurrent has to check IsStarted to know whether it plays.
    EXPECT_EQ(state.GetCurrent(1), &entry);
    EXPECT_FALSE(entry.IsStarted());
    state.Update(0.4f);
    EXPECT_TRUE(Take().empty());
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindBone("arm")->rotation, 90.0f) << "a waiting entry poses nothing";
    // The total is 0.6 s against a delay of 0.5, so the entry starts inside this step and plays
    // the 0.1 s left over, enough for the event at 0.
    state.Update(0.2f);
    EXPECT_EQ(Take(), (Log{"start Wave", "Begin"}));
    EXPECT_NEAR(entry.TrackTime(), 0.1f, 1e-5f);

    state.AddAnimation(2, "Point", false, 0.0f);
    EXPECT_EQ(Take(), (Log{"start Point"})) << "without a delay it starts at once";
}

TEST_F(StateFixture, ClearTrackStopsTheTrackAndDropsItsQueue)
{
    state.SetAnimation(0, "Wave", true);
    state.AddAnimation(0, "Point", false, 0.0f);
    state.SetAnimation(1, "Point", true);
    state.Update(0.25f);
    Take();
    state.ClearTrack(0);
    EXPECT_EQ(Take(), (Log{"end Wave"})) << "the queued entry never started, so it just goes";
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NE(state.GetCurrent(1), nullptr);

    // A marker value: Wave poses the hand's x, and Point on track 1 leaves it alone. If the
    // cleared track still posed, Apply would overwrite the 123.
    skeleton.FindBone("hand")->x = 123.0f;
    Run(3.0f, 0.25f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindBone("hand")->x, 123.0f) << "a cleared track poses nothing";
    // Track 1 goes from 0.25 to 3.25 here, which passes one Tap at 1.5 and one completion at 2;
    // the next Tap would be at 3.5.
    EXPECT_EQ(Take(), (Log{"Tap", "complete Point"}));

    state.ClearTracks();
    EXPECT_EQ(Take(), (Log{"end Point"}));
    Run(2.0f, 0.25f);
    EXPECT_TRUE(Take().empty());
    // Clearing an unused or negative track does nothing, unlike SetAnimation, which throws for a
    // negative one.
    state.ClearTrack(5);
    state.ClearTrack(-1);
}

TEST_F(StateFixture, SetAnimationReplacesTheCurrentEntry)
{
    state.SetAnimation(0, "Wave", true);
    state.AddAnimation(0, "Point", false, 0.0f);
    state.Update(0.1f);
    Take();
    auto& snap = state.SetAnimation(0, "Snap", false);
    // The old entry ends before the new one starts, and the queued Point leaves no line because it
    // never started.
    EXPECT_EQ(Take(), (Log{"end Wave", "start Snap"}));
    EXPECT_EQ(snap.Next(), nullptr) << "the old queue is dropped";
    // Snap has no length, yet its event and completion wait for an Update and do not come from
    // SetAnimation.
    state.Update(0.1f);
    EXPECT_EQ(Take(), (Log{"Click", "complete Snap"}));
    state.Update(0.1f);
    EXPECT_TRUE(Take().empty()) << "a zero-length animation plays its instant once";
}

TEST_F(StateFixture, HigherTracksOverrideLowerOnes)
{
    state.SetAnimation(0, "Wave", true);
    state.SetAnimation(1, "Point", true);
    state.Update(0.5f);
    state.Apply(skeleton);
    // Both tracks key the arm, and Point on track 1 wins with 45 degrees. The hand's x is keyed by
    // Wave alone, so its 22 comes through from below.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90.0f - 45.0f, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("hand")->x, 22.0f, 1e-4f) << "what track 1 does not key, track 0 still poses";
}

TEST_F(StateFixture, UnknownNamesAndTracksFailClearly)
{
    // The plus turns the lambdas into plain function pointers. Two lambdas have different types,
    // and the braced list needs one common type.
    for (auto call : {+[](AnimationState& s) { s.SetAnimation(0, "Dance", true); },
                      +[](AnimationState& s) { s.AddAnimation(0, "Dance", true, 0.0f); }}) {
        try {
            call(state);
            FAIL() << "an unknown animation must fail";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'Dance'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("tests/sample"), std::string::npos) << e.what();
        }
    }
    // Valid tracks run from 0 to kMaxTracks - 1. The two checks after these calls show that a
    // refused call leaves no entry and sends no notification.
    EXPECT_THROW(state.SetAnimation(-1, "Wave", true), std::out_of_range);
    EXPECT_THROW(state.SetAnimation(AnimationState::kMaxTracks, "Wave", true), std::out_of_range);
    EXPECT_TRUE(state.Tracks().empty() || state.GetCurrent(0) == nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(StateFixture, HandlersComeAndGoByHandleEvenDuringDispatch)
{
    Log calls;
    auto& list = state.OnEvent();
    // Both handles are captured by reference and filled in later. 0 is not the handle of any
    // handler, as Remove(0) below shows.
    Engine::HandlerHandle second = 0;
    Engine::HandlerHandle added = 0;
    const auto first = list.Add([&](TrackEntry&, const AnimationEvent& e) {
        calls.push_back("first " + e.name);
        if (e.name == "Begin") {
            list.Remove(second); // not called yet: skipped from now on
            added = list.Add([&](TrackEntry&, const AnimationEvent& ev) { calls.push_back("added " + ev.name); });
        }
    });
    second = list.Add([&](TrackEntry&, const AnimationEvent& e) { calls.push_back("second " + e.name); });
    list.Add([&](TrackEntry&, const AnimationEvent&) { calls.push_back("third"); });
    state.SetAnimation(0, "Wave", false);
    state.Update(0.6f);
    // During Begin the first handler removes the second, which is skipped at once, and adds a new
    // one, which is not called for the event in progress. From Press on the new one runs, last
    // because it was appended.
    EXPECT_EQ(calls, (Log{"first Begin", "third", "first Press", "third", "added Press"}));
    EXPECT_FALSE(list.Contains(second));
    EXPECT_TRUE(list.Contains(added));
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first)) << "a handle is removed once";
    EXPECT_FALSE(list.Remove(0));
}

TEST_F(StateFixture, AHandlerMayRemoveItselfWhileRunning)
{
    int calls = 0;
    Engine::HandlerHandle handle = 0;
    // The handler captures `handle` by reference because its value exists only once Add has
    // returned.
    handle = state.OnComplete().Add([&](TrackEntry&) {
        ++calls;
        EXPECT_TRUE(state.OnComplete().Remove(handle));
    });
    state.SetAnimation(0, "Wave", true);
    // Wave completes three times in this one Update. The count of 1 shows that the removal already
    // holds for the later completions of the same delivery.
    state.Update(3.5f);
    EXPECT_EQ(calls, 1);
    // start, three passes of three events and a completion, then Begin and Press of the fourth pass
    EXPECT_EQ(Take().size(), 15u) << "the other handlers saw every notification";
}

TEST_F(StateFixture, EntryHandlersRunBeforeTheStatesAndGoWithTheEntry)
{
    auto& entry = state.SetAnimation(0, "Wave", false);
    Take();
    // An entry is at hand only after SetAnimation returns, so handlers added this way come too
    // late for its start.
    entry.OnEvent().Add([this](TrackEntry&, const AnimationEvent& e) { log.push_back("entry " + e.name); });
    entry.OnComplete().Add([this](TrackEntry&) { log.push_back("entry complete"); });
    entry.OnEnd().Add([this](TrackEntry&) { log.push_back("entry end"); });
    state.Update(1.0f);
    state.ClearTrack(0);
    EXPECT_EQ(Take(), (Log{"entry Begin", "Begin", "entry Press", "Press", "entry Finish", "Finish", "entry complete",
                           "complete Wave", "entry end", "end Wave"}));

    // `entry` must not be used after the ClearTrack above, since its object may now serve another
    // animation. A recycled entry that kept its handlers would call back on behalf of the old one.
    auto& reused = state.SetAnimation(0, "Wave", false);
    EXPECT_EQ(reused.OnEvent().Count(), 0u) << "a recycled entry starts without the old handlers";
    state.Update(0.1f);
    EXPECT_EQ(Take(), (Log{"start Wave", "Begin"}));
}

TEST_F(StateFixture, HandlersMayChangeTheStateWhileNotified)
{
    // Like a completion action that starts the next animation, or a handler that stops everything.
    state.OnComplete().Add([this](TrackEntry& e) {
        // The check on the name matters: Point completing would otherwise start Point again.
        if (e.AnimationName() == "Wave") state.SetAnimation(0, "Point", false);
    });
    state.OnEvent().Add([this](TrackEntry&, const AnimationEvent& e) {
        if (e.name == "Tap") state.ClearTracks();
    });
    state.SetAnimation(0, "Wave", true);
    state.Update(1.2f);
    // The one Update of 1.2 s reaches into the second pass, so its Begin was already due when the
    // completion handler called SetAnimation. It is still delivered, and the end of Wave and start
    // of Point come after it.
    EXPECT_EQ(Take(), (Log{"start Wave", "Begin", "Press", "Finish", "complete Wave", "Begin", "end Wave", "start Point"}));
    // Tap comes at 1.5, and the handler clears all tracks there. Point ends without a completion,
    // as it was 2 s long.
    state.Update(1.6f);
    EXPECT_EQ(Take(), (Log{"Tap", "end Point"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(StateFixture, AThrowingHandlerDoesNotStopTheOthers)
{
    state.OnEvent().Add([](TrackEntry&, const AnimationEvent&) { throw std::runtime_error("boom"); });
    state.OnEvent().Add([this](TrackEntry&, const AnimationEvent& e) { log.push_back("after " + e.name); });
    state.SetAnimation(0, "Wave", false);
    state.Update(0.6f);
    // The throwing handler stands between the fixture's and the one added last. Both log each
    // event, and Update itself does not throw.
    EXPECT_EQ(Take(), (Log{"start Wave", "Begin", "after Begin", "Press", "after Press"}));
}

// The log names what the faulty handler was called for: the kind, the animation, its track, the event.
TEST_F(StateFixture, AThrowingHandlerIsLoggedWithWhatItWasCalledFor)
{
    LogCapture capture;
    state.OnEvent().Add([](TrackEntry&, const AnimationEvent& e) {
        if (e.name == "Press") throw std::runtime_error("boom");
    });
    TrackEntry& entry = state.SetAnimation(1, "Wave", false);
    // One fault sits in the state's list and one in the entry's own. The entry's handlers run
    // first, so hearing "complete Wave" below shows that a throw there does not keep the state's
    // list from being called.
    entry.OnComplete().Add([](TrackEntry&) { throw std::runtime_error("bang"); });
    state.Update(1.1f);
    EXPECT_TRUE(capture.HasLineWith({"event", "\"Press\"", "\"Wave\"", "track 1", "boom"})) << capture.All();
    EXPECT_TRUE(capture.HasLineWith({"complete", "\"Wave\"", "track 1", "bang"})) << capture.All();
    // The state's own handlers still heard everything after the faults.
    const Log heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Finish"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "complete Wave"), heard.end());
}
