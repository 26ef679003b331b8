#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

#include "tests/support/AllocationCounter.h"

using namespace Engine;

namespace {

struct Entity {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float alpha = 1.0f;
    int steps = 0;
};

// One frame of the kind of work a race does with tweens: entities build, name, find and
// stop sequences (each entity gets a new one every 4 frames; most finish before that),
// callbacks capture a few pointers, long loops keep running.
void Frame(std::array<Entity, 40>& entities, int frame)
{
    for (int i = 0; i < 10; ++i) {
        Entity& e = entities[static_cast<std::size_t>((frame * 10 + i) % entities.size())];
        Tweens::KillByTarget(&e);
        Tweens::CreateSequence()
            .Append(Tweens::BlendBy([&e] { return e.position; }, [&e](const glm::vec3& p) { e.position = p; },
                                    glm::vec3(0.0f, 0.0f, 1.5f), 0.03f)
                        .SetEase(Ease::InQuad))
            .Join(Tweens::FromTo<float>([&e](float a) { e.alpha = a; }, 1.0f, 0.0f, 0.02f))
            .AppendInterval(0.005f, 0.01f)
            .AppendCallback([&e, frame] { e.steps += frame & 1; })
            .SetId("button.animation.long.name")
            .SetTarget(&e)
            .OnComplete([&e] { ++e.steps; });
    }
    if (Tweens::IsPlayingById("button.animation.long.name")) Tweens::PauseById("idleLoop");
    Tweens::PlayById("idleLoop");
    Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
}

TEST(TweenAllocations, NoneOnceThePoolsAreWarm)
{
    Tweens::Initialize();
    std::array<Entity, 40> entities;
    // Endless spins, as every coin and crown has.
    for (Entity& e : entities) {
        Tweens::CreateSequence()
            .Append(Tweens::RotateBy([&e] { return e.rotation; }, [&e](const glm::quat& q) { e.rotation = q; },
                                     glm::vec3(0.0f, 360.0f, 0.0f), 3.0f))
            .SetLoops(-1, LoopType::Incremental)
            .SetId("idleLoop");
    }
    int frame = 0;
    for (; frame < 120; ++frame) Frame(entities, frame);

    const long long before = TestSupport::AllocationCount();
    for (; frame < 720; ++frame) Frame(entities, frame);
    const long long allocations = TestSupport::AllocationCount() - before;

    EXPECT_EQ(allocations, 0) << "allocations in 600 warm frames";
    EXPECT_GT(entities[0].steps, 0) << "the work really ran";
    Tweens::Shutdown();
}

} // namespace
