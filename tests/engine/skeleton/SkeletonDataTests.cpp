/*
 * Checks skeletons from text to pose: what parsing yields, how malformed text is reported, and how
 * bones, slots, skins and animations behave afterwards. SkeletonData holds the setup values, and a
 * Skeleton built from it holds the pose that changes; the skeleton still refers to the data, so
 * the data must outlive it. Apply writes an animation's values at a given time into bones and
 * slots, and UpdateWorldTransform must follow before world positions show them. No state is shared
 * between the tests.
 */
#include "SampleSkeleton.h"

#include "engine/serialize/YamlError.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

using Engine::Skeleton;
using Engine::SkeletonData;

TEST(SkeletonData, ReadsTheSample)
{
    const auto data = SkeletonTest::LoadSample();
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are indices into bones, and -1 marks a root. The hand, bone 2, hangs on the arm,
    // bone 1.
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[2].length, 5.0f);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[1].attachment, "hand-open");
    EXPECT_EQ(data->slots[1].color, glm::vec4(1, 0, 0, 1));
    ASSERT_NE(data->FindSkin("striped"), nullptr);
    // Skins are looked up by slot index. Find gives null for a slot the skin leaves alone, as
    // gloved does for slot 0, the arm.
    EXPECT_EQ(*data->FindSkin("striped")->Find(0), "arm-striped");
    EXPECT_EQ(data->FindSkin("gloved")->Find(0), nullptr);

    const auto* wave = data->FindAnimation("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1.0f);
    ASSERT_EQ(wave->events.size(), 3u);
    EXPECT_EQ(wave->events[0].name, "Begin") << "events are sorted by time";
    EXPECT_EQ(wave->events[1].intValue, 3);
    EXPECT_FLOAT_EQ(wave->events[1].floatValue, 0.25f);
    EXPECT_EQ(wave->events[1].stringValue, "middle");
    EXPECT_FLOAT_EQ(data->FindAnimation("Point")->duration, 2.0f) << "an explicit duration holds after the last key";
    EXPECT_FLOAT_EQ(data->FindAnimation("Snap")->duration, 0.0f);
    EXPECT_EQ(data->FindAnimation("Missing"), nullptr);
}

TEST(SkeletonData, RateHintTapsFiveStarsInTurn)
{
    const auto data = SkeletonTest::LoadRateHint();
    const auto* idle = data->FindAnimation("Idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->events.size(), 5u);
    Skeleton skeleton(*data);
    std::set<float> tapXs;
    // Low enough that the first tap passes the check for being 100 to the right of the previous
    // one.
    float previousX = -1e9f;
    for (const auto& e : idle->events) {
        EXPECT_EQ(e.name, "Press");
        skeleton.SetToSetupPose();
        idle->Apply(skeleton, e.time);
        // Apply sets local values only; WorldX would still give the old position without this.
        skeleton.UpdateWorldTransform();
        const auto& hand = *skeleton.FindBone("hand");
        EXPECT_GT(hand.WorldX(), previousX + 100.0f) << "each tap lands on the next star to the right";
        previousX = hand.WorldX();
        tapXs.insert(hand.WorldX());
        EXPECT_NEAR(skeleton.FindSlot("hand")->color.a, 1.0f, 1e-6f) << "the hand is visible when it taps";
    }
    EXPECT_EQ(tapXs.size(), 5u);
    EXPECT_GT(idle->duration, idle->events.back().time);
    EXPECT_FALSE(skeleton.FindSlot("hand")->Attachment().empty());
}

// One malformed text with the error it must cause: the line counted from 1, the key as a path with
// indices counted from 0, and a fragment of the message. The name becomes part of the test's name,
// so it must be unique and is best kept to letters and digits.
struct BadSkel {
    const char* name;
    const char* text;
    int line;
    const char* key;
    const char* message;
};
// GoogleTest finds this by argument type and prints the case's name in its output instead of the
// raw bytes of the struct.
void PrintTo(const BadSkel& c, std::ostream* os) { *os << c.name; }

class SkeletonDataErrors : public ::testing::TestWithParam<BadSkel> {};

TEST_P(SkeletonDataErrors, NameTheSourceLineAndKey)
{
    const BadSkel& c = GetParam();
    try {
        // The second argument is the source name that the error must carry, as File() and at the
        // start of its text. An exception of another type is not caught here and fails the test.
        SkeletonData::Parse(c.text, "Skeletons/broken");
        FAIL() << "accepted a broken skeleton";
    } catch (const Engine::YamlError& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.File(), "Skeletons/broken");
        EXPECT_EQ(e.Line(), c.line) << what;
        EXPECT_EQ(e.Key(), c.key) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        // rfind from position 0 can match only at the very start, which makes this a starts-with
        // check.
        EXPECT_EQ(what.rfind("Skeletons/broken:", 0), 0u) << what;
    }
}

constexpr const char* kBones = "bones:\n  - {name: root}\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrors,
    ::testing::Values(
        BadSkel{"Empty", "", 1, "", "'bones' is required"}, BadSkel{"NoBones", "slots: []\n", 1, "", "missing key 'bones'"},
        BadSkel{"SyntaxError", "bones:\n  - {name: root\n", 3, "", "end of map flow"},
        BadSkel{"UnknownTopKey", "bones:\n  - {name: root}\nbone: []\n", 3, "bone", "unknown key 'bone'"},
        BadSkel{"UnknownBoneKey", "bones:\n  - {name: root, rotate: 4}\n", 2, "bones[0].rotate", "unknown key 'rotate'"},
        BadSkel{"BoneWithoutName", "bones:\n  - {x: 1}\n", 2, "bones[0]", "missing key 'name'"},
        BadSkel{"DuplicateBone", "bones:\n  - {name: a}\n  - {name: a}\n", 3, "bones[1].name", "duplicate bone 'a'"},
        BadSkel{"ParentAfterChild", "bones:\n  - {name: a, parent: b}\n  - {name: b}\n", 2, "bones[0].parent",
                "no bone named 'b' before this one"},
        BadSkel{"NotANumber", "bones:\n  - {name: a, x: left}\n", 2, "bones[0].x", "expected a number"},
        BadSkel{"InfiniteNumber", "bones:\n  - {name: a, y: .inf}\n", 2, "bones[0].y", "finite"},
        BadSkel{"SlotOnUnknownBone", "bones:\n  - {name: root}\nslots:\n  - {name: s, bone: arm}\n", 4, "slots[0].bone",
                "no bone named 'arm'"},
        BadSkel{"BadColour", "bones:\n  - {name: root}\nslots:\n  - {name: s, bone: root, color: \"#12345\"}\n", 4,
                "slots[0].color", "expected a colour"},
        BadSkel{"SkinOfUnknownSlot", "bones:\n  - {name: root}\nskins:\n  dark:\n    hat: hat-dark\n", 5, "skins.dark.hat",
                "no slot named 'hat'"},
        BadSkel{"TimelineOfUnknownBone",
                "bones:\n  - {name: root}\nanimations:\n  Idle:\n    bones:\n      leg:\n        rotate: []\n", 6,
                "animations.Idle.bones.leg", "no bone named 'leg'"},
        BadSkel{"UnknownTimelineKind",
                "bones:\n  - {name: root}\nanimations:\n  Idle:\n    bones:\n      root:\n        shear: []\n", 7,
                "animations.Idle.bones.root.shear", "unknown key 'shear'"},
        BadSkel{"KeysOutOfOrder",
                "bones:\n  - {name: root}\nanimations:\n  Idle:\n    bones:\n      root:\n        rotate:\n"
                "          - {time: 1, angle: 0}\n          - {time: 0.5, angle: 3}\n",
                9, "animations.Idle.bones.root.rotate[1].time", "time order"},
        BadSkel{"NegativeTime",
                "bones:\n  - {name: root}\nanimations:\n  Idle:\n    events:\n      - {time: -1, name: Go}\n", 6,
                "animations.Idle.events[0].time", "cannot be negative"},
        BadSkel{"UnknownCurve",
                "bones:\n  - {name: root}\nanimations:\n  Idle:\n    bones:\n      root:\n        rotate:\n"
                "          - {time: 0, angle: 0, curve: bezier}\n",
                8, "animations.Idle.bones.root.rotate[0].curve", "unknown curve 'bezier'"},
        BadSkel{"EventWithoutName", "bones:\n  - {name: root}\nanimations:\n  Idle:\n    events:\n      - {time: 1}\n", 6,
                "animations.Idle.events[0]", "missing key 'name'"},
        BadSkel{
            "DurationTooShort",
            "bones:\n  - {name: root}\nanimations:\n  Idle:\n    duration: 0.5\n    events:\n      - {time: 1, name: Go}\n",
            5, "animations.Idle.duration", "shorter than the last key"},
        BadSkel{"DuplicateAnimation", "bones:\n  - {name: root}\nanimations:\n  Idle: {}\n  Idle: {}\n", 5, "",
                "duplicate key 'Idle'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Skeleton, WorldTransformsFollowTheHierarchy)
{
    const auto data = SkeletonTest::LoadSample();
    Skeleton skeleton(*data);
    const auto& arm = *skeleton.FindBone("arm");
    const auto& hand = *skeleton.FindBone("hand");
    // The constructor has already worked out the world transforms, as nothing updates them before
    // this read.
    EXPECT_NEAR(arm.WorldX(), 10.0f, 1e-5f);
    EXPECT_NEAR(arm.WorldRotation(), 90.0f, 1e-4f);
    // The hand sits 20 along the arm, which points up.
    EXPECT_NEAR(hand.WorldX(), 10.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldY(), 20.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldRotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(hand.WorldScaleX(), 2.0f, 1e-5f);
    // A point 1 along the hand's own x lies 2 further up (the hand is scaled by 2).
    const glm::vec2 tip = hand.LocalToWorld({1.0f, 0.0f});
    EXPECT_NEAR(tip.x, 10.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 22.0f, 1e-5f);

    skeleton.FindBone("root")->rotation = -90.0f;
    // A changed rotation reaches the world values only through this update. Turning by -90 degrees
    // takes (x, y) to (y, -x), so the hand goes from (10, 20) to (20, -10), and its angle from 90
    // to 0.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand.WorldX(), 20.0f, 1e-4f) << "turning the root carries the whole arm";
    EXPECT_NEAR(hand.WorldY(), -10.0f, 1e-4f);
    EXPECT_NEAR(hand.WorldRotation(), 0.0f, 1e-3f);
}

TEST(Skeleton, SkinsReplaceAttachmentsAndUnknownSkinsFail)
{
    const auto data = SkeletonTest::LoadSample();
    Skeleton skeleton(*data);
    auto& arm = *skeleton.FindSlot("arm");
    auto& hand = *skeleton.FindSlot("hand");
    EXPECT_EQ(arm.Attachment(), "arm-plain");
    skeleton.SetSkin("striped");
    EXPECT_EQ(arm.Attachment(), "arm-striped");
    EXPECT_EQ(hand.Attachment(), "hand-striped");
    // striped covers both slots, gloved only the hand, so the arm has to fall back to its own
    // attachment.
    skeleton.SetSkin("gloved");
    EXPECT_EQ(arm.Attachment(), "arm-plain") << "slots only the old skin covered go back to setup";
    EXPECT_EQ(hand.Attachment(), "hand-gloved");

    try {
        skeleton.SetSkin("velvet");
        FAIL() << "an unknown skin must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("velvet"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("tests/sample"), std::string::npos) << e.what();
    }
    EXPECT_EQ(skeleton.Skin(), data->FindSkin("gloved")) << "a failed change keeps the skin";

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(hand.Attachment(), "hand-gloved") << "the setup pose is seen through the current skin";
    skeleton.SetSkin("");
    EXPECT_EQ(hand.Attachment(), "hand-open");
    EXPECT_EQ(skeleton.Skin(), nullptr);
}

TEST(Skeleton, SetupPoseRestoresBonesSlotsOrBoth)
{
    const auto data = SkeletonTest::LoadSample();
    Skeleton skeleton(*data);
    // Changes both halves of the pose: the animation moves bones and the slot colour, and the root
    // is shifted directly.
    auto pose = [&] {
        data->FindAnimation("Wave")->Apply(skeleton, 0.75f);
        skeleton.FindBone("root")->x = 7.0f;
    };
    auto& arm = *skeleton.FindBone("arm");
    auto& hand = *skeleton.FindBone("hand");
    auto& handSlot = *skeleton.FindSlot("hand");

    pose();
    // Proves that the pose differs from setup, as the checks after the reset would otherwise pass
    // without any reset.
    ASSERT_NE(arm.rotation, 90.0f);
    ASSERT_NE(handSlot.color, data->slots[1].color);
    skeleton.SetBonesToSetupPose();
    EXPECT_EQ(arm.rotation, 90.0f);
    EXPECT_EQ(hand.x, 20.0f);
    EXPECT_EQ(hand.scaleX, 2.0f);
    EXPECT_EQ(skeleton.FindBone("root")->x, 0.0f);
    EXPECT_NE(handSlot.color, data->slots[1].color) << "bones only";

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(handSlot.color, data->slots[1].color);

    pose();
    skeleton.SetToSetupPose();
    EXPECT_EQ(arm.rotation, 90.0f);
    EXPECT_EQ(handSlot.color, data->slots[1].color);
}

TEST(SkeletonClip, KeysInterpolateLinearlyOrStep)
{
    const auto data = SkeletonTest::LoadSample();
    Skeleton skeleton(*data);
    const auto& wave = *data->FindAnimation("Wave");
    auto& arm = *skeleton.FindBone("arm");
    auto& hand = *skeleton.FindBone("hand");

    // Each Apply works from the setup values, not from the last pose: the arm is at 105 degrees
    // here and back at 90 after the last call, with no reset between.
    wave.Apply(skeleton, 0.25f);
    EXPECT_NEAR(arm.rotation, 90.0f + 15.0f, 1e-4f) << "rotation adds to the setup angle";
    EXPECT_NEAR(hand.x, 20.0f + 1.0f, 1e-5f) << "translation adds to the setup position";
    EXPECT_NEAR(hand.y, -0.5f, 1e-5f);
    EXPECT_NEAR(hand.scaleX, 2.0f * 0.75f, 1e-5f) << "scale multiplies the setup scale";
    EXPECT_NEAR(skeleton.FindSlot("hand")->color.a, 0.75f, 1e-5f);

    // At 0.9 s an interpolated scale would already be on its way from 0.5 back to 1; the stepped
    // key still gives 2 x 0.5 = 1.
    wave.Apply(skeleton, 0.9f);
    EXPECT_NEAR(hand.scaleX, 2.0f * 0.5f, 1e-5f) << "a stepped key holds until the next";
    // Wave lasts 1 s, and Apply does not wrap the time, so 5 s gives the pose of the end.
    wave.Apply(skeleton, 5.0f);
    EXPECT_NEAR(arm.rotation, 90.0f, 1e-4f) << "past the end the last key holds";
    EXPECT_NEAR(hand.scaleX, 2.0f, 1e-5f);
}
