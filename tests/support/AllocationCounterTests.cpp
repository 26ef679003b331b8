/*
 * Checks the counter by reading AllocationCount() before and after a piece of work and comparing
 * the difference. The first test expects exactly one count for each kind of request, the second
 * expects at least the ten made on a worker thread, and the third ties the count to the physics
 * pool's own reuse figure. The count covers the whole process, so unrelated requests can land in
 * the same window; the last two tests therefore check lower bounds only.
 */
#include "tests/support/AllocationCounter.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Called through volatile pointers so the optimiser cannot drop a request and its release.
void* (*volatile mallocFn)(std::size_t) = std::malloc;
void* (*volatile callocFn)(std::size_t, std::size_t) = std::calloc;
void* (*volatile reallocFn)(void*, std::size_t) = std::realloc;
void* (*volatile alignedFn)(std::size_t, std::size_t) = std::aligned_alloc;
void (*volatile freeFn)(void*) = std::free;
// Storing the pointer here is a visible side effect, so the new[] and delete[] pair cannot be
// elided as a unit.
void* volatile sink = nullptr;

struct Request {
    const char* name;
    std::function<void()> run;
};

// Gives the growth of the count while run executes. Frees do not lower it, so a body that
// allocates and releases one block yields 1.
long long Counted(const std::function<void()>& run)
{
    const long long before = TestSupport::AllocationCount();
    run();
    return TestSupport::AllocationCount() - before;
}

} // namespace

TEST(AllocationCounter, CountsEachRequestOfTheMallocFamilyAndOfOperatorNewOnce)
{
    if (!TestSupport::CountsMalloc()) GTEST_SKIP() << "the sanitizer's runtime owns malloc in this build";
    // The std::function objects are built here, before any reading is taken, so storage they might
    // need stays out of the counts.
    const Request requests[] = {
        {"malloc", [] { freeFn(mallocFn(24)); }},
        {"calloc", [] { freeFn(callocFn(3, 8)); }},
        {"realloc", [] { freeFn(reallocFn(nullptr, 40)); }},
        {"aligned_alloc", [] { freeFn(alignedFn(64, 128)); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, 100) == 0) freeFn(p);
         }},
        {"new",
         [] {
             sink = new char[64];
             delete[] static_cast<char*>(sink);
         }},
    };
    for (const Request& r : requests) EXPECT_EQ(Counted(r.run), 1) << r.name;
}

TEST(AllocationCounter, CountsRequestsOfOtherThreads)
{
    if (!TestSupport::CountsMalloc()) GTEST_SKIP() << "the sanitizer's runtime owns malloc in this build";
    std::thread worker;
    // Read before the thread starts and again after join(), so all ten requests fall between the
    // two readings.
    const long long before = TestSupport::AllocationCount();
    worker = std::thread([] {
        for (int i = 0; i < 10; ++i) freeFn(mallocFn(16));
    });
    worker.join();
    // Starting the thread allocates too; at least the worker's ten requests are seen.
    EXPECT_GE(TestSupport::AllocationCount() - before, 10);
}

// Bullet's requests that the physics pool serves from its free lists still count.
TEST(AllocationCounter, CountsRequestsThePhysicsPoolServesAgain)
{
    Engine::Scene scene;
    Engine::PhysicsWorld physics(&scene);
    auto cycle = [&] {
        Engine::SceneObject& o = scene.CreateObject("box");
        o.AddComponent<Engine::BoxCollider>();
        physics.Step(1.0f / 60.0f);
        scene.Destroy(o);
        scene.EndFrame();
        physics.Step(1.0f / 60.0f);
    };
    // The first round leaves released blocks in the pool, which gives the second, measured round
    // something to reuse.
    cycle();
    const std::uint64_t reusesBefore = Engine::PhysicsPoolReuses();
    const long long before = TestSupport::AllocationCount();
    cycle();
    const auto reuses = static_cast<long long>(Engine::PhysicsPoolReuses() - reusesBefore);
    // Without at least one reuse the next check would hold trivially, with nothing served from the
    // free lists.
    EXPECT_GT(reuses, 0);
    EXPECT_GE(TestSupport::AllocationCount() - before, reuses);
}
