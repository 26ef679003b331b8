/*
 * Exercises the state machine: switching, the history of states left, transition callbacks, going
 * back, type queries, gathering states from a class hierarchy, and hosted machines. Logged states
 * append to one shared journal string, so a test reads the order of notifications from text such
 * as "-A+B". A regular switch runs the old state's exit, then the callbacks of that pair, then the
 * new state's enter. The journal is global, so the fixture clears it before each of its tests, and
 * the parameterised test clears it after its first switch.
 */
#include "game/core/BaseGameStateMachine.h"
#include "game/core/Errors.h"
#include "game/core/GameState.h"
#include "game/core/StateMachine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using namespace Vellox::StateMachines;

std::string journal;

// A state that writes its enter and exit into the journal, naming the neighbour it was given.
template <char Id> struct Logged : GameState {
    void OnEnter(State* previous) override
    {
        GameState::OnEnter(previous);
        // A trailing 0 marks an enter with no previous state: the first switch to Alpha gives
        // "+A0", a later one from Gamma gives "+A".
        journal += std::string("+") + Id + (previous ? "" : "0");
    }
    void OnExit(State* next) override
    {
        GameState::OnExit(next);
        journal += std::string("-") + Id;
    }
};
struct Alpha : Logged<'A'> {};
struct Beta : Logged<'B'> {};
struct Gamma : Logged<'C'> {};

class TestMachine : public StateMachine<GameState> {
public:
    TestMachine() : StateMachine("TestMachine", States<GameState, Alpha, Beta, Gamma>()) {}
    using StateMachine::stateHistory;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestMachine machine;
};

TEST_F(StateMachineTest, StartsWithEveryStateAndNoCurrentOne)
{
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(machine.ContainsState<Alpha>());
    EXPECT_TRUE(machine.ContainsState("Gamma"));
    EXPECT_FALSE(machine.ContainsState("Delta"));
    EXPECT_EQ(machine.GetState<Beta>()->machine(), &machine);
    EXPECT_EQ(journal, "");
}

TEST_F(StateMachineTest, FirstSwitchFiresOnlyTheEnterWithNoPreviousAndRecordsAnEmptyEntry)
{
    machine.ChangeState<Alpha>();
    EXPECT_EQ(journal, "+A0");
    ASSERT_EQ(machine.StateHistory().size(), 1u);
    // The history holds states that were left, and on the first switch there was none, hence one
    // null entry.
    EXPECT_EQ(machine.StateHistory()[0], nullptr);
    EXPECT_EQ(machine.CurrentStateName(), "Alpha");
}

TEST_F(StateMachineTest, SwitchToTheCurrentStateRecordsHistoryButFiresNothing)
{
    machine.ChangeState<Alpha>();
    journal.clear();
    // Alpha is recorded as left although it stays current, so the history now holds null and
    // Alpha.
    machine.ChangeState<Alpha>();
    EXPECT_EQ(journal, "");
    EXPECT_EQ(machine.StateHistory().size(), 2u);
}

TEST_F(StateMachineTest, HistoryKeepsTheLastFiveStatesLeft)
{
    // Six switches record null, Alpha, Beta, Gamma, Alpha, Beta. With room for five, the null
    // drops off the front; the last Gamma is current and not yet in the list.
    const char* order[] = {"Alpha", "Beta", "Gamma", "Alpha", "Beta", "Gamma"};
    for (const char* name : order) machine.SwitchToState(name);
    const auto& history = machine.StateHistory();
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[0], &machine.GetState("Alpha"));
    EXPECT_EQ(history[1], &machine.GetState("Beta"));
    EXPECT_EQ(history[2], &machine.GetState("Gamma"));
    EXPECT_EQ(history[3], &machine.GetState("Alpha"));
    EXPECT_EQ(history[4], &machine.GetState("Beta"));
}

struct SwitchCase {
    const char* name;
    SwitchType type;
    std::string journal;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchTypes : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTypes, FireOnlyTheirNotifications)
{
    TestMachine machine;
    machine.ChangeState<Alpha>();
    journal.clear();
    machine.SwitchToState("Beta", GetParam().type, true);
    EXPECT_EQ(journal, GetParam().journal);
    // The type decides which notifications run, not whether the switch happens: with NoEvents too,
    // Beta becomes current.
    EXPECT_TRUE(machine.IsState<Beta>());
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchTypes,
                         ::testing::Values(SwitchCase{"NoEvents", SwitchType::NoEvents, ""},
                                           SwitchCase{"FirePrevExitEvent", SwitchType::FirePrevExitEvent, "-A"},
                                           SwitchCase{"FireNextEnterEvent", SwitchType::FireNextEnterEvent, "+B"},
                                           SwitchCase{"Regular", SwitchType::Regular, "-A+B"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, TransitionCallbacksRunBetweenExitAndEnterOfTheirPairOnly)
{
    const int key = 0;
    // The address of key identifies the subscription, so the same address removes it further down.
    machine.TransitionSubscribe<Alpha, Beta>(Vellox::Action::Subscriber::Callable(&key, [] { journal += "*"; }));
    machine.ChangeState<Alpha>();
    machine.ChangeState<Beta>();
    machine.ChangeState<Gamma>();
    machine.ChangeState<Alpha>();
    // The star stands between -A and +B, the one matching pair; the switches from B to C and from
    // C to A pass without it.
    EXPECT_EQ(journal, "+A0-A*+B-B+C-C+A");

    journal.clear();
    machine.TransitionUnsubscribe<Alpha, Beta>(Vellox::Action::Subscriber::Key(&key));
    machine.ChangeState<Beta>();
    EXPECT_EQ(journal, "-A+B");
}

TEST_F(StateMachineTest, InitEntersWithNoPreviousAndRestartsTheHistory)
{
    machine.ChangeState<Alpha>();
    machine.ChangeState<Beta>();
    journal.clear();
    // Init does not run Beta's exit: the journal holds the enter of Gamma alone, with the 0 for no
    // previous state. The history is restarted with Gamma itself, the state entered, unlike a
    // switch, which records the one left.
    machine.Init<Gamma>();
    EXPECT_EQ(journal, "+C0");
    ASSERT_EQ(machine.StateHistory().size(), 1u);
    EXPECT_EQ(machine.StateHistory()[0], &machine.GetState("Gamma"));
}

TEST_F(StateMachineTest, UnknownStatesFailWithTheMachinesMessages)
{
    try {
        machine.Init("Delta");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Machine [TestMachine] dont have state [Delta]");
    }
    machine.ChangeState<Alpha>();
    try {
        machine.SwitchToState("Delta");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The doubled backslashes stand for a literal backslash and n in the message, while the
        // single one before the closing quote makes a true line break; the comparison needs both.
        EXPECT_STREQ(e.what(), "Machine [TestMachine] dont have state [Delta\\n\n"
                               "             Transition called from [Alpha] \\n");
    }
    EXPECT_TRUE(machine.IsState<Alpha>());
    EXPECT_EQ(machine.StateHistory().size(), 2u); // the entry of the failed switch stays
    EXPECT_THROW(machine.GetState("Delta"), Vellox::KeyNotFoundError);
}

TEST_F(StateMachineTest, GoingBackWithAnEmptyHistoryFailsOnlyWhenNotSafe)
{
    // The argument asks for a safe return: true makes an empty history a quiet no-op, false turns
    // it into an exception.
    machine.ChangeToPrevState(true);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    try {
        machine.ChangeToPrevState(false);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There is no previous states to go");
    }
}

TEST_F(StateMachineTest, GoingBackNeedsStatesThatCarryAName)
{
    // Init puts Alpha into the history and the switch to Beta adds it again. Going back finds
    // Alpha, but a state registered by type carries no name of its own, so even the safe form
    // throws.
    machine.Init<Alpha>();
    machine.ChangeState<Beta>();
    EXPECT_THROW(machine.ChangeToPrevState(true), std::runtime_error); // Alpha has no name to switch to
    EXPECT_TRUE(machine.IsState<Beta>());
}

TEST_F(StateMachineTest, GoingBackToTheEmptyFirstEntryDoesNothing)
{
    machine.ChangeState<Alpha>();
    journal.clear();
    // The history is one null entry, not empty, so there is no state to go to and Alpha stays
    // current.
    machine.BackToPreviousState();
    EXPECT_TRUE(machine.IsState<Alpha>());
    EXPECT_EQ(journal, "");
}

TEST_F(StateMachineTest, GoingBackUsesTheNamesOfStatesRegisteredByName)
{
    // This machine begins without states and gets them by name. The two switches leave null and
    // the first state in the history; going back takes that state off and adds nothing, so one
    // entry remains.
    StateMachine<GameState> named("Named", {});
    named.RegisterStateByName("first", std::make_unique<Alpha>());
    named.RegisterStateByName("second", std::make_unique<Beta>());
    EXPECT_THROW(named.RegisterStateByName("first", std::make_unique<Gamma>()), Vellox::DuplicateKeyError);
    named.SwitchToState("first");
    named.SwitchToState("second");
    journal.clear();
    named.BackToPreviousState();
    EXPECT_EQ(named.CurrentStateName(), "first");
    EXPECT_EQ(journal, "-B+A");
    EXPECT_EQ(named.StateHistory().size(), 1u); // going back records nothing
}

TEST_F(StateMachineTest, IsStateByTypeCountsSubclassesTheExactFormDoesNot)
{
    machine.ChangeState<Beta>();
    EXPECT_TRUE(machine.IsState<GameState>());
    EXPECT_TRUE(machine.IsState<Beta>());
    EXPECT_FALSE(machine.IsState<Alpha>());
    // The braces select the form that compares exact types: GameState is merely a base of Beta and
    // does not count, while a list that contains Beta itself does.
    EXPECT_FALSE(machine.IsState({typeid(GameState)}));
    EXPECT_TRUE(machine.IsState({typeid(Alpha), typeid(Beta)}));
}

TEST_F(StateMachineTest, IsStateFollowsEverySwitchAfterAnAnswer)
{
    // Answers are remembered per state: each switch, back and forth, must be seen by every class asked about.
    for (int pass = 0; pass < 3; ++pass) {
        // Asking about several classes after a switch fills the remembered answers; the later
        // passes return to states asked about before, where a stale answer would show.
        machine.ChangeState<Alpha>();
        EXPECT_TRUE(machine.IsState<Alpha>());
        EXPECT_FALSE(machine.IsState<Beta>());
        EXPECT_FALSE(machine.IsState<Gamma>());
        EXPECT_TRUE(machine.IsState<GameState>());
        machine.ChangeState<Beta>();
        EXPECT_FALSE(machine.IsState<Alpha>()) << "pass " << pass;
        EXPECT_TRUE(machine.IsState<Beta>()) << "pass " << pass;
        EXPECT_FALSE(machine.IsState<Gamma>());
        machine.ChangeState<Gamma>();
        EXPECT_TRUE(machine.IsState<Gamma>());
        EXPECT_FALSE(machine.IsState<Beta>());
    }
}

TEST_F(StateMachineTest, StatesAskTheirMachineToSwitch)
{
    machine.ChangeState<Alpha>();
    machine.GetState<Alpha>()->GoTo<Gamma>();
    EXPECT_TRUE(machine.IsState<Gamma>());
}

TEST_F(StateMachineTest, PerFrameCallsReachOnlyTheCurrentState)
{
    int alphaUpdates = 0;
    int betaUpdates = 0;
    machine.GetState<Alpha>()->update += Vellox::Action::Subscriber::Callable(&alphaUpdates, [&] { ++alphaUpdates; });
    machine.GetState<Beta>()->update += Vellox::Action::Subscriber::Callable(&betaUpdates, [&] { ++betaUpdates; });
    machine.Update(); // no current state
    machine.ChangeState<Alpha>();
    machine.Update();
    machine.Update();
    EXPECT_EQ(alphaUpdates, 2);
    EXPECT_EQ(betaUpdates, 0);
}

TEST_F(StateMachineTest, AFailingExitLeavesTheSwitchHalfDone)
{
    machine.ChangeState<Alpha>();
    const int key = 0;
    // The exception comes while Alpha is being left, before the current state is replaced, so the
    // machine stays in Alpha.
    machine.GetState<Alpha>()->exit += Vellox::Action::Subscriber::Callable(&key, [] { throw std::logic_error("exit"); });
    EXPECT_THROW(machine.ChangeState<Beta>(), std::logic_error);
    EXPECT_TRUE(machine.IsState<Alpha>());
}

// A derived machine's state hides the base machine's state of the same short name.
namespace derived {
struct Alpha : GameState {};
} // namespace derived

class BaseMachine : public StateMachine<GameState> {
protected:
    // Own states must stand before the base ones in the joined list, because the first type to
    // claim a short name keeps it. Swapping the arguments would let the base Alpha win.
    explicit BaseMachine(const StateTypes<GameState>& own)
        : StateMachine("BaseMachine", Concat(own, States<GameState, Alpha, Beta>()))
    {
    }
};
class DerivedMachine : public BaseMachine {
public:
    DerivedMachine() : BaseMachine(States<GameState, derived::Alpha, Gamma>()) {}
};

TEST(StateGathering, OwnStatesComeFirstAndHideBaseStatesOfTheSameName)
{
    DerivedMachine machine;
    EXPECT_NE(dynamic_cast<derived::Alpha*>(&machine.GetState("Alpha")), nullptr);
    EXPECT_EQ(machine.GetState<Alpha>(), nullptr); // registered under that name, but of another class
    EXPECT_TRUE(machine.ContainsState<Beta>());
    const auto& nested = machine.GetNestedStates();
    // The list keeps types that lost their name to another: derived::Alpha, Gamma, Alpha, Beta,
    // four in all, although the base Alpha gets no state in the machine.
    ASSERT_EQ(nested.size(), 4u);
    EXPECT_EQ(nested[0], std::type_index(typeid(derived::Alpha)));
    EXPECT_EQ(nested[2], std::type_index(typeid(Alpha)));
}

TEST(StateGathering, AbstractBaseGameStatesAreSkipped)
{
    class Machine : public Vellox::Controllers::BaseGameStateMachine {
    public:
        Machine() : BaseGameStateMachine("Machine", States<GameState, Alpha>()) {}
    };
    Machine machine;
    EXPECT_TRUE(machine.ContainsState("Alpha"));
    EXPECT_FALSE(machine.ContainsState("BaseMenu"));
    // The machine's own list has just Alpha, so the other three gathered types come from
    // BaseGameStateMachine. Being gathered does not mean having a state: BaseMenu cannot be found
    // by name.
    EXPECT_EQ(machine.GetNestedStates().size(), 4u);
}

// Hosted machines hand the host to the states that take one.
struct Host {
    int id = 7;
};
struct HostedState : State {
    Host* host = nullptr;
    // Keeps the host's address, not a copy, so the host has to outlive the states; the test
    // declares it before the machine for that order of destruction.
    void SetHost(Host& h) { host = &h; }
};
struct Walking : HostedState {};
struct Plain : State {};

TEST(HostedStateMachine, StatesReceiveTheirHost)
{
    Host host;
    // Walking can receive a host and Plain cannot, yet both go through HostedStates, so the
    // hand-over depends on whether the class has SetHost.
    HostedStateMachine<State, Host> machine(host, "HostedStateMachine", HostedStates<State, Host, Walking>(),
                                            HostedStates<State, Host, Plain>());
    ASSERT_NE(machine.GetState<Walking>(), nullptr);
    EXPECT_EQ(machine.GetState<Walking>()->host, &host);
    EXPECT_TRUE(machine.ContainsState<Plain>());
    machine.Init<Walking>();
    EXPECT_TRUE(machine.IsState<HostedState>());
}

} // namespace
