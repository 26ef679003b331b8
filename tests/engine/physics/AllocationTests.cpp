#include "bench/common/AllocationCounter.h"
#include "RaceScene.h"

#include <gtest/gtest.h>

// The engine routes Bullet's memory through ::operator new, so the counter sees it too.
TEST(PhysicsAllocations, RaceFramesAllocateNothingOnceWarm)
{
    PhysicsTest::RaceScene race(5, 300, 30);
    for (int i = 0; i < 2 * PhysicsTest::RaceScene::kPeriod; ++i) race.Frame();
    const long contactsBefore = race.contacts, hitsBefore = race.hits;
    const long long before = BenchAlloc::Count();
    for (int i = 0; i < 2 * PhysicsTest::RaceScene::kPeriod; ++i) race.Frame();
    const long long allocations = BenchAlloc::Count() - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(race.contacts, contactsBefore);  // contacts and query hits did happen meanwhile
    EXPECT_GT(race.hits, hitsBefore);
}
