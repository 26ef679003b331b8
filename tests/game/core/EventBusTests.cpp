/*
 * Pins down the rules of the event bus and of the registry that finds events by name. The
 * table-driven part subscribes lettered probes to an event, lets one of them change the event in
 * the middle of a call, and compares the order of letters for that call and the next. Single tests
 * then cover how subscribers are matched for removal and how long a callable lives. The registry
 * tests use the game's own static events, so their subscriptions land on objects shared by the
 * process.
 */
#include "game/core/ApplicationEvents.h"
#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vellox::Event;
using IntEvent = Event<int>;

// A receiver that records its name when called and may act once, during its first call.
struct Probe {
    // The letter added to the log at each call, so the log spells out the order of dispatch.
    std::string id;
    std::string* log = nullptr;
    std::function<void()> once;

    void Handle(int)
    {
        *log += id;
        if (once) {
            // The action is taken out and cleared before it runs. A re-entrant call that reaches
            // this probe again then finds nothing to do, where it would otherwise recurse without
            // end. The explicit null is needed because a moved-from function may still hold
            // something.
            auto action = std::move(once);
            once = nullptr;
            action();
        }
    }
};

// Builds a new subscriber each time. Removal works with it because subscribers are compared by
// receiver and handler, not by identity.
IntEvent::Subscriber Of(Probe& p) { return IntEvent::Subscriber::Member<&Probe::Handle>(&p); }

enum class Act { None, RemoveSelf, Remove, Add, AddThenRemove, Reenter, Throw };

// The two strings are the letters logged by the call in which the actor acts and by the plain call
// after it.
struct CursorCase {
    const char* name;
    std::string subscribed; // one letter per subscription, in order
    char actor;
    Act act;
    char target;
    std::string firstCall;
    std::string secondCall;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class DispatchCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(DispatchCursor, RunsEachRemainingSubscriberOnceAndKeepsChangesForTheNextCall)
{
    const CursorCase& c = GetParam();
    IntEvent event("Test");
    std::string log;
    std::map<char, Probe> probes;
    // Probes are made for all four letters, including those not subscribed, so a case can add or
    // remove D. References into a std::map stay valid as it grows, so the subscriber pointers do
    // too.
    for (char id : std::string("ABCD")) probes[id] = Probe{std::string(1, id), &log, {}};
    for (char id : c.subscribed) event += Of(probes[id]);

    Probe& actor = probes[c.actor];
    Probe& target = probes[c.target];
    switch (c.act) {
    case Act::None: break;
    case Act::RemoveSelf: actor.once = [&] { event -= Of(actor); }; break;
    case Act::Remove: actor.once = [&] { event -= Of(target); }; break;
    case Act::Add: actor.once = [&] { event += Of(target); }; break;
    case Act::AddThenRemove:
        actor.once = [&] {
            event += Of(target);
            event -= Of(target);
        };
        break;
    // The nested call restarts at the first subscriber and the outer one has nothing left
    // afterwards. With ABC and B acting, the outer call logs A and B, the nested one A, B and C,
    // giving ABABC without a second C.
    case Act::Reenter: actor.once = [&] { event.Call(2); }; break;
    case Act::Throw: actor.once = [] { throw std::runtime_error("handler failed"); }; break;
    }

    if (c.act == Act::Throw) {
        // The handler's exception reaches the caller and cuts the dispatch short after B. The
        // following call must start from A again, not resume at C.
        EXPECT_THROW(event.Call(1), std::runtime_error);
    } else {
        event.Call(1);
    }
    EXPECT_EQ(log, c.firstCall);
    log.clear();
    event.Call(1);
    EXPECT_EQ(log, c.secondCall);
}

// Removal takes effect within the running call, while an addition waits for the next one. When B
// removes A, which has already run, the cursor has to follow the shift or C would be skipped. A
// subscriber added twice runs twice, and one removal takes away one of the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchCursor,
    ::testing::Values(CursorCase{"Plain", "ABC", 'A', Act::None, 'A', "ABC", "ABC"},
                      CursorCase{"SelfRemoval", "ABC", 'B', Act::RemoveSelf, 'B', "ABC", "AC"},
                      CursorCase{"SelfRemovalOfLast", "ABC", 'C', Act::RemoveSelf, 'C', "ABC", "AB"},
                      CursorCase{"RemovalOfALaterSubscriber", "ABC", 'A', Act::Remove, 'C', "AB", "AB"},
                      CursorCase{"RemovalOfTheNextSubscriber", "ABC", 'A', Act::Remove, 'B', "AC", "AC"},
                      CursorCase{"RemovalOfAnEarlierSubscriber", "ABC", 'B', Act::Remove, 'A', "ABC", "BC"},
                      CursorCase{"RemovalOfOneNeverAdded", "ABC", 'A', Act::Remove, 'D', "ABC", "ABC"},
                      CursorCase{"AdditionDuringDispatch", "ABC", 'A', Act::Add, 'D', "ABC", "ABCD"},
                      CursorCase{"AdditionThenRemovalDuringDispatch", "ABC", 'A', Act::AddThenRemove, 'D', "ABC", "ABC"},
                      CursorCase{"ReentrantCall", "ABC", 'B', Act::Reenter, 'B', "ABABC", "ABC"},
                      CursorCase{"DoubleSubscription", "AAB", 'A', Act::None, 'A', "AAB", "AAB"},
                      CursorCase{"DoubleSubscriptionOneRemoval", "AAB", 'B', Act::Remove, 'A', "AAB", "AB"},
                      CursorCase{"FailingHandlerStopsTheDispatch", "ABC", 'B', Act::Throw, 'B', "AB", "ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventBus, CallWithoutSubscribersReturnsAtOnce)
{
    Event<> event("Empty");
    event.Call();
    // A call that finds no subscribers is not counted as an invocation.
    EXPECT_EQ(event.InvokeCount(), 0);
}

TEST(EventBus, SubscribersCompareByReceiverAndHandler)
{
    struct Receiver {
        int hits = 0;
        void First(int) { ++hits; }
        void Second(int) { hits += 10; }
    };
    Receiver a, b;
    IntEvent event("Equality");
    event.Add<&Receiver::First>(&a).Add<&Receiver::Second>(&a).Add<&Receiver::First>(&b);
    // Matching on the receiver alone would also drop Second and leave a at 0; matching on the
    // handler alone would drop b's First. The totals 10 and 1 rule out both.
    event.Remove<&Receiver::First>(&a); // only the pair (a, First)
    event.Call(0);
    EXPECT_EQ(a.hits, 10);
    EXPECT_EQ(b.hits, 1);
}

TEST(EventBus, FreeFunctionsAndKeyedCallablesAreRemovable)
{
    // Static because a lambda passed as a free function cannot capture, and so could not reach an
    // ordinary local.
    static int freeHits = 0;
    int keyedHits = 0;
    IntEvent event("Kinds");
    event += IntEvent::Subscriber::Free([](int v) { freeHits += v; });
    const int key = 0;
    event += IntEvent::Subscriber::Callable(&key, [&keyedHits](int v) { keyedHits += v; });
    event.Call(2);
    EXPECT_EQ(freeHits, 2);
    EXPECT_EQ(keyedHits, 2);

    // The address of key is enough to remove the callable; the lambda itself cannot be compared.
    // The call with 3 then raises only the free total, from 2 to 5.
    event -= IntEvent::Subscriber::Key(&key);
    event.Call(3);
    EXPECT_EQ(keyedHits, 2);
    EXPECT_EQ(freeHits, 5);
}

TEST(EventBus, KeyedCallableRemovingItselfKeepsItsCapturesAliveUntilItReturns)
{
    Event<> event("SelfRemoving");
    std::string seen;
    const int key = 0;
    std::string text = "captured";
    // The string is captured by copy and so lives inside the callable that is being removed.
    // Destroying the callable at the moment of removal would leave the next line reading freed
    // memory.
    event += Event<>::Subscriber::Callable(&key, [&event, &seen, &key, text] {
        event -= Event<>::Subscriber::Key(&key);
        seen = text; // read after removal: must still be valid
    });
    event.Call();
    EXPECT_EQ(seen, "captured");
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventBus, SubscribeVoidIgnoresArgumentsAndCannotBeRemovedByKey)
{
    Event<int, int> event("Void");
    int hits = 0;
    event.SubscribeVoid([&hits] { ++hits; });
    // A void subscription has no key of its own, and a null key must not match it by accident.
    event -= Event<int, int>::Subscriber::Key(nullptr);
    event.Call(1, 2);
    EXPECT_EQ(hits, 1);
}

TEST(EventRegistry, HoldsAllEventsGameEventsFirstInDeclarationOrder)
{
    const auto& registry = Vellox::Events::events();
    ASSERT_EQ(registry.Count(), 134u);
    const auto& ordered = registry.Ordered();
    EXPECT_EQ(ordered.front()->Name(), "BotCoinCollected");
    // Game events fill places 0 to 40 and the framework's begin at 41, so the sums below count
    // from that offset. Adding or moving a declaration shifts these numbers and the total above.
    EXPECT_EQ(ordered[40]->Name(), "ButtonShaked");
    EXPECT_EQ(ordered[41]->Name(), "AdEnabled");
    EXPECT_EQ(ordered[41 + 60]->Name(), "RemoteParametersReceived");
    EXPECT_EQ(ordered[41 + 61]->Name(), "PostReset");
    EXPECT_EQ(ordered.back()->Name(), "EditorVibrationSettingsChanged");
    // A capacity above the constant would show that the list had outgrown the room planned for it.
    EXPECT_LE(ordered.capacity(), Vellox::Events::registryCapacity);
}

TEST(EventRegistry, LookupByNameGivesTheStaticFieldsEvent)
{
    const auto& registry = Vellox::Events::events();
    // The cast gives both sides the same base pointer type, so this compares identity: the lookup
    // returns the static event itself, not a copy.
    EXPECT_EQ(&registry["LevelStarted"], static_cast<Vellox::IEvent*>(&Vellox::Events::LevelStarted));
    EXPECT_EQ(&registry["PointerDown"], static_cast<Vellox::IEvent*>(&Vellox::Application::Events::PointerDown));
    // An unknown name throws instead of creating an entry, so a misspelt event cannot pass
    // unnoticed.
    EXPECT_THROW(registry["NoSuchEvent"], Vellox::KeyNotFoundError);
}

TEST(EventRegistry, EventsBoundByNameRunWhenTheFieldIsRaised)
{
    int hits = 0;
    Vellox::Events::events()["SkinRejected"].SubscribeVoid([&hits] { ++hits; });
    Vellox::Application::Events::SkinRejected.Call();
    EXPECT_EQ(hits, 1);
}

TEST(EventRegistry, RequestResetRunsEveryPreResetThenResetThenPostReset)
{
    std::string log;
    // Subscribed in the reverse order and twice over, so the sorted log can only come from the
    // order in which RequestReset raises the three events, each finishing its subscribers before
    // the next begins.
    for (int i = 0; i < 2; ++i) {
        Vellox::Events::PostReset.SubscribeVoid([&log] { log += "3"; });
        Vellox::Events::Reset.SubscribeVoid([&log] { log += "2"; });
        Vellox::Events::PreReset.SubscribeVoid([&log] { log += "1"; });
    }
    Vellox::Events::RequestReset();
    EXPECT_EQ(log, "112233");
}

} // namespace
