/*
 * Drives an animator through a small scene and checks both the state it reports and where the
 * animated head ends up. A controller is parsed from YAML text, given to an animator on the root
 * object, and advanced by fixed 10 ms steps of the static AnimationSystem. Each clip holds the
 * head at its own x, so the position shows which clip is in force or how far two are blended. The
 * last test uses the parser alone.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using Engine::AnimatorController;
using Engine::AnimatorHash;

namespace {

// The head moves to x = 0 when idle, to x = 1 when stretching (state 1), and a "Wave" clip moves it to x = 2.
constexpr const char* kController = R"(
name: racer
parameters:
  - {name: state, type: int, default: 0}
  - {name: speed, type: float, default: 1}
clips:
  - name: Idle
    length: 1
    curves:
      - {path: Head, property: position, keys: [[0, 0, 0, 0], [1, 0, 0, 0]]}
  - name: Stretch
    length: 1
    curves:
      - {path: Head, property: position, keys: [[0, 1, 0, 0], [1, 1, 0, 0]]}
  - name: Wave
    length: 2
    loop: false
    curves:
      - {path: Head, property: position, keys: [[0, 2, 0, 0], [2, 2, 0, 0]]}
      - {path: Head, property: rotation, keys: [[0, 0, 0, 0], [2, 0, 90, 0]]}
layers:
  - name: Base
    entry: Idle
    states:
      - {name: Idle, clip: Idle}
      - {name: Stretching, clip: Stretch, speedParameter: speed}
      - {name: Wave, clip: Wave}
    transitions:
      - {from: any, to: Stretching, duration: 0.5, conditions: [{parameter: state, mode: equals, value: 1}]}
      - {from: Stretching, to: Idle, duration: 0.5, conditions: [{parameter: state, mode: equals, value: 0}]}
)";

// Members are built in this order: root needs the scene, and head needs root as its parent.
// Destruction runs in reverse, so the controller outlives the scene whose animator was given its
// address.
struct Rig {
    AnimatorController controller = AnimatorController::Parse(kController, "test.controller");
    Engine::Scene scene;
    Engine::SceneObject& root = scene.CreateObject("Racer");
    Engine::SceneObject& head = scene.CreateObject("Head", &root);
    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    Rig() { animator.SetController(&controller); }
    float HeadX() const { return head.GetTransform().LocalPosition().x; }
    void Run(float seconds)
    {
        // Adding 0.5 before truncating rounds to the nearest step count, so a product just under a
        // whole number does not lose a step.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) Engine::AnimationSystem::Step(0.01f);
    }
};

} // namespace

TEST(Animator, IntParameterSelectsStateAndCrossFadeBlendsOverFixedTime)
{
    Rig rig;
    rig.Run(0.1f);
    EXPECT_FLOAT_EQ(rig.HeadX(), 0.0f);
    rig.animator.SetInteger("state", 1);
    rig.Run(0.25f);
    // The target counts as the current state while the fade still runs: 0.25 s of 0.5 s gives
    // weight 0.5, which puts the head halfway between 0 and 1.
    EXPECT_EQ(rig.animator.CurrentStateHash(0), AnimatorHash("Stretching"));
    EXPECT_NEAR(rig.animator.FadeWeight(0), 0.5f, 0.02f);
    EXPECT_NEAR(rig.HeadX(), 0.5f, 0.03f);
    rig.Run(0.3f);
    EXPECT_FLOAT_EQ(rig.animator.FadeWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(rig.HeadX(), 1.0f);
    rig.animator.SetInteger("state", 0);
    rig.Run(0.6f);
    EXPECT_EQ(rig.animator.CurrentStateHash(0), AnimatorHash("Idle"));
    EXPECT_FLOAT_EQ(rig.HeadX(), 0.0f);
}

TEST(Animator, FloatParameterScalesStateSpeed)
{
    Rig rig;
    rig.animator.SetInteger("state", 1);
    rig.animator.SetFloat("speed", 0.5f);
    rig.Run(1.0f);
    // 1 s at speed 0.5 gives 0.5. The "any" transition's condition stays true throughout, so the
    // state must not keep re-entering itself and resetting its time.
    EXPECT_NEAR(rig.animator.StateTime(0), 0.5f, 1e-3f);
}

TEST(Animator, PlayByHashStartsFromTheBeginningAndHoldsAtEnd)
{
    Rig rig;
    rig.Run(0.3f);
    rig.animator.Play(AnimatorHash("Wave"), 0);
    EXPECT_FLOAT_EQ(rig.animator.StateTime(0), 0.0f);
    rig.Run(1.0f);
    EXPECT_FLOAT_EQ(rig.HeadX(), 2.0f);
    // Halfway through the 2 s clip, the turn from 0 to 90 degrees is at 45.
    EXPECT_NEAR(rig.head.GetTransform().LocalEulerAngles().y, 45.0f, 0.5f);
    rig.Run(3.0f); // not looping: holds the last key
    EXPECT_NEAR(rig.head.GetTransform().LocalEulerAngles().y, 90.0f, 0.5f);
}

TEST(Animator, EnablingRestartsFromEntryWithDefaultParameters)
{
    Rig rig;
    rig.animator.SetInteger("state", 1);
    rig.Run(1.0f);
    rig.animator.SetEnabled(false);
    // The count is shared by the whole process, so no other animator may be enabled here.
    EXPECT_EQ(Engine::AnimationSystem::Count(), 0u);
    rig.animator.SetEnabled(true);
    // No step runs between enabling and these checks, so the reset must happen at once.
    EXPECT_EQ(rig.animator.GetInteger(AnimatorHash("state")), 0);
    EXPECT_EQ(rig.animator.CurrentStateHash(0), AnimatorHash("Idle"));
    EXPECT_FLOAT_EQ(rig.animator.StateTime(0), 0.0f);
}

TEST(Animator, MalformedControllerNamesSourceLineAndKey)
{
    struct Case {
        const char* yaml;
        const char* expected;
    };
    const Case cases[] = {
        {"layers:\n  - name: Base\n    states:\n      - {name: A, clip: Missing}\n", "test.controller:4"},
        {"parameters:\n  - {name: p, type: vector}\nlayers: []\n", "unknown parameter type 'vector'"},
        {"layers:\n  - name: Base\n    states: [{name: A}]\n    transitions:\n      - {from: A, to: B}\n",
         "no state is named 'B'"},
        {"layers: [unclosed\n", "test.controller:"},
        {"parameters: []\n", "missing key 'layers'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaml);
        try {
            AnimatorController::Parse(c.yaml, "test.controller");
            // A non-fatal failure lets the remaining cases run.
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
