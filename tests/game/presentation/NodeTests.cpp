// The entity life cycle, pooling, saved transforms, pause and resume, and the accessors' fallbacks.
#include "engine/resources/Prefab.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Exceptions.h"
#include "game/core/Pool.h"
#include "game/presentation/Node.h"
#include "Stage.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Vellox::Entities::Node;

// Counts the hook calls of a node. Creates and destroys only grow, while subscribes is a balance:
// Unsubscribe takes one off, so 0 means that nothing is left subscribed.
class Probe : public Node {
public:
    int creates = 0;
    int destroys = 0;
    int subscribes = 0;
    void OnCreate() override { ++creates; }
    void OnDestroy() override { ++destroys; }
    void Subscribe() override { ++subscribes; }
    void Unsubscribe() override { --subscribes; }
};

class PooledProbe : public Probe, public Vellox::Pools::IPoolable {};
class Sound : public Probe, public Vellox::Entities::IAudioNode {};

// --- life cycle -------------------------------------------------------------------------------

enum class Op { Frame, Create, CreateQuietly, Destroy, DestroyQuietly };

// The operations run in order on a fresh node; the remaining fields are the state and the hook
// counts expected after the last one. The name also becomes the suffix of the test's name, so it
// must be unique and hold only characters valid there.
struct LifeCycleCase {
    const char* name;
    bool disableOnStart;
    std::vector<Op> ops;
    bool created;
    bool active;
    int creates;
    int destroys;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LifeCycleCase& c, std::ostream* os) { *os << c.name; }

class LifeCycle : public Stage, public ::testing::WithParamInterface<LifeCycleCase> {};

TEST_P(LifeCycle, EndsInTheExpectedState)
{
    const LifeCycleCase& c = GetParam();
    Probe& node = Make<Probe>("node");
    // Set before the operations run, because the node reads it when it starts, which happens in
    // the first frame.
    node.disableOnStart = c.disableOnStart;
    for (Op op : c.ops) {
        switch (op) {
        case Op::Frame: Frames(1); break;
        case Op::Create: node.Create(); break;
        case Op::CreateQuietly: node.Create(false); break;
        case Op::Destroy: node.Destroy(); break;
        case Op::DestroyQuietly: node.Destroy(false); break;
        }
    }
    EXPECT_EQ(node.IsCreated(), c.created);
    EXPECT_EQ(node.Object().ActiveSelf(), c.active);
    EXPECT_EQ(node.creates, c.creates);
    EXPECT_EQ(node.destroys, c.destroys);
}

// A quiet call changes the state but skips the hook: after CreateQuietly and a frame the node is
// created with 0 creates. The two destroys differ on a node that was never created: the plain one
// leaves it active, the quiet one deactivates it. In the last case Frame brings creates to 1,
// Destroy brings destroys to 1 and Create brings creates to 2.
INSTANTIATE_TEST_SUITE_P(
    Node, LifeCycle,
    ::testing::Values(
        LifeCycleCase{"FirstStartCreates", false, {Op::Frame}, true, true, 1, 0},
        LifeCycleCase{"CreateOnACreatedNodeDoesNothing", false, {Op::Frame, Op::Create, Op::Create}, true, true, 1, 0},
        LifeCycleCase{"CreatedBeforeItsStartIsNotCreatedAgain", false, {Op::Create, Op::Frame}, true, true, 1, 0},
        LifeCycleCase{"DisableOnStartHidesWithoutOnDestroy", true, {Op::Frame}, false, false, 0, 0},
        LifeCycleCase{"QuietDestroyOfANeverCreatedNodeDeactivatesIt", false, {Op::DestroyQuietly}, false, false, 0, 0},
        LifeCycleCase{"DestroyOfANeverCreatedNodeDoesNothing", false, {Op::Destroy}, false, true, 0, 0},
        LifeCycleCase{"DestroyRunsOnDestroyOnce", false, {Op::Frame, Op::Destroy, Op::Destroy}, false, false, 1, 1},
        LifeCycleCase{"QuietCreateSkipsOnCreate", false, {Op::CreateQuietly, Op::Frame}, true, true, 0, 0},
        LifeCycleCase{"DestroyThenCreateRunsBothHooksAgain", false, {Op::Frame, Op::Destroy, Op::Create}, true, true, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class Nodes : public Stage {};

// Follows one element through the pool: taken, created, given back by its own Destroy, and taken
// again as the same object.
TEST_F(Nodes, DestroyingAPooledNodeGivesItBackToItsPool)
{
    Engine::TypeRegistry::Instance().Register<PooledProbe>("Test.PooledProbe");
    auto root = std::make_unique<Engine::SceneObject>("probe");
    // The template would hide itself on its first start. Elements taken from the pool must come
    // out created all the same, as the checks after the frame show.
    root->AddComponent<PooledProbe>().disableOnStart = true;
    // The prefab takes over the template object, so root is empty from here on. It is declared
    // before the pool and therefore outlives it.
    Engine::Prefab prefab("Prefabs/probe", std::move(root), Engine::TypeRegistry::Instance());
    Vellox::Pools::Pool pool(prefab);

    auto& a = pool.Create<PooledProbe>();
    auto& b = pool.Create<PooledProbe>();
    Frames(1);
    EXPECT_TRUE(a.IsCreated());
    EXPECT_EQ(a.creates, 1);
    a.Destroy();
    EXPECT_FALSE(a.Object().ActiveSelf());
    EXPECT_EQ(pool.GetCount(), 1);
    // A count of one does not tell which element is still out; the list shows that it is b.
    EXPECT_EQ(pool.GetActiveElements(), std::vector<Vellox::Pools::PoolEntity*>{&b});
    EXPECT_EQ(a.subscribes, 0);
    // The element returned last is the next one taken.
    EXPECT_EQ(&pool.Create<PooledProbe>(), &a);
    // Taking the element again runs OnCreate a second time on the same object, so per-use state
    // belongs in that hook and not in a constructor.
    EXPECT_EQ(a.creates, 2);
}

// Sound and other are both direct children and differ only in the IAudioNode base, so that base is
// what makes the parent's Destroy reach the sound. The other child stays created and its OnDestroy
// does not run.
TEST_F(Nodes, DestroyingANodeDestroysTheSoundsBelowIt)
{
    Probe& parent = Make<Probe>("parent");
    Sound& sound = Make<Sound>("sound", false, &parent.Object());
    Probe& other = Make<Probe>("other", false, &parent.Object());
    // Lets all three nodes start and become created; Destroy on a node that was never created
    // would do nothing.
    Frames(1);
    parent.Destroy();
    EXPECT_FALSE(sound.IsCreated());
    EXPECT_EQ(sound.destroys, 1);
    EXPECT_TRUE(other.IsCreated());
    EXPECT_EQ(other.destroys, 0);
}

// No frame is run, so the counters hold just what the two calls on the parent did. The grandchild
// hangs below an inactive child, which checks that the walk goes through inactive objects and
// deeper than one level.
TEST_F(Nodes, SubscribingChildrenReachesInactiveOnesButNotItself)
{
    Probe& parent = Make<Probe>("parent");
    Probe& child = Make<Probe>("child", false, &parent.Object());
    Probe& grandchild = Make<Probe>("grandchild", false, &child.Object());
    child.Object().SetActive(false);
    parent.SubscribeChildren();
    EXPECT_EQ(parent.subscribes, 0);
    EXPECT_EQ(child.subscribes, 1);
    EXPECT_EQ(grandchild.subscribes, 1);
    parent.UnsubscribeChildren();
    EXPECT_EQ(child.subscribes, 0);
    EXPECT_EQ(grandchild.subscribes, 0);
}

// --- saved transforms -------------------------------------------------------------------------

TEST_F(Nodes, ResetTransformWithoutSavingAllowedFailsWithTheQuestionMarks)
{
    // saveTransforms keeps its default here, and that is the case in which a reset throws instead
    // of falling back to a placement.
    Node& node = Make<Node>("node");
    try {
        node.ResetTransform();
        FAIL() << "no exception";
    } catch (const Vellox::Exceptions::Exception& e) {
        EXPECT_STREQ(e.what(), "??");
    }
}

// The second placement changes the position and swaps a turn about Z for one about Y, so a reset
// that missed either part would show. Angles are compared within a tolerance, positions exactly.
TEST_F(Nodes, ResetTransformReturnsToTheSavedPlacement)
{
    Node& node = Make<Node>("node");
    node.saveTransforms = true;
    node.SetPosition(1, 2, 3);
    node.SetRotation(0, 0, 30);
    node.SaveTransform();
    node.SetPosition(5, 5, 5);
    node.SetRotation(0, 90, 0);
    node.ResetTransform();
    EXPECT_EQ(node.GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(node.GetRotationZ(), 30.0f, 1e-3f);
    EXPECT_NEAR(node.GetRotationY(), 0.0f, 1e-3f);
}

// The first reset finds nothing saved, so it stores the current placement (4, 0, 0) and the node
// stays put. The second one proves that the placement was kept, by bringing the node back from (9,
// 9, 9).
TEST_F(Nodes, ResetTransformSavesFirstWhenNothingIsSaved)
{
    Node& node = Make<Node>("node");
    node.saveTransforms = true;
    node.SetPosition(4, 0, 0);
    node.ResetTransform();
    EXPECT_TRUE(node.IsTransformsSaved());
    EXPECT_EQ(node.GetPosition(), glm::vec3(4, 0, 0));
    node.SetPosition(9, 9, 9);
    node.ResetTransform();
    EXPECT_EQ(node.GetPosition(), glm::vec3(4, 0, 0));
}

TEST_F(Nodes, SaveTransformIsIgnoredWhenNotAllowed)
{
    Node& node = Make<Node>("node");
    node.SetPosition(4, 0, 0);
    node.SaveTransform();
    EXPECT_FALSE(node.IsTransformsSaved());
}

// --- pause and resume -------------------------------------------------------------------------

TEST_F(Nodes, PauseAndResumeReachTheChildrenAndTheirSequences)
{
    Node& parent = Make<Node>("parent");
    Node& child = Make<Node>("child", false, &parent.Object());
    Frames(1);
    // Neither move is followed by a call to Sequence, yet both must be running after the next
    // stretch of play.
    parent.Move(1.0f, 10, 0, 0);
    child.Move(1.0f, 10, 0, 0);
    Play(0.25f);
    parent.Pause();
    EXPECT_TRUE(parent.IsPaused());
    EXPECT_TRUE(child.IsPaused());
    const float parentAt = parent.GetPositionX();
    const float childAt = child.GetPositionX();
    // Proves that the tween was under way; otherwise the checks during the pause would also pass
    // for a node that never moved. A linear ease would put it at about 2.5.
    EXPECT_GT(parentAt, 1.0f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(parent.GetPositionX(), parentAt);
    EXPECT_FLOAT_EQ(child.GetPositionX(), childAt);

    parent.Resume();
    EXPECT_FALSE(child.IsPaused());
    Play(1.0f);
    EXPECT_FLOAT_EQ(parent.GetPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(child.GetPositionX(), 10.0f);
}

TEST_F(Nodes, BecomingActiveClearsThePause)
{
    Node& node = Make<Node>("node");
    Frames(1);
    node.Pause();
    node.Object().SetActive(false);
    node.Object().SetActive(true);
    EXPECT_FALSE(node.IsPaused());
}

// Deactivation drops the sequence for good rather than pausing it: the list is empty at once, and
// a full second of play after reactivation does not move the node.
TEST_F(Nodes, BecomingInactiveStopsItsSequences)
{
    Node& node = Make<Node>("node");
    Frames(1);
    node.Move(1.0f, 10, 0, 0);
    node.Name("move");
    node.Sequence();
    Play(0.25f);
    node.Object().SetActive(false);
    EXPECT_TRUE(node.GetTweens().empty());
    const float at = node.GetPositionX();
    node.Object().SetActive(true);
    Play(1.0f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), at);
}

// --- accessor fallbacks -----------------------------------------------------------------------

TEST_F(Nodes, WithoutComponentsFadeAndProgressAreZeroAndTheColourIsOpaqueBlack)
{
    Node& node = Make<Node>("bare");
    EXPECT_EQ(node.GetFade(), 0.0f);
    EXPECT_EQ(node.GetProgress(), 0.0f);
    EXPECT_EQ(node.GetColor(), glm::vec4(0, 0, 0, 1));
    // Without a component to hold the value the setters do nothing, so the getters still give zero
    // afterwards.
    node.SetFade(0.5f);
    node.SetProgress(0.5f);
    EXPECT_EQ(node.GetFade(), 0.0f);
    EXPECT_EQ(node.GetProgress(), 0.0f);
}

// With both components present a written fade is not the one read back: after SetFade(0.1) the
// group holds 0.1 while the image, which is read first, keeps 0.6.
TEST_F(Nodes, FadeReadsTheImageBeforeTheGroupButWritesTheGroupFirst)
{
    Node& node = Make<Node>("panel", true);
    auto& group = node.Object().AddComponent<Engine::CanvasGroup>();
    auto& image = node.Object().AddComponent<Engine::Image>();
    group.SetAlpha(0.3f);
    image.SetAlpha(0.6f);
    EXPECT_FLOAT_EQ(node.GetFade(), 0.6f);
    node.SetFade(0.1f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.1f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.6f);
}

TEST_F(Nodes, InterfaceElementsMoveByTheirAnchoredPosition)
{
    Node& node = Make<Node>("element", true);
    auto& rect = node.Object().AddComponent<Engine::RectTransform>();
    // The anchored position has two components, so x and y go there, while the z of 2 must still
    // come back through GetPosition.
    node.SetPosition(30, 40, 2);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(30, 40));
    EXPECT_EQ(node.GetPosition(), glm::vec3(30, 40, 2));
    node.SetWidth(250);
    EXPECT_FLOAT_EQ(node.GetWidth(), 250.0f);
}

} // namespace
