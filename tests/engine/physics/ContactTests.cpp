#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace PhysicsTest;
using Log = std::vector<std::string>;

namespace {

// A racer-sized box walking along +z through a coin-sized trigger at z = 3.
struct RacerAndCoin : World {
    // Members are built in the order they are declared, so the racer is created before the coin
    // and comes first in the expected logs.
    Engine::BoxCollider& racer = Box("racer", {0, 0.5f, 0}, {0.8f, 1, 1}, kCharacter);
    Engine::SphereCollider& coin = Sphere("coin", {0, 0.5f, 3}, 0.3f, kInteractable, true);

    // Moves in equal parts, stepping after each, and lands on z in the last frame. Each position
    // is worked out from the start, so rounding does not build up.
    void WalkTo(float z, int frames)
    {
        const float from = racer.GetTransform().Position().z;
        for (int i = 1; i <= frames; ++i) {
            racer.GetTransform().SetPosition({0, 0.5f, from + (z - from) * i / frames});
            Step();
        }
    }
};

} // namespace

TEST(Contacts, TriggerEnteredOnceNotifiesOncePerSide)
{
    RacerAndCoin w;
    w.Step(3);
    EXPECT_TRUE(w.TakeLog().empty());
    w.WalkTo(3, 30); // the coin stays inside the box for many frames
    EXPECT_EQ(w.TakeLog(), (Log{"racer.Trigger(coin)", "coin.Trigger(racer)"}));
    w.Step(10);
    EXPECT_TRUE(w.TakeLog().empty());
}

TEST(Contacts, SeparatingAndTouchingAgainNotifiesAgain)
{
    RacerAndCoin w;
    w.WalkTo(3, 10);
    w.WalkTo(6, 10);
    // The two lines come from entering; leaving the coin adds none.
    EXPECT_EQ(w.TakeLog().size(), 2u);
    EXPECT_EQ(w.physics.TouchingPairCount(), 0u);
    w.WalkTo(3, 10);
    EXPECT_EQ(w.TakeLog(), (Log{"racer.Trigger(coin)", "coin.Trigger(racer)"}));
}

TEST(Contacts, SolidPairsGiveCollisionEnterToBothObjects)
{
    World w;
    w.Box("wall", {0, 0, 2}, {4, 2, 0.5f}, kObstacle);
    auto& racer = w.Box("racer", {0, 0, 0}, {1, 1, 1}, kCharacter);
    w.Step();
    // The racer now spans z 1..2 and the wall starts at 1.75, so they overlap. The wall was
    // created first and is therefore notified first.
    racer.GetTransform().SetPosition({0, 0, 1.5f});
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"wall.Collision(racer)", "racer.Collision(wall)"}));
}

// A way to take the racer out of the simulation and the matching way to bring it back.
struct SilenceCase {
    const char* name;
    std::function<void(Engine::BoxCollider& racer)> silence;
    std::function<void(Engine::BoxCollider& racer)> restore;
};
void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class SilencedCollider : public testing::TestWithParam<SilenceCase> {};

TEST_P(SilencedCollider, TakesPartInNothingAndNotifiesWhenBackWhileTouching)
{
    RacerAndCoin w;
    GetParam().silence(w.racer);
    w.WalkTo(3, 10);
    w.Step(5);
    EXPECT_TRUE(w.TakeLog().empty());
    std::vector<Engine::Collider*> found;
    // The mask lets every layer through and the coin lies inside this box, so a count of 0 means
    // that the query skips triggers as well as the silenced racer.
    EXPECT_EQ(w.physics.OverlapBox({0, 0.5f, 3}, {1, 1, 1}, glm::quat(1, 0, 0, 0), ~0u, found), 0u);

    GetParam().restore(w.racer);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"racer.Trigger(coin)", "coin.Trigger(racer)"}));
    // Silenced and restored while still touching, across a step or within one frame: a new entry.
    GetParam().silence(w.racer);
    w.Step();
    GetParam().restore(w.racer);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"racer.Trigger(coin)", "coin.Trigger(racer)"}));
    // No step falls between the two calls, so comparing only what touches at each step would miss
    // the change. The pair has to be forgotten when the collider goes out.
    GetParam().silence(w.racer);
    GetParam().restore(w.racer);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"racer.Trigger(coin)", "coin.Trigger(racer)"}));
}

INSTANTIATE_TEST_SUITE_P(Contacts, SilencedCollider,
                         testing::Values(SilenceCase{"DisabledCollider", [](auto& r) { r.SetEnabled(false); },
                                                     [](auto& r) { r.SetEnabled(true); }},
                                         SilenceCase{"InactiveObject", [](auto& r) { r.Object().SetActive(false); },
                                                     [](auto& r) { r.Object().SetActive(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, InactiveParentSilencesChildCollider)
{
    World w;
    Engine::SceneObject& parent = w.Object("parent", {0, 0, 0}, kDefault);
    w.Box("child", {0, 0, 0}, {1, 1, 1}, kCharacter, false, &parent);
    w.Box("rock", {0, 0, 0.5f}, {1, 1, 1}, kObstacle);
    parent.SetActive(false);
    w.Step(3);
    EXPECT_TRUE(w.TakeLog().empty());
    // The child was never switched off itself; it returns with its parent and enters the contact
    // afresh.
    parent.SetActive(true);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"child.Collision(rock)", "rock.Collision(child)"}));
}

TEST(Contacts, NearMissIsNoContact)
{
    World w;
    w.Box("a", {0, 0, 0}, {1, 1, 1});
    w.Box("b", {1.02f, 0, 0}, {1, 1, 1}); // 0.02 gap
    w.Sphere("s", {0, 0, 1.01f}, 0.5f);   // 0.01 from a's face
    auto& floor = w.Object("floor", {0, -0.51f, 0}, kDefault).AddComponent<Engine::MeshCollider>();
    const std::vector<glm::vec3> quad{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    floor.SetTriangles(quad, std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}); // 0.01 under a
    w.Step(2);
    EXPECT_TRUE(w.TakeLog().empty());
    EXPECT_EQ(w.physics.TouchingPairCount(), 0u);
}

TEST(Contacts, NewPairsAreDeliveredInCreationOrder)
{
    World w;
    w.Box("hub", {0, 0, 0}, {1, 1, 1});
    w.Box("first", {0.9f, 0, 0}, {1, 1, 1});
    w.Box("second", {-0.9f, 0, 0}, {1, 1, 1});
    w.Step();
    EXPECT_EQ(w.TakeLog(),
              (Log{"hub.Collision(first)", "first.Collision(hub)", "hub.Collision(second)", "second.Collision(hub)"}));
}

TEST(Contacts, CollidersOfOneObjectNeverPair)
{
    World w;
    auto& box = w.Box("coin", {0, 0, 0}, {1, 1, 1});
    // The sphere sits in the middle of the box, so only their shared object keeps them from
    // pairing.
    box.Object().AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
    w.Step(2);
    EXPECT_TRUE(w.TakeLog().empty());
}

TEST(Contacts, LayersThatDoNotCollideNeverNotify)
{
    World w;
    Engine::CollisionMatrix m;
    m.SetCollides(kObstacle, kInteractable, false);
    m.SetCollides(kCharacter, kCharacter, false);
    w.physics.SetCollisionMatrix(m);
    w.Box("rock", {0, 0, 0}, {1, 1, 1}, kObstacle);
    w.Box("pad", {0, 0, 0.5f}, {1, 1, 1}, kInteractable, true);
    // The racers overlap far from the other pair and stay forbidden throughout, so they must add
    // nothing to any log below.
    w.Box("racer1", {5, 0, 0}, {1, 1, 1}, kCharacter);
    w.Box("racer2", {5, 0, 0.5f}, {1, 1, 1}, kCharacter);
    w.Step(3);
    EXPECT_TRUE(w.TakeLog().empty());

    // Allowing a pair later lets it meet; forbidding it again ends it without an event.
    m.SetCollides(kObstacle, kInteractable, true);
    w.physics.SetCollisionMatrix(m);
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"rock.Trigger(pad)", "pad.Trigger(rock)"}));
    m.SetCollides(kObstacle, kInteractable, false);
    w.physics.SetCollisionMatrix(m);
    w.Step();
    EXPECT_EQ(w.physics.TouchingPairCount(), 0u);
    EXPECT_TRUE(w.TakeLog().empty());
}

TEST(Contacts, ChangingLayerRefiltersThePair)
{
    World w;
    Engine::CollisionMatrix m;
    m.SetCollides(kDefault, kCharacter, false);
    w.physics.SetCollisionMatrix(m);
    auto& rock = w.Box("rock", {0, 0, 0}, {1, 1, 1}, kObstacle);
    w.Box("racer", {0, 0, 0.5f}, {1, 1, 1}, kCharacter);
    w.Step();
    EXPECT_EQ(w.TakeLog().size(), 2u);
    // Default and Character do not collide in this matrix, so the pair ends although nothing has
    // moved.
    rock.Object().SetLayer(kDefault);
    w.Step();
    EXPECT_EQ(w.physics.TouchingPairCount(), 0u);
    rock.Object().SetLayer(kObstacle);
    w.Step();
    // Only the new entry is in the log, so the layer change itself told nobody.
    EXPECT_EQ(w.TakeLog(), (Log{"rock.Collision(racer)", "racer.Collision(rock)"}));
}

TEST(Contacts, ColliderDisabledByAHookGetsNoFurtherNotification)
{
    World w;
    auto& coin = w.Sphere("coin", {0, 0, 0}, 0.5f, kInteractable, true);
    w.Box("racer", {0, 0, 0}, {1, 1, 1}, kCharacter);
    coin.Object().GetComponent<ContactLog>()->onContact = [&](Engine::Collider&) {
        coin.SetEnabled(false);
    }; // a coin is collected once
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"coin.Trigger(racer)"}));
    w.Step(3);
    EXPECT_TRUE(w.TakeLog().empty());
}

TEST(Contacts, HookThatDestroysAnObjectIsSafe)
{
    World w;
    auto& a = w.Box("a", {0, 0, 0}, {1, 1, 1});
    auto& b = w.Box("b", {0, 0, 0.5f}, {1, 1, 1});
    w.Box("c", {0, 0, -0.6f}, {1, 1, 1});
    Engine::SceneObject& victim = b.Object();
    a.Object().GetComponent<ContactLog>()->onContact = [&](Engine::Collider& other) {
        if (&other.Object() == &victim) w.scene.Destroy(victim); // immediate outside a frame
    };
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"a.Collision(b)", "a.Collision(c)", "c.Collision(a)"}));
    EXPECT_EQ(w.physics.ColliderCount(), 2u);
}

TEST(Contacts, RuntimeDeliversInThePhysicsPhaseAfterLateUpdate)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::CollisionMatrix matrix;
    Engine::InstallPhysics(runtime, matrix);

    struct Mover : Engine::Component {
        // Must be set before the first Step, since both hooks write through it.
        Log* log = nullptr;
        void LateUpdate() override
        {
            log->push_back("LateUpdate");
            GetTransform().SetPosition({0, 0, 0});
        }
        void OnTriggerEnter(Engine::Collider& other) override { log->push_back("Trigger(" + other.Object().Name() + ")"); }
    };
    Log log;
    Engine::SceneObject& racer = runtime.GetScene().CreateObject("racer");
    // Starts well away from the coin at the origin, so a contact can come only from the move made
    // in LateUpdate.
    racer.GetTransform().SetPosition({0, 0, 10});
    racer.AddComponent<Engine::BoxCollider>();
    racer.AddComponent<Mover>().log = &log;
    runtime.GetScene().CreateObject("coin").AddComponent<Engine::SphereCollider>().SetIsTrigger(true);

    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    // The trigger in the first frame shows that physics runs after LateUpdate and sees its move at
    // once. The second frame adds no trigger because the pair is still touching.
    EXPECT_EQ(log, (Log{"LateUpdate", "Trigger(coin)", "LateUpdate"}));
    Engine::ShutdownPhysics();
}

// A step visits only what moved since the last one. A collider that moves and is then destroyed
// between steps leaves its slot to the next collider made, which must pair as new exactly once;
// a body that rested for a long time still pairs when it moves again.
TEST(Contacts, MovedThenDestroyedBetweenStepsLeavesNoTraceAndRestingBodiesWakeWhenMoved)
{
    World w;
    w.Box("post", {0, 0, 0}, {1, 1, 1});
    auto& mover = w.Box("mover", {0, 0, 5}, {1, 1, 1});
    auto& sleeper = w.Box("sleeper", {5, 0, 0}, {1, 1, 1});
    w.Step(3);
    EXPECT_TRUE(w.TakeLog().empty());

    mover.GetTransform().SetPosition({0, 0, 4}); // moved, so listed for the next step...
    w.scene.Destroy(mover.Object());             // ...and gone before it
    w.Box("late", {0, 0, 0.5f}, {1, 1, 1});
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"post.Collision(late)", "late.Collision(post)"}));
    w.Step(5);
    EXPECT_TRUE(w.TakeLog().empty()) << "a touching pair is new once";
    EXPECT_EQ(w.physics.TouchingPairCount(), 1u);

    w.Step(120); // the sleeper has stood still for two seconds
    sleeper.GetTransform().SetPosition({0.5f, 0, -0.5f});
    w.Step();
    // Its face meets the late box's at z = 0: touching counts.
    EXPECT_EQ(w.TakeLog(), (Log{"post.Collision(sleeper)", "sleeper.Collision(post)", "sleeper.Collision(late)",
                                "late.Collision(sleeper)"}));
    EXPECT_EQ(w.physics.TouchingPairCount(), 3u) << "post-late, post-sleeper and sleeper-late";
}

// Most moves stay inside the broadphase box the body's last tree update left it (that box reaches ahead),
// and those skip the tree. The body's own box must still follow it: a sphere that steps a hair off a
// touch and back within that room touches again.
TEST(Contacts, ASphereSteppingOffATouchAndBackWithinItsBroadphaseRoomTouchesAgain)
{
    World w;
    w.Box("post", {0, 0, 0}, {1, 1, 1});
    auto& coin = w.Sphere("coin", {0.875f, 0, 0}, 0.25f, kDefault, true);
    w.Step();
    EXPECT_TRUE(w.TakeLog().empty());

    coin.GetTransform().SetPosition({0.75f, 0, 0}); // onto the face at x = 0.5: a touch
    w.Step();
    EXPECT_EQ(w.TakeLog(), (Log{"post.Trigger(coin)", "coin.Trigger(post)"}));
    for (int i = 0; i < 3; ++i) {
        coin.GetTransform().SetPosition({0.78125f, 0, 0}); // off by 1/32, inside the room the last update left
        w.Step();
        EXPECT_EQ(w.physics.TouchingPairCount(), 0u) << "round " << i;
        coin.GetTransform().SetPosition({0.75f, 0, 0});
        w.Step();
        EXPECT_EQ(w.TakeLog(), (Log{"post.Trigger(coin)", "coin.Trigger(post)"})) << "round " << i;
    }
}

// Pairs whose broadphase boxes no longer meet are dropped as bodies go on moving, so the pairs measured
// each step are those near the movers, not every pair a racer made along the course.
TEST(Contacts, PairsLeftBehindLeaveTheBroadphase)
{
    World w;
    for (int i = 0; i < 20; ++i) w.Box("post" + std::to_string(i), {0, 0, 2.0f * i}, {1, 1, 1}, kObstacle, true);
    auto& racer = w.Box("racer", {0, 0, -2}, {1, 1, 1}, kCharacter);
    w.Step();
    EXPECT_EQ(w.physics.BroadphasePairCount(), 0u);
    std::size_t most = 0;
    for (int frame = 1; frame <= 120; ++frame) { // 0.5 a frame, to 20 units past the last post
        racer.GetTransform().SetPosition({0, 0, -2 + 0.5f * frame});
        w.Step();
        most = std::max(most, w.physics.BroadphasePairCount());
    }
    EXPECT_EQ(w.TakeLog().size(), 40u) << "each post was entered, both sides told";
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, 3u) << "only the posts around the racer";
    EXPECT_EQ(w.physics.BroadphasePairCount(), 0u);
}
