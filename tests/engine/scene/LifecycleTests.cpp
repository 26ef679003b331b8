/*
 * Checks which hooks a scene calls on its components, in what order and at what moment. Recorder
 * components write each hook into one shared log, and a test usually sets up its objects, clears
 * the log, makes one change or plays some frames, then compares the whole log, so an extra or
 * missing call fails as surely as a misplaced one. Tree supplies a parent and child built outside
 * any scene, and Frame plays the phases of one frame. Destruction acts at once outside a frame but
 * waits for EndFrame inside one. The last test covers the scene's lists of live components by
 * kind.
 */
#include "Recorder.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Engine::Scene;
using Engine::SceneObject;
using EngineTest::Recorder;
using Log = std::vector<std::string>;

namespace {

// A tiny two-level tree, detached until attached: A (a) with child B (b).
struct Tree {
    // Owns the tree until a test moves it into Scene::Attach; after that the scene owns it and
    // this pointer is null.
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("A");
    // Not an owner. It stays usable after root is moved into a scene, because moving the
    // unique_ptr does not move the objects.
    SceneObject* child = nullptr;
    Tree(Log& log, bool childActive = true)
    {
        root->AddComponent<Recorder>(log, "a");
        auto b = std::make_unique<SceneObject>("B");
        b->AddComponent<Recorder>(log, "b");
        // Set before the tree meets a scene, so with childActive false the child arrives inactive
        // and b gets no Awake on attaching.
        b->SetActive(childActive);
        child = &root->AddChild(std::move(b));
    }
};

// The phases in the order the tests rely on: pending starts, then all updates, then all late
// updates, with deferred destruction at the end.
void Frame(Scene& scene)
{
    scene.BeginFrame();
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunLateUpdates();
    scene.EndFrame();
}

} // namespace

TEST(SceneLifecycle, DetachedTreeRunsNoHooksUntilAttached)
{
    Log log;
    Tree tree(log);
    EXPECT_TRUE(log.empty());
    Scene scene;
    scene.Attach(std::move(tree.root));
    // Attaching goes from parent to child, and each component gets Awake and OnEnable together
    // before the next object's turn. Start is absent because it waits for RunStarts.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(SceneLifecycle, FirstFramesRunStartOnceThenUpdates)
{
    Log log;
    Scene scene;
    scene.Attach(std::move(Tree(log).root));
    log.clear();
    Frame(scene);
    Frame(scene);
    // Start appears for the first frame only. Within a frame both updates come before either late
    // update, so the passes run across the scene rather than object by object.
    EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
}

// One row of the table: change is applied to a running tree, and expected lists only the hooks
// which that change itself triggers.
struct ActivationCase {
    const char* name;
    std::function<void(SceneObject& root, SceneObject& child)> change;
    Log expected;
};

class SceneActivation : public testing::TestWithParam<ActivationCase> {};

TEST_P(SceneActivation, HooksFollowActivationChanges)
{
    Log log;
    Scene scene;
    Tree tree(log, /*childActive=*/true);
    SceneObject& root = scene.Attach(std::move(tree.root));
    // Plays a frame first so that both components are awake and started. An Awake or Start caused
    // by the change would then show as an extra entry.
    Frame(scene);
    log.clear();
    GetParam().change(root, *tree.child);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneActivation,
    testing::Values(ActivationCase{"DeactivateRootDisablesSubtree",
                                   [](SceneObject& r, SceneObject&) { r.SetActive(false); },
                                   {"a.OnDisable", "b.OnDisable"}},
                    ActivationCase{"ReactivateEnablesWithoutAwakeOrStart",
                                   [](SceneObject& r, SceneObject&) {
                                       r.SetActive(false);
                                       r.SetActive(true);
                                   },
                                   {"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}},
                    ActivationCase{"ChildOfInactiveParentStaysQuiet",
                                   [](SceneObject& r, SceneObject& c) {
                                       // With the root off, switching the child's own flag off and
                                       // on changes nothing in effect, so only the root's change
                                       // is logged.
                                       r.SetActive(false);
                                       c.SetActive(false);
                                       c.SetActive(true);
                                   },
                                   {"a.OnDisable", "b.OnDisable"}},
                    ActivationCase{"DisableComponentOnly",
                                   [](SceneObject& r, SceneObject&) { r.Components()[0]->SetEnabled(false); },
                                   {"a.OnDisable"}},
                    ActivationCase{"SettingSameStateIsNoOp", [](SceneObject& r, SceneObject&) { r.SetActive(true); }, {}},
                    ActivationCase{"ReparentUnderInactiveDisables",
                                   [](SceneObject& r, SceneObject& c) {
                                       // The new parent has no Recorder, so it adds nothing to the
                                       // log. The child's own flag stays on, yet b is disabled
                                       // because its parent is inactive.
                                       SceneObject& other = r.GetScene()->CreateObject("Other");
                                       other.SetActive(false);
                                       c.GetTransform().SetParent(&other.GetTransform());
                                   },
                                   {"b.OnDisable"}}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.name); });

TEST(SceneLifecycle, InactiveChildAwakesOnFirstActivationAndStartsNextFrame)
{
    Log log;
    Scene scene;
    Tree tree(log, /*childActive=*/false);
    scene.Attach(std::move(tree.root));
    Frame(scene);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    // Awake and OnEnable run inside this call, before the frame. Start comes in the next
    // RunStarts, which is still ahead of b's first Update.
    tree.child->SetActive(true);
    Frame(scene);
    EXPECT_EQ(log, (Log{"b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(SceneLifecycle, DestroyInsideFrameIsDeferredToEndOfFrame)
{
    Log log;
    Scene scene;
    Tree tree(log);
    SceneObject& root = scene.Attach(std::move(tree.root));
    Frame(scene);
    log.clear();
    auto* a = root.GetComponent<Recorder>();
    // Asks twice for the same destruction, from within the update pass. The hooks must still be
    // logged once, and b must get the rest of its frame.
    a->onUpdate = [&] {
        scene.Destroy(root);
        scene.Destroy(root);
    };
    Frame(scene);
    // Both still update this frame; the subtree disables, then is destroyed, once.
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "b.OnDisable",
                        "b.OnDestroyed", "a.OnDestroyed"}));
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST(SceneLifecycle, DestroyingParentAndChildInOneFrameIsSafe)
{
    Log log;
    Scene scene;
    Tree tree(log);
    SceneObject& root = scene.Attach(std::move(tree.root));
    Frame(scene);
    log.clear();
    scene.BeginFrame();
    // The child goes with its parent's subtree and was also asked for by itself, so EndFrame meets
    // it in two requests and must destroy it only once.
    scene.Destroy(root);
    scene.Destroy(*tree.child);
    scene.EndFrame();
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroyed"), 1);
}

TEST(SceneLifecycle, NeverAwokenComponentGetsNoOnDestroyed)
{
    Log log;
    Scene scene;
    Tree tree(log, /*childActive=*/false);
    SceneObject& root = scene.Attach(std::move(tree.root));
    log.clear();
    // The child was inactive from the start, so b never woke and gets neither OnDisable nor
    // OnDestroyed, although its object goes along with the root.
    scene.Destroy(root);
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroyed"}));
}

TEST(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame)
{
    Log log;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    auto& first = o.AddComponent<Recorder>(log, "a");
    Frame(scene);
    log.clear();
    // The callback runs in each frame, so without this flag the second frame would add another
    // component.
    bool added = false;
    first.onUpdate = [&] {
        if (added) return;
        added = true;
        o.AddComponent<Recorder>(log, "n");
    };
    Frame(scene);
    Frame(scene);
    // Awake and OnEnable of n fall inside a.Update, as AddComponent calls them directly. Not
    // having started, n is left out of that frame's late updates too, and joins fully in the next.
    EXPECT_EQ(log, (Log{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate", "n.Start", "a.Update", "n.Update",
                        "a.LateUpdate", "n.LateUpdate"}));
}

TEST(SceneLifecycle, ExceptionInHookIsContainedAndOthersStillRun)
{
    Log log;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    auto& bad = o.AddComponent<Recorder>(log, "bad");
    o.AddComponent<Recorder>(log, "good");
    // The Recorder logs before it calls this, so bad.Update is in the log even though the hook
    // throws.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    Frame(scene);
    log.clear();
    // The frame before has thrown already, so this one also shows that a component whose hook
    // failed keeps being called, its LateUpdate included.
    EXPECT_NO_THROW(Frame(scene));
    EXPECT_EQ(log, (Log{"bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
}

TEST(SceneLifecycle, ApplicationEventsReachLiveComponentsOnly)
{
    Log log;
    Scene scene;
    Tree tree(log, /*childActive=*/false);
    scene.Attach(std::move(tree.root));
    log.clear();
    // The arguments choose the logged words: true gives Pause, and false for focus gives Blur. The
    // inactive child is told of none of the three events.
    scene.SendApplicationPause(true);
    scene.SendApplicationFocus(false);
    scene.SendApplicationQuit();
    EXPECT_EQ(log, (Log{"a.Pause", "a.Blur", "a.Quit"}));
}

namespace {
// The kind is set in the constructor, so it is known before the component joins an object and the
// scene can file it.
struct Lamp : Engine::Component {
    Lamp() { AddKind(Engine::ComponentKind::Light); }
};
struct Plain : Engine::Component {};

// Gives the names of the owning objects in list order. It tells the lamps apart only because the
// test puts no more than one Lamp on an object.
std::vector<std::string> LampNames(const Scene& scene)
{
    std::vector<std::string> names;
    for (const Engine::Component* c : scene.LiveOfKind(Engine::ComponentKind::Light)) names.push_back(c->Object().Name());
    return names;
}
} // namespace

TEST(SceneKinds, ListsHoldLiveComponentsOfTheirKindInCreationOrder)
{
    Scene scene;
    auto& a = scene.CreateObject("a");
    Lamp& lampA = a.AddComponent<Lamp>();
    a.AddComponent<Plain>();
    auto& b = scene.CreateObject("b");
    b.AddComponent<Lamp>();
    // Placed under b, so that switching b off below must take this lamp out of the list as well.
    auto& c = scene.CreateObject("c", &b);
    c.AddComponent<Lamp>();
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(a.Components()[1]->IsKind(Engine::ComponentKind::Light));

    // Switched off and on again, the lamp must return to the front. Appending it would give b, c,
    // a.
    lampA.SetEnabled(false);
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"b", "c"}));
    lampA.SetEnabled(true);
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"a", "b", "c"})) << "re-enabled, it takes its old place";

    b.SetActive(false);
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"a"})) << "an inactive parent takes its children out";
    b.SetActive(true);

    scene.BeginFrame();
    scene.Destroy(a);
    EXPECT_EQ(LampNames(scene).size(), 3u) << "deferred destruction keeps it live until the end of the frame";
    scene.EndFrame();
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"b", "c"}));

    // Destroys only the component, outside a frame and so at once; object c itself remains.
    scene.Destroy(*c.Components()[0]);
    EXPECT_EQ(LampNames(scene), (std::vector<std::string>{"b"}));
    EXPECT_EQ(scene.FirstLiveOfKind(Engine::ComponentKind::Light), b.Components()[0].get());
    scene.Clear();
    EXPECT_EQ(scene.FirstLiveOfKind(Engine::ComponentKind::Light), nullptr);
}
