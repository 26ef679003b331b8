// Its own executable: it replaces the global allocation functions to count what a call allocates.
#include "tests/support/AllocationCounter.h"
#include "game/core/Event.h"

#include <gtest/gtest.h>

namespace {

using IntEvent = Vellox::Event<int>;

TEST(EventAllocation, CallAllocatesNothing)
{
    struct Receiver {
        int sum = 0;
        void On(int v) { sum += v; }
    };
    Receiver r;
    IntEvent event("Alloc");
    const int key = 0;
    int keyed = 0;
    for (int i = 0; i < 8; ++i) event.Add<&Receiver::On>(&r);
    event += IntEvent::Subscriber::Callable(&key, [&keyed](int v) { keyed += v; });
    event.SubscribeVoid([&keyed] { ++keyed; });
    event.Call(1); // warm

    const long long before = TestSupport::AllocationCount();
    for (int i = 0; i < 100; ++i) event.Call(1);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
    EXPECT_EQ(r.sum, 8 * 101);
}

} // namespace
