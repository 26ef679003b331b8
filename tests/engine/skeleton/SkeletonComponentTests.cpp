/*
 * Drives skeleton components through a headless runtime and checks how they build their skeleton,
 * advance frame by frame and cope with bad data. A test adds a component through Make, gives it
 * data, then calls Frames; track 0 tells how far the animation got. A component can be filled
 * through its fields, which are read when an accessor first needs the skeleton, or through
 * SetSkeletonData, which builds at once. The resource tests at the end use no runtime and load
 * skeletons through a store with the skeleton loader registered.
 */
#include "SampleSkeleton.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Engine::AnimationEvent;
using Engine::SkeletonGraphic;
using Engine::SkeletonRenderer;
using Engine::TrackEntry;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless runtime with the skeleton step installed in its Animation phase.
class SkeletonComponentFixture : public ::testing::Test {
protected:
    SkeletonComponentFixture() : runtime(Options()), sample(SkeletonTest::LoadSample())
    {
        Engine::Skeletons::Install(runtime);
    }
    static Engine::RuntimeOptions Options()
    {
        Engine::RuntimeOptions o;
        o.headless = true;
        return o;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) runtime.Step(kFrame);
    }
    template <class T> T& Make(const std::string& name)
    {
        auto& c = runtime.GetScene().CreateObject(name).AddComponent<T>();
        return c;
    }
    // The state exists only once data is set, so call this after SetSkeletonData. The handler
    // keeps a reference to out, which must live as long as events can fire. Each entry joins name
    // and number: Press with intValue 3 is stored as Press3.
    void RecordEvents(Engine::SkeletonInstance& c, std::vector<std::string>& out)
    {
        c.GetAnimationState()->OnEvent().Add(
            [&out](TrackEntry&, const AnimationEvent& e) { out.push_back(e.name + std::to_string(e.intValue)); });
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::SkeletonData> sample;
};

} // namespace

TEST_F(SkeletonComponentFixture, RateHintRaisesPressAtEachOfTheFiveTapsEveryLoop)
{
    const auto hint = SkeletonTest::LoadRateHint();
    auto& graphic = Make<SkeletonGraphic>("hint");
    graphic.SetSkeletonData(hint.get());
    graphic.GetAnimationState()->SetAnimation(0, "Idle", true);
    std::vector<std::string> events;
    RecordEvents(graphic, events);
    Frames(300); // one 5 s loop
    EXPECT_EQ(events, (std::vector<std::string>{"Press1", "Press2", "Press3", "Press4", "Press5"}));
    // The second loop adds five more, 10 in total, so an event lost or raised twice where the loop
    // wraps would show in the count.
    Frames(300);
    EXPECT_EQ(events.size(), 10u);
    EXPECT_EQ(events.back(), "Press5");
}

TEST_F(SkeletonComponentFixture, StartingAnimationAndSkinComeFromTheFields)
{
    auto& renderer = Make<SkeletonRenderer>("arm");
    renderer.skeletonData = sample.get();
    renderer.initialSkin = "gloved";
    renderer.startingAnimation = "Wave";
    // No frame has run yet: this first access builds the skeleton from the three fields, so they
    // must be set before it.
    ASSERT_NE(renderer.GetSkeleton(), nullptr);
    EXPECT_EQ(renderer.GetSkeleton()->FindSlot("hand")->Attachment(), "hand-gloved");
    TrackEntry* entry = renderer.GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "Wave");
    EXPECT_TRUE(entry->Loop());

    // 15 frames of 1/60 s make 0.25 s, where Wave turns the arm 15 degrees beyond its setup angle
    // of 90.
    Frames(15);
    EXPECT_NEAR(entry->TrackTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(renderer.GetSkeleton()->FindBone("arm")->rotation, 90.0f + 15.0f, 1e-2f)
        << "each frame applies the animation";
    // The hand, moved to (21, -0.5) along the arm, follows the arm turned to 105 degrees.
    const float turn = glm::radians(105.0f);
    // The hand's local offset is turned by the arm and added to the arm's origin (10, 0): x = 10 -
    // 5.44 + 0.48 = 5.05 and y = 20.28 + 0.13 = 20.41.
    const auto& hand = *renderer.GetSkeleton()->FindBone("hand");
    EXPECT_NEAR(hand.WorldX(), 10.0f + 21.0f * std::cos(turn) + 0.5f * std::sin(turn), 1e-2f)
        << "and recomputes the world transforms";
    EXPECT_NEAR(hand.WorldY(), 21.0f * std::sin(turn) - 0.5f * std::cos(turn), 1e-2f);
}

TEST_F(SkeletonComponentFixture, WithoutDataEveryAccessorIsEmpty)
{
    auto& graphic = Make<SkeletonGraphic>("empty");
    EXPECT_EQ(graphic.GetSkeleton(), nullptr);
    EXPECT_EQ(graphic.GetAnimationState(), nullptr);
    Frames(3);
}

TEST_F(SkeletonComponentFixture, UnknownStartingNamesFailClearly)
{
    auto& graphic = Make<SkeletonGraphic>("bad");
    graphic.skeletonData = sample.get();
    graphic.startingAnimation = "Dance";
    // Assigning the fields checks nothing; the bad name is found when the accessor tries to build.
    EXPECT_THROW(graphic.GetAnimationState(), std::invalid_argument);
    EXPECT_EQ(graphic.GetAnimationState(), nullptr) << "reported once, then it stays empty";
    graphic.startingAnimation.clear();
    graphic.initialSkin = "velvet";
    // The setter builds at once, so the unknown skin throws here. The starting animation was
    // cleared first to leave the skin as the only bad name.
    EXPECT_THROW(graphic.SetSkeletonData(sample.get()), std::invalid_argument);
    EXPECT_EQ(graphic.GetSkeleton(), nullptr);
    graphic.initialSkin.clear();
    // The data pointer is the same as in the failed call, so the setter must not skip the build
    // for unchanged data.
    graphic.SetSkeletonData(sample.get());
    EXPECT_NE(graphic.GetSkeleton(), nullptr) << "good data builds again";
}

TEST_F(SkeletonComponentFixture, ABrokenSkeletonDoesNotStopTheOthers)
{
    // Built from its fields when attached, the broken one fails in its Awake (logged by the scene).
    auto tree = std::make_unique<Engine::SceneObject>("broken");
    auto& broken = tree->AddComponent<SkeletonGraphic>();
    broken.skeletonData = sample.get();
    broken.startingAnimation = "Dance";
    runtime.GetScene().Attach(std::move(tree));
    auto& good = Make<SkeletonGraphic>("good");
    good.SetSkeletonData(sample.get());
    good.GetAnimationState()->SetAnimation(0, "Point", true);
    Frames(30);
    EXPECT_EQ(broken.GetAnimationState(), nullptr);
    EXPECT_NEAR(good.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 1e-4f);
}

TEST_F(SkeletonComponentFixture, TimeScalesAndActivationDecideWhoAdvances)
{
    auto& scaled = Make<SkeletonGraphic>("scaled");
    auto& unscaled = Make<SkeletonGraphic>("unscaled");
    auto& fast = Make<SkeletonRenderer>("fast");
    auto& hidden = Make<SkeletonRenderer>("hidden");
    unscaled.useUnscaledTime = true;
    fast.timeScale = 2.0f;
    // The four addresses have two different pointer types, so the list needs its element type
    // spelled out as the shared base.
    for (Engine::SkeletonInstance* c :
         std::initializer_list<Engine::SkeletonInstance*>{&scaled, &unscaled, &fast, &hidden}) {
        c->SetSkeletonData(sample.get());
        c->GetAnimationState()->SetAnimation(0, "Point", true);
    }
    hidden.Object().SetActive(false);
    Frames(30);
    EXPECT_NEAR(scaled.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(fast.GetAnimationState()->GetCurrent(0)->TrackTime(), 1.0f, 1e-4f);
    EXPECT_EQ(hidden.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.0f);

    // With the scale at 0 the unscaled skeleton still goes from 0.5 to 1.0 s, while the scaled one
    // stays at 0.5.
    Engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(scaled.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled.GetAnimationState()->GetCurrent(0)->TrackTime(), 1.0f, 1e-4f);
    // The scale is static and outlives the fixture, so it is put back for later tests. The checks
    // above are EXPECT, not ASSERT, so a failed one still gets here.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SkeletonComponentFixture, AHandlerMayDisableOtherSkeletonsDuringTheStep)
{
    auto& first = Make<SkeletonGraphic>("first");
    auto& second = Make<SkeletonGraphic>("second");
    for (auto* c : {&first, &second}) {
        c->SetSkeletonData(sample.get());
        c->GetAnimationState()->SetAnimation(0, "Wave", true);
    }
    Engine::SkeletonGraphic* late = nullptr;
    // Disabling one skeleton and creating another from inside an event changes the set of active
    // skeletons while the step is still running.
    first.GetAnimationState()->OnEvent().Add([&](TrackEntry&, const AnimationEvent& e) {
        if (e.name != "Press") return;
        second.Object().SetActive(false);
        if (!late) {
            late = &Make<SkeletonGraphic>("late");
            late->SetSkeletonData(sample.get());
            late->GetAnimationState()->SetAnimation(0, "Wave", true);
        }
    });
    Frames(45);
    // Press comes at about 0.5 s, frame 30 of 45. The tolerance of 0.02 s leaves room for one
    // frame (0.0167 s), as second may or may not have advanced in that step.
    EXPECT_NEAR(second.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 0.02f)
        << "the disabled skeleton stops where it was";
    ASSERT_NE(late, nullptr);
    EXPECT_NEAR(late->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.25f, 0.02f)
        << "one enabled during the step starts with the next";
    EXPECT_EQ(Engine::Skeletons::Active().size(), 2u);
}

TEST_F(SkeletonComponentFixture, TypesAreRegisteredByName)
{
    Engine::TypeRegistry registry;
    Engine::RegisterSkeletonTypes(registry);
    auto component = registry.CreateComponent("SkeletonGraphic");
    EXPECT_NE(dynamic_cast<SkeletonGraphic*>(component.get()), nullptr);
    EXPECT_NE(dynamic_cast<SkeletonRenderer*>(registry.CreateComponent("SkeletonRenderer").get()), nullptr);
    EXPECT_NE(registry.Find<Engine::SkeletonData>(), nullptr);
}

TEST(SkeletonResources, TheStoreLoadsSkelFilesForTemplates)
{
    Engine::Resources store(std::filesystem::path(ES_SKELETON_TEST_ROOT) / "assets");
    Engine::RegisterSkeletonLoader(store);
    const auto* hint = store.Load<Engine::SkeletonData>("Skeletons/rate-hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(store.Load<Engine::SkeletonData>("Skeletons/rate-hint"), hint) << "loaded once, owned by the store";
    EXPECT_EQ(hint->Source(), "Skeletons/rate-hint.skel");
    EXPECT_NE(hint->FindAnimation("Idle"), nullptr);

    Engine::SceneObject object("hint");
    auto& graphic = object.AddComponent<SkeletonGraphic>();
    Engine::ReadOptions options;
    // A key that matches no field would be an error, so a successful read proves that all three
    // keys reach the component.
    options.unknownKeys = Engine::UnknownKeys::Error;
    // Lets the reader turn the path in skeletonData into the store's own pointer, which is
    // compared below.
    options.assets = &store;
    Engine::YamlReader(options).Read(
        Engine::YamlNode::Parse("skeletonData: Skeletons/rate-hint\nstartingAnimation: Idle\ntimeScale: 0.5\n", "t.prefab"),
        graphic);
    EXPECT_EQ(graphic.skeletonData, hint);
    EXPECT_EQ(graphic.startingAnimation, "Idle");
    EXPECT_FLOAT_EQ(graphic.timeScale, 0.5f);
    ASSERT_NE(graphic.GetAnimationState(), nullptr);
    EXPECT_EQ(graphic.GetAnimationState()->GetCurrent(0)->AnimationName(), "Idle");
}

TEST(SkeletonResources, ABrokenSkelNamesTheResourceAndLine)
{
    const auto root = std::filesystem::temp_directory_path() / ("skel-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Skeletons");
    std::ofstream(root / "Skeletons" / "broken.skel") << "bones:\n  - {name: root}\nslots:\n  - {name: s, bone: leg}\n";
    Engine::Resources store(root);
    Engine::RegisterSkeletonLoader(store);
    try {
        store.Load<Engine::SkeletonData>("Skeletons/broken");
        // ADD_FAILURE lets the test go on to remove its folder, where FAIL would return at once.
        ADD_FAILURE() << "a broken skeleton must not load";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Skeletons/broken.skel:4"), std::string::npos) << what;
        EXPECT_NE(what.find("slots[0].bone"), std::string::npos) << what;
    }
    std::filesystem::remove_all(root);
}
