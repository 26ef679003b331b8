#include "PhysicsFixture.h"

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

using namespace PhysicsTest;
using Log = std::vector<std::string>;

namespace {

enum class Obstacle { Box, Mesh, Trigger };

struct RateRow {
    const char* name;
    float fps;
    Obstacle obstacle;
};

void PrintTo(const RateRow& row, std::ostream* os) { *os << row.name; }

const RateRow kRates[] = {
    {"Box60fps", 60, Obstacle::Box},   {"Box10fps", 10, Obstacle::Box},         {"Mesh60fps", 60, Obstacle::Mesh},
    {"Mesh10fps", 10, Obstacle::Mesh}, {"Trigger60fps", 60, Obstacle::Trigger}, {"Trigger10fps", 10, Obstacle::Trigger},
    {"Box4fps", 4, Obstacle::Box},
};

// A racer's head (a 0.5 box) moved by its transform at 15 units per second along +z through a 0.1 thick
// wall at z = 5; at 10 fps it jumps 1.5 per frame, so no frame ends touching the wall.
struct ThinWall : World {
    explicit ThinWall(Obstacle kind)
    {
        if (kind == Obstacle::Mesh) {
            // Two triangles across the lane, facing the head.
            auto& o = Object("wall", {0, 0.5f, 5.05f}, kObstacle);
            std::vector<glm::vec3> positions{{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
            std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
            o.AddComponent<Engine::MeshCollider>().SetTriangles(positions, indices);
        } else {
            Box("wall", {0, 0.5f, 5.05f}, {4, 2, 0.1f}, kObstacle, kind == Obstacle::Trigger);
        }
        head = &Box("head", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, kCharacter);
    }

    void Run(float fps, float speed, float until)
    {
        const float dt = 1.0f / fps;
        Step();
        for (float z = 0; z < until;) {
            z += speed * dt;
            head->GetTransform().SetPosition({0, 0.5f, z});
            physics.Step(dt);
        }
    }

    Engine::BoxCollider* head = nullptr;
};

class ThinObstacle : public ::testing::TestWithParam<RateRow> {};

TEST_P(ThinObstacle, AMovingHeadTouchesItOnceWhateverTheFrameRate)
{
    ThinWall w(GetParam().obstacle);
    w.Run(GetParam().fps, 15.0f, 10.0f);
    const char* kind = GetParam().obstacle == Obstacle::Trigger ? "Trigger" : "Collision";
    EXPECT_EQ(w.TakeLog(), (Log{std::string("wall.") + kind + "(head)", std::string("head.") + kind + "(wall)"}));
    EXPECT_EQ(w.physics.TouchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, ThinObstacle, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<RateRow>& info) { return std::string(info.param.name); });

} // namespace

// A rigid body's own velocity moves it through the wall in one slow step.
TEST(FrameRateContacts, ARigidBodyStepThroughAWallIsAContact)
{
    ThinWall w(Obstacle::Box);
    auto& body = w.head->Object().AddComponent<Engine::Rigidbody>();
    body.SetVelocity({0, 0, 20});
    w.Step();
    w.physics.Step(0.3f); // 6 units in one step: from z = 0.33 to 6.33
    EXPECT_EQ(w.TakeLog(), (Log{"wall.Collision(head)", "head.Collision(wall)"}));
}

// A move longer than the sweep limit is a teleport (a pooled object put somewhere new): nothing on the way counts.
TEST(FrameRateContacts, ATeleportFartherThanTheSweepLimitTouchesNothingOnTheWay)
{
    ThinWall w(Obstacle::Box);
    w.Step();
    w.head->GetTransform().SetPosition({0, 0.5f, w.physics.MaxSweepDistance() + 1.0f});
    w.Step();
    EXPECT_TRUE(w.TakeLog().empty());
    // Within the limit, the same jump is a contact.
    w.head->GetTransform().SetPosition({0, 0.5f, 0});
    w.physics.SetMaxSweepDistance(100.0f);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"wall.Collision(head)", "head.Collision(wall)"}));
}

// A query between steps syncs the colliders; the step still sweeps from where the last step left them.
TEST(FrameRateContacts, QueriesBetweenStepsDoNotHideTheMove)
{
    ThinWall w(Obstacle::Box);
    w.Step();
    w.head->GetTransform().SetPosition({0, 0.5f, 7});
    std::vector<Engine::Collider*> found;
    w.physics.OverlapBox({0, 0.5f, 7}, {0.25f, 0.25f, 0.25f}, glm::quat(1, 0, 0, 0), ~0u, found);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"wall.Collision(head)", "head.Collision(wall)"}));
}

// A handler that throws is logged; the other side still hears the contact and the world keeps stepping.
TEST(FrameRateContacts, AThrowingContactHookStopsNothing)
{
    ThinWall w(Obstacle::Box);
    auto& coin = w.Sphere("coin", {0, 0.5f, 8}, 0.3f, kInteractable, true);
    w.scene.Find("wall")->GetComponent<ContactLog>()->onContact = [](Engine::Collider&) {
        throw std::runtime_error("hook broke");
    };
    w.Run(10, 15.0f, 10.0f);
    EXPECT_EQ(w.TakeLog(),
              (Log{"wall.Collision(head)", "head.Collision(wall)", "head.Trigger(coin)", "coin.Trigger(head)"}));
    (void)coin;
}
