// Cyclers: which record reaches which cycler, their timing, and retiming with another number of points.
#include "tests/game/generation/GenerationFixture.h"

#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/Cycler.h"
#include "game/generation/GenerationElement.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PoolsManager.h"
#include "game/generation/Bush1Forest.h"
#include "game/generation/Guillotine.h"
#include "game/generation/Tree1Forest.h"
#include "game/racers/Character.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/CollisionParticle.h"

#include <set>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>

namespace GenerationTest {
namespace {

using Vellox::Application::Entities::Cycler;
using Vellox::Application::Entities::CyclerPoint;
using Vellox::Application::Entities::PositionCycler;
using Vellox::Application::Entities::RotationCycler;
using Vellox::Application::Generation::GenerationElement;

// Cyclers are put on inactive scene objects, given their points and then switched on, after which
// frames are stepped and the result is read from the transform, the listeners or the log. Block
// records reach them either through an element, which picks the cycler by object name and class,
// or directly through the cycler's own settings call. The last tests leave cyclers aside and use
// pooled elements to check the flash and dust of a hit obstacle and the heading of laid scenery.
CyclerPoint Point(glm::vec3 vector, float time)
{
    CyclerPoint p;
    p.vector = vector;
    p.time = time;
    p.ease = 1;
    return p;
}

class Cyclers : public GameFixture {
protected:
    // Activation starts a cycler and needs its points, so the object stays switched off until the
    // test has filled them in.
    Engine::SceneObject& MakeObject(const std::string& name)
    {
        Engine::SceneObject& object = harness.runtime().GetScene().CreateObject(name);
        object.SetActive(false);
        return object;
    }
    // Time is counted in stepped frames, not read from a clock. A listener that fires during a
    // step still sees the count from before it, so one called in the 90th frame reads 89/60, about
    // 1.483 s.
    float Now() const { return static_cast<float>(frames) / 60.0f; }
    // Timed tests have to advance through this method; calling the harness directly would leave
    // the frame count behind the game.
    void Step()
    {
        harness.Frames(1);
        ++frames;
    }
    int frames = 0;
};

TEST_F(Cyclers, ARecordReachesTheCyclerOfItsNameAndClassOnly)
{
    // The objects carry the clone suffix while the record below says plain Arm, so the match has
    // to hold in spite of the suffix.
    Engine::SceneObject& root = MakeObject("Element(Clone)");
    auto& element = root.AddComponent<GenerationElement>();
    Engine::SceneObject& arm = root.CreateChild("Arm(Clone)");
    auto& position = arm.AddComponent<PositionCycler>();
    auto& rotation = arm.AddComponent<RotationCycler>();
    // Both cyclers sit on one object with different vectors, so a record applied to the wrong one
    // shows up in its points.
    position.points = {Point({1, 0, 0}, 1.0f)};
    rotation.points = {Point({0, 90, 0}, 1.0f)};
    root.SetActive(true);

    BlockData::CyclerData record;
    record.name = "Arm";
    // The name alone fits both cyclers on the arm; this full class name singles out the rotation
    // cycler.
    record.cyclerTypeString = "Vellox.Application.Entities.RotationCycler";
    record.points = {Point({0, 45, 0}, 0.5f), Point({0, 0, 0}, 0.5f)};
    record.startDelay = 0.25f;
    element.SetCyclersInfo({record});

    ASSERT_EQ(rotation.points.size(), 2u);
    EXPECT_EQ(rotation.points[0].vector, glm::vec3(0, 45, 0));
    EXPECT_FLOAT_EQ(rotation.startDelay, 0.25f);
    ASSERT_EQ(position.points.size(), 1u) << "the position cycler on the same object keeps its own points";
    EXPECT_EQ(position.points[0].vector, glm::vec3(1, 0, 0));

    record.name = "Leg";
    element.SetCyclersInfo({record});
    EXPECT_FLOAT_EQ(rotation.startDelay, 0.25f);
}

// Two points of 1 s, start delay 0.5, 2 s between cycles: points end at 1.5 and 2.5, the next cycle
// starts at 4.5 and every cycle lasts 4 s.
TEST_F(Cyclers, OneCycleIsItsPointsAndThePauseAfterThem)
{
    Engine::SceneObject& object = MakeObject("Mover");
    auto& cycler = object.AddComponent<PositionCycler>();
    cycler.points = {Point({1, 0, 0}, 1.0f), Point({0, 0, 0}, 1.0f)};
    cycler.startDelay = 0.5f;
    cycler.delayBetweenCycles = 2.0f;
    std::vector<float> firstEnds, secondEnds;
    // The listeners are attached before activation, so the first cycle is already recorded, and
    // they only note the time at which their point ends.
    cycler.points[0].onComplete.listeners.push_back([&] { firstEnds.push_back(Now()); });
    cycler.points[1].onComplete.listeners.push_back([&] { secondEnds.push_back(Now()); });

    object.SetActive(true);
    while (Now() < 10.0f) Step();

    // One frame covers the lag of the frame count inside a listener, and the small extra covers
    // float rounding.
    const float frame = 1.0f / 60.0f + 1e-4f;
    // Ten seconds hold three ends of the first point, at 1.5, 5.5 and 9.5, but only two of the
    // second, whose third end would fall at 10.5.
    ASSERT_GE(firstEnds.size(), 3u);
    ASSERT_GE(secondEnds.size(), 2u);
    EXPECT_NEAR(firstEnds[0], 1.5f, frame);
    EXPECT_NEAR(secondEnds[0], 2.5f, frame);
    // The start delay applies once: 4.5 plus the 1 s point gives 5.5, while a delay repeated in
    // each cycle would give 6.0.
    EXPECT_NEAR(firstEnds[1], 5.5f, frame) << "second cycle starts at 4.5";
    EXPECT_NEAR(secondEnds[1], 6.5f, frame);
    EXPECT_NEAR(firstEnds[2], 9.5f, frame);
}

TEST_F(Cyclers, DeactivationStopsAndActivationRestoresTheDefault)
{
    Engine::SceneObject& object = MakeObject("Mover");
    // The height of 3 is the default to be restored. The point's y of 1 is a target and not an
    // offset, so the object sinks from 3 towards 1.
    object.GetTransform().SetLocalPosition({0, 3, 0});
    auto& cycler = object.AddComponent<PositionCycler>();
    cycler.points = {Point({0, 1, 0}, 1.0f)};
    object.SetActive(true);
    // Thirty frames are half of the 1 s point, so the cycler is stopped in the middle of a
    // movement.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(cycler.IsRunning());
    EXPECT_LT(object.GetTransform().LocalPosition().y, 3.0f);
    object.SetActive(false);
    EXPECT_FALSE(cycler.IsRunning());
    object.SetActive(true);
    // No frame runs between the activation and this check, so the default must be restored by the
    // activation itself.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 3.0f);
}

TEST_F(Cyclers, WithoutPointsActivationFailsWithTheMessage)
{
    // The ring buffer keeps the last 64 log lines in memory, which lets the test search what was
    // logged during activation.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(sink);
    Engine::SceneObject& object = MakeObject("Idle");
    auto& cycler = object.AddComponent<PositionCycler>();
    object.SetActive(true);
    bool logged = false;
    for (const std::string& line : sink->last_formatted()) logged |= line.find("No points found!") != std::string::npos;
    // The sink was added last, so removing the last one restores the logger. It goes before the
    // checks, so it does not stay attached for later tests.
    spdlog::default_logger()->sinks().pop_back();
    EXPECT_TRUE(logged);
    EXPECT_FALSE(cycler.IsRunning());
}

// The template always has two points, so a record of two keeps the listeners and one of three
// drops them. The same flag also predicts the log: an error is expected exactly when the listeners
// are lost.
struct RetimeCase {
    const char* name;
    int recordPoints;
    bool keepsListeners;
};
void PrintTo(const RetimeCase& c, std::ostream* os) { *os << c.name; }
class Retiming : public Cyclers, public ::testing::WithParamInterface<RetimeCase> {};

// The template's listeners carry over by index only when the counts match; otherwise an error is logged.
TEST_P(Retiming, ListenersFollowTheTemplatesPoints)
{
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(sink);
    Engine::SceneObject& object = MakeObject("Mover");
    auto& cycler = object.AddComponent<PositionCycler>();
    cycler.points = {Point({1, 0, 0}, 1.0f), Point({0, 0, 0}, 1.0f)};
    // An empty listener is enough, because the test only asks whether the point has any.
    cycler.points[0].onComplete.listeners.push_back([] {});
    // The cycler is already active when the record arrives, so the settings are applied to one in
    // use and not to a fresh one.
    object.SetActive(true);

    BlockData::CyclerData record;
    record.name = "Mover";
    record.cyclerTypeString = "Vellox.Application.Entities.PositionCycler";
    for (int i = 0; i < GetParam().recordPoints; ++i) record.points.push_back(Point({0, 0, 1}, 0.5f));
    cycler.SetCyclerSettings(record);
    bool logged = false;
    for (const std::string& line : sink->last_formatted())
        logged |= line.find(Cycler::pointsCountMessage) != std::string::npos;
    spdlog::default_logger()->sinks().pop_back();

    // This has to stop the test on a wrong count, since the lines below read the first point.
    ASSERT_EQ(cycler.points.size(), static_cast<std::size_t>(GetParam().recordPoints));
    EXPECT_EQ(cycler.points[0].onComplete.HasListeners(), GetParam().keepsListeners);
    EXPECT_EQ(logged, !GetParam().keepsListeners);
    EXPECT_EQ(cycler.points[0].vector, glm::vec3(0, 0, 1)) << "the record's points apply either way";
}

INSTANTIATE_TEST_SUITE_P(Counts, Retiming,
                         ::testing::Values(RetimeCase{"SameCount", 2, true}, RetimeCase{"MorePoints", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace GenerationTest

namespace GenerationTest {
namespace {

// An obstacle hit flashes every renderer from alpha 150 down to 0 in 0.25 s and throws a dust burst.
TEST_F(GameFixture, AHitObstacleFlashesAllItsRenderersAndSpawnsAParticle)
{
    auto& obstacle = Vellox::Managers::PoolsManager::CreateElement<Vellox::Application::Generation::Guillotine>();
    const auto& renderers = obstacle.GetMeshRenderers();
    ASSERT_EQ(renderers.size(), 2u) << "the frame and the blade";
    // The fallback alpha of -1 makes a renderer without the colour fail the check, where a
    // fallback of 0 would pass for no flash.
    auto alpha = [](const Engine::MeshRenderer* r) {
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetVector("_FinalColor", glm::vec4(-1.0f)).a;
    };
    for (const auto* r : renderers) EXPECT_FLOAT_EQ(alpha(r), 0.0f) << "no flash when laid";

    Vellox::Application::Entities::Character* racer =
        Vellox::Application::Managers::CharactersManager::GetCharacters().front();
    const auto& particles = Vellox::Managers::PoolsManager::GetPool<Vellox::Application::Entities::CollisionParticle>();
    // The pool may already have active particles, so the test compares with this count instead of
    // expecting exactly one.
    const std::size_t before = particles.GetActiveElements().size();
    obstacle.OnInteractWithCharacter(*racer);
    // No frame has run since the hit, so the flash has to start at full strength, 150/255 or about
    // 0.588, within the call itself.
    for (const auto* r : renderers) EXPECT_NEAR(alpha(r), 150.0f / 255.0f, 1e-3f);
    ASSERT_EQ(particles.GetActiveElements().size(), before + 1);
    // The dust appears 0.8 ahead of the racer's head along z. The newest particle is read from the
    // end of the active list.
    const glm::vec3 expected = racer->head->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 0.8f);
    const glm::vec3 at = Vellox::Pools::ObjectOf(*particles.GetActiveElements().back()).GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-4f);

    // Eight frames are about 0.13 s, roughly half of the fade, so the alpha must lie strictly
    // between the two ends.
    harness.Frames(8);
    for (const auto* r : renderers) {
        EXPECT_GT(alpha(r), 0.0f);
        EXPECT_LT(alpha(r), 150.0f / 255.0f);
    }
    // With ten more frames 0.3 s have passed, beyond the 15 frames of the fade.
    harness.Frames(10);
    for (const auto* r : renderers) EXPECT_FLOAT_EQ(alpha(r), 0.0f);
}

TEST_F(GameFixture, SceneryWithoutRandomHeadingKeepsTheRecordsRotation)
{
    BlockData::TransformInfo info;
    info.position = {5.0f, 0.0f, 3.0f};
    info.rotation = glm::quat(glm::radians(glm::vec3(0.0f, 30.0f, 0.0f)));
    auto& fixed = Vellox::Managers::PoolsManager::CreateElement<Vellox::Application::Generation::Tree1Forest>();
    ASSERT_FALSE(fixed.isRandomRotationEnabled);
    fixed.SetTransformInfo(info);
    // The dot product of two unit quaternions is 1 when they describe the same rotation, which
    // avoids comparing Euler angles.
    EXPECT_NEAR(glm::dot(fixed.GetTransform().LocalRotation(), info.rotation), 1.0f, 1e-6f);

    auto& turning = Vellox::Managers::PoolsManager::CreateElement<Vellox::Application::Generation::Bush1Forest>();
    ASSERT_TRUE(turning.isRandomRotationEnabled);
    std::set<int> headings;
    // The same record is applied eight times to one element. Headings are cut to whole degrees and
    // collected in a set, so repeats count once.
    for (int i = 0; i < 8; ++i) {
        turning.SetTransformInfo(info);
        headings.insert(static_cast<int>(turning.GetTransform().LocalEulerAngles().y));
        EXPECT_EQ(turning.GetTransform().LocalPosition(), info.position);
    }
    // Random headings may coincide, so more than four different ones out of eight are enough.
    EXPECT_GT(headings.size(), 4u);
}

} // namespace
} // namespace GenerationTest
