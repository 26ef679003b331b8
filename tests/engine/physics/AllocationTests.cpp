#include "tests/support/AllocationCounter.h"
#include "tests/support/RaceScene.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    EXPECT_GT(race.contacts, contactsBefore); // contacts and query hits did happen meanwhile
    EXPECT_GT(race.hits, hitsBefore);
}

namespace {

// A course whose pieces come and go as pooled elements do: coins collected by a racer are
// disabled by their hook and come back ahead of it; obstacles rest for longer than a second
// between moves; one block's pieces are switched off (their object made inactive) behind the
// racer and on again ahead. The pieces, once made, are never destroyed.
struct PooledCourse {
    static constexpr int kCoins = 24, kResting = 6, kBlock = 10, kLap = 480;

    struct Collect : Engine::Component {
        std::vector<Engine::Collider*>* collected = nullptr;
        void OnTriggerEnter(Engine::Collider&) override
        {
            auto* coin = Object().GetComponent<Engine::SphereCollider>();
            coin->SetEnabled(false);
            collected->push_back(coin);
        }
    };

    PooledCourse()
    {
        Engine::CollisionMatrix matrix = Engine::CollisionMatrix::None();
        matrix.SetCollides(kRacer, kObstacle, true);
        matrix.SetCollides(kRacer, kCoin, true);
        physics.SetCollisionMatrix(matrix);
        collected.reserve(kCoins);
        found.reserve(64);
        for (int i = 0; i < kCoins; ++i) {
            Engine::SceneObject& o = scene.CreateObject("coin");
            o.SetLayer(kCoin);
            o.GetTransform().SetPosition({0, 0.5f, 4.0f + 8.0f * i});
            o.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
            o.AddComponent<Collect>().collected = &collected;
        }
        for (int i = 0; i < kResting; ++i) {
            Engine::SceneObject& o = scene.CreateObject("obstacle");
            o.SetLayer(kObstacle);
            o.GetTransform().SetPosition({3, 0.5f, 20.0f + 30.0f * i});
            o.AddComponent<Engine::BoxCollider>();
            resting.push_back(&o);
        }
        block = &scene.CreateObject("block");
        for (int i = 0; i < kBlock; ++i) {
            Engine::SceneObject& o = scene.CreateObject("piece", block);
            o.SetLayer(kObstacle);
            o.GetTransform().SetLocalPosition({-3, 0.5f, 2.0f * i});
            o.AddComponent<Engine::BoxCollider>();
        }
        Engine::SceneObject& r = scene.CreateObject("racer");
        r.SetLayer(kRacer);
        racer = &r.AddComponent<Engine::BoxCollider>();
        racer->SetSize({0.8f, 1, 1});
    }

    void Frame()
    {
        const int f = frame++ % kLap;
        const float z = 0.4f * static_cast<float>(f);
        racer->GetTransform().SetPosition({0, 0.5f, z});
        // A collected coin comes back on the next lap.
        if (f == 0) {
            for (Engine::Collider* coin : collected) coin->SetEnabled(true);
            collected.clear();
        }
        // Obstacles move for a third of a second every two seconds.
        for (std::size_t i = 0; i < resting.size(); ++i) {
            const int phase = (frame + 17 * static_cast<int>(i)) % 120;
            if (phase < 20) resting[i]->GetTransform().SetPosition({3.0f - 0.1f * phase, 0.5f, 20.0f + 30.0f * i});
        }
        // The block is laid ahead of the racer and taken away behind it.
        block->SetActive(true);
        block->GetTransform().SetPosition({0, 0, z + (f % 120 < 60 ? 10.0f : -30.0f)});
        if (f % 120 >= 60) block->SetActive(false);
        physics.Step(1.0f / 60.0f);
        hits += static_cast<long>(
            physics.OverlapBox(racer->GetTransform().Position(), {1, 1, 2}, glm::quat(1, 0, 0, 0), 1u << kObstacle, found));
        if (physics.BoxCast(racer->GetTransform().Position(), {0.4f, 0.5f, 0.5f}, {0, 0, 1}, 6.0f, 1u << kObstacle)) ++hits;
    }

    static constexpr int kObstacle = 8, kCoin = 9, kRacer = 10;
    Engine::Scene scene;
    Engine::PhysicsWorld physics{&scene};
    std::vector<Engine::Collider*> collected;
    std::vector<Engine::SceneObject*> resting;
    std::vector<Engine::Collider*> found;
    Engine::SceneObject* block = nullptr;
    Engine::BoxCollider* racer = nullptr;
    long hits = 0;
    int frame = 0;
};

} // namespace

// Colliders disabled and enabled again, objects switched off and on, and bodies that rest and move
// again keep their broadphase memory: Bullet asks for none once the course has run once.
TEST(PhysicsAllocations, PooledCollidersComingAndGoingAllocateNothingOnceWarm)
{
    PooledCourse course;
    for (int i = 0; i < 2 * PooledCourse::kLap; ++i) course.Frame();
    const long hitsBefore = course.hits;
    long collectedSeen = 0;
    const long long before = TestSupport::AllocationCount();
    for (int i = 0; i < 2 * PooledCourse::kLap; ++i) {
        course.Frame();
        collectedSeen = std::max<long>(collectedSeen, static_cast<long>(course.collected.size()));
    }
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
    // Meanwhile coins were collected, pieces were hit and the collected coins came back.
    EXPECT_GT(collectedSeen, PooledCourse::kCoins / 2);
    EXPECT_GT(course.hits, hitsBefore);
}
