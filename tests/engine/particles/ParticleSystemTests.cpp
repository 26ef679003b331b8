/*
 * Runs particle systems frame by frame in a headless runtime and checks emission, lifetime,
 * simulation space, capacity and playback state. The fixture seeds the random generator and
 * installs the particle step; AddSystem and MakeSystem hand out silent systems, a test sets fields
 * and calls Play or Emit, Frames steps the runtime, and the resulting counts and positions are
 * compared with values worked out by hand. Random numbers, the time scale and the list of active
 * systems are global, so tests share them.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using Engine::ParticleBurst;
using Engine::ParticleSimulationSpace;
using Engine::ParticleStopBehavior;
using Engine::ParticleSystem;
using Engine::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Engine::RuntimeOptions Headless()
{
    Engine::RuntimeOptions o;
    o.headless = true;
    return o;
}

// A headless runtime with the particle step installed; systems start without emission so each test sets
// exactly what it measures.
class ParticleFixture : public ::testing::Test {
protected:
    ParticleFixture() : runtime(Headless())
    {
        Engine::Random::Seed(7);
        Engine::ParticleSystems::Install(runtime);
    }

    ParticleSystem& AddSystem(SceneObject& object)
    {
        auto& ps = object.AddComponent<ParticleSystem>();
        // Added to a live object, it has just played on awake: start from a stopped, empty system.
        ps.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        EXPECT_FALSE(ps.IsPlaying());
        ps.playOnAwake = false;
        ps.rateOverTime = 0.0f;
        ps.startSpeed = {0.0f, 0.0f};
        // A hundred seconds outlasts every run here, so unless a test shortens it or hits the
        // capacity, the particle count equals the number emitted.
        ps.startLifetime = {100.0f, 100.0f};
        return ps;
    }
    ParticleSystem& MakeSystem(const std::string& name = "ps", SceneObject* parent = nullptr)
    {
        return AddSystem(runtime.GetScene().CreateObject(name, parent));
    }

    void Frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) runtime.Step(dt);
    }

    Engine::Runtime runtime;
};

// Valid for either simulation space, since SimulationToWorld takes stored positions to world
// space; index must be below ParticleCount.
glm::vec3 WorldPosition(const ParticleSystem& ps, std::size_t index)
{
    return glm::vec3(ps.SimulationToWorld() * glm::vec4(ps.Particles()[index].position, 1.0f));
}

} // namespace

TEST_F(ParticleFixture, StopLetsLiveParticlesFinishTheirLifetime)
{
    auto& ps = MakeSystem();
    ps.startLifetime = {1.0f, 1.0f};
    ps.rateOverTime = 30.0f;
    ps.Play();
    Frames(30);
    const std::size_t emitted = ps.ParticleCount();
    // 30 per second over 30 frames, half a second, gives 15; the bound leaves room for one lost to
    // rounding.
    ASSERT_GE(emitted, 14u);

    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    // An explicit Stop ends the playing state at once, though particles remain. A system whose
    // cycle simply runs out keeps playing until its last particle dies.
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.ParticleCount(), emitted);

    // Ages now run from 0 (born on the last frame) to just under 0.5 s: for 25 more frames every one lives...
    Frames(25);
    EXPECT_EQ(ps.ParticleCount(), emitted) << "no particle may die before its lifetime, none may be added";
    // ...after 35 the oldest have had their second, and after 65 the youngest too.
    Frames(10);
    EXPECT_LT(ps.ParticleCount(), emitted);
    EXPECT_GT(ps.ParticleCount(), 0u);
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsStopped());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleFixture, StopAndClearRemovesEverythingAtOnce)
{
    auto& ps = MakeSystem();
    ps.bursts = {{0.0f, 25}};
    ps.Play();
    Frames(2);
    ASSERT_EQ(ps.ParticleCount(), 25u);

    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsPlaying()) << "Clear removes particles, not the playing state";
    EXPECT_TRUE(ps.IsEmitting());

    ps.Emit(5);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsStopped());
}

struct BurstCase {
    const char* name;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    float seconds;
    float dt;
    std::size_t expected;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class BurstTest : public ParticleFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, EmitsExactlyItsCount)
{
    const BurstCase& c = GetParam();
    auto& ps = MakeSystem();
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.looping = c.looping;
    ps.Play();
    // Rounded, since 2 s divided by 1/60 s may come out just under 120 and a plain cast would drop
    // a frame.
    Frames(static_cast<int>(std::lround(c.seconds / c.dt)), c.dt);
    EXPECT_EQ(ps.ParticleCount(), c.expected);
}

// A burst at exactly the duration still fires, a later one never does. OncePerLoop sees three
// starts and three midpoints in 2.9 s, so 3 x (3 + 2) = 15. In LoopEndAndStartBothFire the starts
// at 0, 1 and 2 s give 3 and the ends at 1 and 2 s give 20, together 23.
INSTANTIATE_TEST_SUITE_P(
    Bursts, BurstTest,
    ::testing::Values(BurstCase{"AtStart", {{0.0f, 7}}, 1.0f, false, 2.0f, kFrame, 7},
                      BurstCase{"Midway", {{0.5f, 13}}, 1.0f, false, 2.0f, kFrame, 13},
                      BurstCase{"AtTheVeryEnd", {{1.0f, 4}}, 1.0f, false, 2.0f, kFrame, 4},
                      BurstCase{"OnAFrameBoundary", {{0.5f, 6}}, 1.0f, false, 2.0f, 0.25f, 6},
                      BurstCase{"SeveralInOneFrame", {{0.01f, 3}, {0.02f, 5}, {0.6f, 2}}, 1.0f, false, 1.5f, 0.25f, 10},
                      BurstCase{"AfterTheDurationNever", {{1.5f, 9}}, 1.0f, false, 3.0f, kFrame, 0},
                      BurstCase{"OncePerLoop", {{0.0f, 3}, {0.5f, 2}}, 1.0f, true, 2.9f, kFrame, 15},
                      BurstCase{"LoopEndAndStartBothFire", {{0.0f, 1}, {1.0f, 10}}, 1.0f, true, 2.5f, 0.125f, 23}),
    [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    float rate;
    float duration;
    float dt;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateTest : public ParticleFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, EmitsRateTimesDurationWithinOne)
{
    const RateCase& c = GetParam();
    auto& ps = MakeSystem();
    ps.rateOverTime = c.rate;
    ps.duration = c.duration;
    ps.looping = false;
    ps.Play();
    // Enough frames to cover the cycle, plus five so that rounding in the summed time cannot leave
    // it unfinished.
    Frames(static_cast<int>(std::ceil(c.duration / c.dt)) + 5, c.dt);
    EXPECT_FALSE(ps.IsEmitting());
    const double expected = static_cast<double>(c.rate) * c.duration;
    // CoarseFrames shows why the step must be cut at the cycle's end: its fourth 0.3 s frame runs
    // to 1.2 s, and emitting for all of it would give 72, not 60.
    EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), expected, 1.0);
    const std::size_t after = ps.ParticleCount();
    Frames(30, c.dt);
    EXPECT_EQ(ps.ParticleCount(), after) << "nothing is emitted after the cycle";
    EXPECT_TRUE(ps.IsPlaying()) << "playing lasts while particles live";
}

INSTANTIATE_TEST_SUITE_P(Rates, RateTest,
                         ::testing::Values(RateCase{"TenPerSecond", 10.0f, 1.0f, kFrame},
                                           RateCase{"FractionalRate", 33.3f, 2.5f, kFrame},
                                           RateCase{"CoarseFrames", 60.0f, 1.0f, 0.3f},
                                           RateCase{"OddFrames", 100.0f, 1.7f, 1.0f / 7.0f},
                                           RateCase{"MoreThanOnePerFrame", 1000.0f, 0.5f, kFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleFixture, LoopingRateKeepsEmittingAcrossCycles)
{
    auto& ps = MakeSystem();
    ps.rateOverTime = 20.0f;
    ps.duration = 0.5f;
    ps.looping = true;
    ps.Play();
    Frames(180);
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 60.0, 1.0);
}

TEST_F(ParticleFixture, ChildSystemsFollowPlayStopAndClearWithChildren)
{
    auto& parent = MakeSystem("parent");
    auto& child = MakeSystem("child", &parent.Object());
    auto& grandchild = MakeSystem("grandchild", &child.Object());
    auto& inactive = MakeSystem("inactive", &parent.Object());
    // Switched off before Play, because deactivating clears the playing state and the check below
    // expects it set.
    inactive.Object().SetActive(false);
    std::vector<ParticleSystem*> all{&parent, &child, &grandchild, &inactive};
    for (auto* ps : all) ps->rateOverTime = 60.0f;

    parent.Play();
    for (auto* ps : all) EXPECT_TRUE(ps->IsPlaying()) << ps->Object().Name();
    Frames(10);
    EXPECT_GT(grandchild.ParticleCount(), 0u);
    EXPECT_EQ(inactive.ParticleCount(), 0u) << "an inactive object does not simulate";

    parent.Stop(false);
    EXPECT_FALSE(parent.IsEmitting());
    EXPECT_TRUE(child.IsEmitting()) << "without children only the system itself stops";

    // The parent has already stopped, but the call must still reach every descendant.
    parent.Stop();
    for (auto* ps : all) EXPECT_FALSE(ps->IsEmitting()) << ps->Object().Name();
    EXPECT_GT(child.ParticleCount(), 0u) << "stopping leaves the particles to finish";
    EXPECT_TRUE(parent.IsAlive(true));

    parent.Clear(false);
    EXPECT_EQ(parent.ParticleCount(), 0u);
    EXPECT_GT(child.ParticleCount(), 0u);
    EXPECT_TRUE(parent.IsAlive(true)) << "its children still have particles";
    EXPECT_FALSE(parent.IsAlive(false));

    parent.Clear();
    for (auto* ps : all) EXPECT_EQ(ps->ParticleCount(), 0u) << ps->Object().Name();
    EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleFixture, LocalParticlesMoveWithTheObjectWorldParticlesStay)
{
    auto& mover = runtime.GetScene().CreateObject("mover");
    mover.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& local = AddSystem(mover.CreateChild("local"));
    auto& world = AddSystem(mover.CreateChild("world"));
    // Set before Emit, since a particle's position is stored in the space in use at its birth.
    world.simulationSpace = ParticleSimulationSpace::World;
    for (auto* ps : {&local, &world}) {
        ps->shape.type = Engine::ParticleShapeType::Point;
        ps->Emit(1);
    }
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    EXPECT_NEAR(glm::distance(WorldPosition(local, 0), start), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(WorldPosition(world, 0), start), 0.0f, 1e-5f);

    mover.GetTransform().SetLocalPosition({11.0f, 2.0f, 3.0f});
    mover.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(3);
    // The local particle sits at its system's origin, so the turn does not shift it and it lands
    // where the mover is.
    EXPECT_NEAR(glm::distance(WorldPosition(local, 0), glm::vec3(11.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(WorldPosition(world, 0), start), 0.0f, 1e-4f);
}

TEST_F(ParticleFixture, SpeedFollowsTheShapeDirectionInEitherSpace)
{
    auto& turned = runtime.GetScene().CreateObject("turned");
    turned.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // local +z is world +x
    auto& local = AddSystem(turned.CreateChild("local"));
    auto& world = AddSystem(turned.CreateChild("world"));
    world.simulationSpace = ParticleSimulationSpace::World;
    for (auto* ps : {&local, &world}) {
        ps->shape.type = Engine::ParticleShapeType::Point;
        ps->startSpeed = {2.0f, 2.0f};
        ps->Emit(1);
    }
    // One second at speed 2 covers 2 units along world +x. The world system has to turn the
    // shape's +z direction at emission; for the local one the object's matrix does it.
    Frames(60);
    for (auto* ps : {&local, &world}) {
        const glm::vec3 p = WorldPosition(*ps, 0);
        EXPECT_NEAR(p.x, 2.0f, 1e-3f) << ps->Object().Name();
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << ps->Object().Name();
    }
}

TEST_F(ParticleFixture, GravityPullsDownInWorldSpaceEvenForTurnedLocalSystems)
{
    auto& turned = runtime.GetScene().CreateObject("turned");
    turned.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto& ps = AddSystem(turned);
    ps.shape.type = Engine::ParticleShapeType::Point;
    // With the object turned 90 degrees about z, world down is local -x, so gravity has to be
    // brought into the local frame.
    ps.gravityModifier = 1.0f;
    ps.Emit(1);
    Frames(60);
    const glm::vec3 p = WorldPosition(ps, 0);
    // Explicit Euler over 60 steps: y = -g dt^2 (1 + 2 + ... + 60).
    EXPECT_NEAR(p.y, -9.81f * kFrame * kFrame * (60.0f * 61.0f / 2.0f), 1e-3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}

TEST_F(ParticleFixture, CapacityIsNeverExceeded)
{
    auto& ps = MakeSystem();
    ps.maxParticles = 50;
    ps.rateOverTime = 2000.0f;
    ps.bursts = {{0.0f, 500}, {0.3f, 500}};
    // Short, varied lifetimes free places all the time, so the cap is tested against refilling as
    // well as the first rush.
    ps.startLifetime = {0.2f, 0.6f};
    ps.Play();
    std::size_t highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_LE(ps.ParticleCount(), 50u) << "frame " << frame;
        highest = std::max(highest, ps.ParticleCount());
    }
    // Shows that the cap was reached, without which the check in the loop would prove little.
    EXPECT_EQ(highest, 50u);
    ps.Emit(1000);
    EXPECT_EQ(ps.ParticleCount(), 50u);

    ps.maxParticles = 10;
    // The check follows an Emit with the smaller cap in force: 50 live plus one requested must
    // come down to 10.
    ps.Emit(1);
    EXPECT_EQ(ps.ParticleCount(), 10u) << "a smaller capacity drops the particles beyond it";
}

TEST_F(ParticleFixture, NonLoopingSystemPlaysUntilItsLastParticleDies)
{
    auto& ps = MakeSystem();
    ps.duration = 0.5f;
    ps.looping = false;
    ps.startLifetime = {1.0f, 1.0f};
    ps.bursts = {{0.0f, 3}};
    ps.Play();
    // 40 frames are 0.67 s, past the 0.5 s cycle but within the 1 s lifetime; 30 more reach 1.17
    // s, when the burst is dead.
    Frames(40);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 3u);
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());

    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 3u) << "playing again starts a new cycle with its bursts";
}

TEST_F(ParticleFixture, DeactivationClearsAndPlayOnAwakeStartsAFreshCycle)
{
    auto& ps = MakeSystem();
    ps.playOnAwake = true;
    ps.bursts = {{0.0f, 4}};
    ps.looping = false;
    ps.duration = 1.0f;
    ps.Object().SetActive(false);
    // Reactivation is what triggers playOnAwake, which MakeSystem had turned off.
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    // 1.5 s runs past the 1 s cycle, so reactivation below has to restart a finished cycle, not
    // resume one.
    Frames(90);
    ASSERT_EQ(ps.ParticleCount(), 4u);
    ASSERT_FALSE(ps.IsEmitting());

    ps.Object().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u) << "a pooled effect must not keep old particles";
    EXPECT_FALSE(ps.IsPlaying());
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_EQ(ps.CycleTime(), 0.0f);
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 4u);
}

TEST_F(ParticleFixture, ScaledSystemsPauseWithTheTimeScaleUnscaledOnesDoNot)
{
    auto& scaled = MakeSystem("scaled");
    auto& unscaled = MakeSystem("unscaled");
    unscaled.useUnscaledTime = true;
    for (auto* ps : {&scaled, &unscaled}) {
        ps->rateOverTime = 60.0f;
        ps->Play();
    }
    Engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled.ParticleCount(), 0u);
    EXPECT_EQ(scaled.CycleTime(), 0.0f);
    // Half a second of unscaled time at 60 per second gives 30.
    EXPECT_NEAR(static_cast<double>(unscaled.ParticleCount()), 30.0, 1.0);
    // The scale is global, so it goes back to normal for later tests; the EXPECT checks above do
    // not return early and cannot skip this.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleFixture, SizeAndColourFollowTheirCurvesOverLife)
{
    auto& ps = MakeSystem();
    ps.startLifetime = {2.0f, 2.0f};
    ps.startSize = {4.0f, 4.0f};
    ps.startColor = {1.0f, 0.5f, 1.0f, 1.0f};
    ps.sizeOverLifetime = Engine::Curve::Linear({{0.0f, 1.0f}, {1.0f, 0.0f}});
    ps.colorOverLifetime.keys = {{1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}, {0.0f, {0.0f, 1.0f, 1.0f, 1.0f}}};
    ps.Emit(1);
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 4.0f);
    // The curves already apply at birth: red is the start value 1 times the gradient's 0.
    EXPECT_FLOAT_EQ(ps.Particles()[0].color.r, 0.0f);
    Frames(60);
    const auto& p = ps.Particles()[0];
    // One second of a two-second life is the midpoint: size 4 x 0.5, red 1 x 0.5, green 0.5 x 1,
    // alpha 1 x 0.5.
    EXPECT_NEAR(p.size, 2.0f, 1e-3f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles)
{
    auto run = [this](std::uint64_t seed) {
        // Reseeding in each run, before anything draws a number, puts the generator in the same
        // state for equal seeds.
        Engine::Random::Seed(seed);
        auto& ps = MakeSystem();
        ps.shape.type = Engine::ParticleShapeType::Sphere;
        ps.startSpeed = {1.0f, 3.0f};
        ps.startLifetime = {0.5f, 1.5f};
        ps.rateOverTime = 50.0f;
        ps.Play();
        Frames(40);
        std::vector<glm::vec3> positions;
        for (const auto& p : ps.Particles()) positions.push_back(p.position);
        // Destroyed so that it cannot draw from the shared generator during the next run; the
        // positions were copied out first.
        runtime.GetScene().Destroy(ps.Object());
        return positions;
    };
    const auto first = run(99);
    const auto second = run(99);
    const auto other = run(100);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST_F(ParticleFixture, OnlyActiveSystemsAreStepped)
{
    auto& a = MakeSystem("a");
    auto& b = MakeSystem("b");
    // Both count as active though neither is playing; being enabled on an active object is what
    // matters.
    EXPECT_EQ(Engine::ParticleSystems::Active().size(), 2u);
    b.SetEnabled(false);
    ASSERT_EQ(Engine::ParticleSystems::Active().size(), 1u);
    EXPECT_EQ(Engine::ParticleSystems::Active()[0], &a);
    a.Emit(3);
    EXPECT_EQ(Engine::ParticleSystems::TotalParticleCount(), 3u);
    runtime.GetScene().Destroy(a.Object());
    // The other system is still disabled, so none is left to step.
    EXPECT_TRUE(Engine::ParticleSystems::Active().empty());
}
