#include "tests/support/AllocationCounter.h"
#include "tests/support/RaceScene.h"

#include <gtest/gtest.h>

// The counter sees Bullet's requests too, also those its pool serves again.
TEST(PhysicsAllocations, RaceFramesAllocateNothingOnceWarm)
{
    TestSupport::RaceScene race(5, 300, 30);
    for (int i = 0; i < 2 * TestSupport::RaceScene::kPeriod; ++i) race.Frame();
    const long contactsBefore = race.contacts, hitsBefore = race.hits;
    const long long before = TestSupport::AllocationCount();
    for (int i = 0; i < 2 * TestSupport::RaceScene::kPeriod; ++i) race.Frame();
    const long long allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(race.contacts, contactsBefore);  // contacts and query hits did happen meanwhile
    EXPECT_GT(race.hits, hitsBefore);
}
