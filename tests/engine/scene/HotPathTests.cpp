// What the frame's hot paths remember (component look-ups, update lists, unchanged transforms) must follow every
// change of the scene, or a frame acts on a component that is gone or misses one that came.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Component;
using Engine::Scene;
using Engine::SceneObject;
using Log = std::vector<std::string>;

namespace {

// A Round or Square also answers a look-up for Shape, so one component can be the answer for
// several asked types, and adding or destroying it must correct the answers for its bases too.
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Unrelated : Component {};

// Components that say which of their hooks ran.
struct Updater : Component {
    // Update writes through the kept pointer, so the Log must outlive the component; the tests
    // declare it before the Scene, which is therefore destroyed first.
    Updater(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void Update() override { log->push_back(name + ".Update"); }
    Log* log;
    std::string name;
};
struct LateOnly : Component {
    LateOnly(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void LateUpdate() override { log->push_back(name + ".LateUpdate"); }
    Log* log;
    std::string name;
};
// Inherits its Update from a class above it.
struct InheritsUpdate : Updater {
    using Updater::Updater;
};
// Overrides Update and calls Component's own (empty) one, as game classes call their base.
struct ChainsToBase : Component {
    explicit ChainsToBase(Log& log) : log(&log) {}
    void Update() override
    {
        // The override logs before it chains. Calling the empty base Update must not make the
        // class count as one without the hook, so this component still belongs in the update list.
        log->push_back("chain.Update");
        Component::Update();
    }
    Log* log;
};
// Runs `action` from its Update (deactivating or destroying others mid-pass).
template <class F> struct Acts : Component {
    explicit Acts(F f) : action(std::move(f)) {}
    void Update() override { action(); }
    F action;
};
// A lambda's type cannot be spelled in AddComponent<Acts<...>>, so this helper lets the compiler
// deduce F.
template <class F> Acts<F>& AddActs(SceneObject& o, F f) { return o.AddComponent<Acts<F>>(std::move(f)); }

// Plays one whole frame. Starts run ahead of updates, so a component waiting to start gets its
// first Update in the same frame, and destruction asked for in between is carried out by EndFrame.
void Frame(Scene& scene)
{
    scene.BeginFrame();
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunLateUpdates();
    scene.EndFrame();
}

TEST(ComponentLookup, FollowsComponentsAddedAndDestroyedAfterALookup)
{
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    // Asked twice with nothing added in between: the first call finds no Shape, the second must
    // give the same answer from memory.
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr) << "a remembered miss";
    Round& round = o.AddComponent<Round>();
    EXPECT_EQ(o.GetComponent<Shape>(), &round) << "a miss is forgotten when a component comes";
    EXPECT_EQ(o.GetComponent<Round>(), &round);
    EXPECT_EQ(o.GetComponent<Square>(), nullptr);
    Square& square = o.AddComponent<Square>();
    EXPECT_EQ(o.GetComponent<Shape>(), &round) << "the first in order stays the answer";
    EXPECT_EQ(o.GetComponent<Square>(), &square);

    // No frame is open, so the component goes at once and the next look-up must already miss it.
    // Round was the remembered answer for both Round and Shape, and both have to change.
    scene.Destroy(round);
    EXPECT_EQ(o.GetComponent<Round>(), nullptr);
    EXPECT_EQ(o.GetComponent<Shape>(), &square) << "the next one answers once the first is gone";
}

TEST(ComponentLookup, ListsFollowComponentsAddedAndDestroyedAfterARememberedMiss)
{
    // A list look-up asks the remembered first answer before it walks the components.
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    std::vector<Shape*> found;
    // Asks parent and child while neither has a Shape, so the later additions to the child have an
    // earlier miss to overturn.
    parent.GetComponentsInChildren(found);
    EXPECT_TRUE(found.empty());
    Round& round = child.AddComponent<Round>();
    Square& square = child.AddComponent<Square>();
    parent.GetComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<Shape*>{&round, &square})) << "the misses were forgotten when the components came";
    // Takes away the first answer while another Shape remains. A list that relied on the old
    // answer would hold a dead pointer, and one that took its absence for a miss would lose the
    // Square.
    scene.Destroy(round);
    // Emptied by hand so that the comparison sees only what the next call finds, whether or not
    // that call clears its argument.
    found.clear();
    child.GetComponents(found);
    EXPECT_EQ(found, (std::vector<Shape*>{&square}));
    scene.Destroy(square);
    found.clear();
    child.GetComponents(found);
    EXPECT_TRUE(found.empty());
}

TEST(ComponentLookup, AComponentDestroyedInAFrameAnswersUntilTheFrameEnds)
{
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    Round& round = o.AddComponent<Round>();
    // Looks the component up before the frame opens, so that the checks below also cover an answer
    // given before the destruction.
    ASSERT_EQ(o.GetComponent<Round>(), &round);
    scene.BeginFrame();
    scene.Destroy(round);
    EXPECT_EQ(o.GetComponent<Round>(), &round) << "destruction inside a frame is deferred";
    scene.EndFrame();
    EXPECT_EQ(o.GetComponent<Round>(), nullptr);
}

TEST(ComponentLookup, KeepsAnswersForMoreTypesThanItRemembers)
{
    // More distinct look-ups than remembered slots: every answer stays right as they push each other out.
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    Round& round = o.AddComponent<Round>();
    Square& square = o.AddComponent<Square>();
    // Six types are asked for in each pass, hits and misses mixed, and the second and third passes
    // return to types asked for earlier. Shape and Component both yield the Round because it was
    // added before the Square.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(o.GetComponent<Round>(), &round);
        EXPECT_EQ(o.GetComponent<Square>(), &square);
        EXPECT_EQ(o.GetComponent<Unrelated>(), nullptr);
        EXPECT_EQ(o.GetComponent<Shape>(), &round);
        EXPECT_EQ(o.GetComponent<Updater>(), nullptr);
        EXPECT_EQ(o.GetComponent<Component>(), &round);
    }
}

TEST(ComponentLookup, ADestroyedObjectAnswersNothing)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Round>();
    // Remembered right before the object goes; the parent's last hook looks again once the child's components are gone.
    Round* seen = child.GetComponent<Round>();
    ASSERT_NE(seen, nullptr);
    // The hook stores its look-up result in the test's own variable. That starts out non-null, so
    // finding nullptr at the end proves both that the hook ran and that the look-up found nothing.
    struct Watch : Component {
        SceneObject* child = nullptr;
        Round** seen = nullptr;
        void OnDestroyed() override { *seen = child->GetComponent<Round>(); }
    };
    Watch& watch = parent.AddComponent<Watch>();
    watch.child = &child;
    watch.seen = &seen;
    // Destroys the subtree at once, as no frame is open. Children's components get OnDestroyed
    // before the parent's, so Watch looks when the Round is already gone but the child object can
    // still be asked.
    scene.Destroy(parent);
    EXPECT_EQ(seen, nullptr);
}

TEST(UpdateLists, HoldOnlyStartedComponentsWhoseClassHasTheHook)
{
    Log log;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    o.AddComponent<Round>();
    o.AddComponent<Updater>(log, "u");
    o.AddComponent<LateOnly>(log, "l");
    o.AddComponent<InheritsUpdate>(log, "i");
    o.AddComponent<ChainsToBase>(log);
    EXPECT_EQ(scene.UpdateListSize(), 0u) << "listed when they start";
    Frame(scene);
    // The three are u, i and chain: an inherited Update counts, and so does one that only adds to
    // the base call. The Round has no hook and l has only LateUpdate, which puts it alone in the
    // other list.
    EXPECT_EQ(scene.UpdateListSize(), 3u);
    EXPECT_EQ(scene.LateUpdateListSize(), 1u);
    EXPECT_EQ(log, (Log{"u.Update", "i.Update", "chain.Update", "l.LateUpdate"}));

    // These ask about the component's class, not about whether it is listed or active.
    EXPECT_FALSE(Scene::OverridesUpdate(*o.GetComponent<Round>()));
    EXPECT_TRUE(Scene::OverridesUpdate(*o.GetComponent<InheritsUpdate>()));
    EXPECT_FALSE(Scene::OverridesLateUpdate(*o.GetComponent<Updater>()));
}

TEST(UpdateLists, KeepCreationOrderWhateverTheOrderOfStarts)
{
    Log log;
    Scene scene;
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    a.AddComponent<Updater>(log, "a");
    b.AddComponent<Updater>(log, "b");
    // Keeps a from starting in the first frame, so b is listed alone. When a starts later it has
    // to be put in front of b, since appending it would give b.Update first.
    a.SetActive(false);
    Frame(scene); // b starts first
    a.SetActive(true);
    log.clear();
    Frame(scene); // a starts now, and still comes first
    EXPECT_EQ(log, (Log{"a.Update", "b.Update"}));
}

TEST(UpdateLists, PassOverWhatAnEarlierUpdateSwitchedOffOrDestroyed)
{
    // One row for each way an earlier Update can take out a later component, with the log expected
    // from the very pass in which that happens.
    struct Case {
        const char* name;
        bool insideFrame;
        bool destroy;
        Log samePass; // a destruction inside a frame waits for its end: the victim still updates in this pass
    };
    const Case cases[] = {{"deactivated", true, false, {"last.Update"}},
                          {"destroyed in a frame", true, true, {"victim.Update", "last.Update"}},
                          {"destroyed outside a frame", false, true, {"last.Update"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Scene scene;
        SceneObject& first = scene.CreateObject("First");
        SceneObject& victim = scene.CreateObject("Victim");
        SceneObject& last = scene.CreateObject("Last");
        // Off during the first frame so that all three components start and get listed. It is
        // switched off again after the tested pass, because in the destroy cases victim no longer
        // refers to a live object.
        bool act = false;
        AddActs(first, [&] {
            if (!act) return;
            if (c.destroy)
                scene.Destroy(victim);
            else
                victim.SetActive(false);
        });
        victim.AddComponent<Updater>(log, "victim");
        last.AddComponent<Updater>(log, "last");
        Frame(scene);
        act = true;
        log.clear();
        // Without an open frame the Destroy inside the pass acts immediately, while the update
        // list is being walked. RunStarts can be left out since the earlier Frame has started
        // everything.
        if (c.insideFrame) scene.BeginFrame();
        scene.RunUpdates();
        scene.RunLateUpdates();
        if (c.insideFrame) scene.EndFrame();
        act = false;
        EXPECT_EQ(log, c.samePass);
        log.clear();
        Frame(scene);
        EXPECT_EQ(log, (Log{"last.Update"}));
        // A deactivated component keeps its place in the list and is only passed over, giving 3
        // entries; a destroyed one is removed, leaving those of First and Last.
        EXPECT_EQ(scene.UpdateListSize(), c.destroy ? 2u : 3u);
    }
}

TEST(UpdateLists, AComponentSwitchedBackOnUpdatesAgainWithoutAnotherStart)
{
    Log log;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    o.AddComponent<Updater>(log, "u");
    Frame(scene);
    o.SetActive(false);
    log.clear();
    Frame(scene);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    Frame(scene);
    // Exactly one entry shows that the component was neither lost from the list while switched off
    // nor listed a second time.
    EXPECT_EQ(log, (Log{"u.Update"}));
}

TEST(UpdateLists, ClearEmptiesThem)
{
    Log log;
    Scene scene;
    scene.CreateObject("O").AddComponent<Updater>(log, "u");
    Frame(scene);
    scene.Clear();
    EXPECT_EQ(scene.UpdateListSize(), 0u);
    Frame(scene);
    // The log was not cleared, so the single entry is from the frame before Clear and the frame
    // after it added nothing.
    EXPECT_EQ(log, (Log{"u.Update"}));
}

TEST(UnchangedTransform, WritingTheHeldValueKeepsTheSubtreeAsItWas)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The child's version is watched because a change to the parent shows up there: if it stays,
    // the write did not reach the subtree.
    const unsigned version = child.GetTransform().Version();
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    // Writes back the quaternion just read, which makes the value exactly the held one without
    // another conversion from angles.
    parent.GetTransform().SetLocalRotation(parent.GetTransform().LocalRotation());
    parent.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(child.GetTransform().Version(), version);
    // The counter-check: a truly different value must still get through. The child has no offset
    // of its own, so its world z is the parent's new 4.
    parent.GetTransform().SetLocalPosition({1, 2, 4});
    EXPECT_NE(child.GetTransform().Version(), version);
    EXPECT_FLOAT_EQ(child.GetTransform().Position().z, 4.0f);
}

} // namespace
