// The interface's small parts on their own: suffixes, the skeleton wrapper, toggles, shaking and stars.
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationEvents.h"
#include "game/interface/DressRoom.h"
#include "game/interface/ExtendedButton.h"
#include "game/interface/SkeletonAnimator.h"
#include "game/interface/ToggleButton.h"
#include "game/interface/UiHelper.h"
#include "tests/game/presentation/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vellox::Application::Helpers::UiHelper;
namespace Buttons = Vellox::Application::Buttons;

struct SuffixCase {
    int number;
    const char* suffix;
};

void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.number; }

class Suffixes : public ::testing::TestWithParam<SuffixCase> {};

// Each row gives a number and the exact ending expected for it; the rows past 3 show that every
// other number tested falls to the common ending.
TEST_P(Suffixes, OnlyOneTwoAndThreeTakeTheirOwn)
{
    EXPECT_EQ(UiHelper::GetNumberSuffix(GetParam().number), GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(Table, Suffixes,
                         ::testing::Values(SuffixCase{1, "st"}, SuffixCase{2, "nd"}, SuffixCase{3, "rd"},
                                           SuffixCase{4, "th"}, SuffixCase{11, "th"}, SuffixCase{12, "th"},
                                           SuffixCase{13, "th"}, SuffixCase{21, "th"}, SuffixCase{101, "th"},
                                           SuffixCase{111, "th"}),
                         [](const auto& info) { return "n" + std::to_string(info.param.number); });

// The arguments are the current index and the number of items. With two items, left of 0 wraps to
// 1 and right of 1 wraps to 0; a single item is its own neighbour on both sides.
TEST(DressRoomCycle, LeftFromTheFirstIsTheLastAndRightWraps)
{
    using Vellox::Application::Screens::DressRoom;
    EXPECT_EQ(DressRoom::LeftOf(0, 2), 1);
    EXPECT_EQ(DressRoom::LeftOf(1, 2), 0);
    EXPECT_EQ(DressRoom::RightOf(1, 2), 0);
    EXPECT_EQ(DressRoom::LeftOf(0, 1), 0);
    EXPECT_EQ(DressRoom::RightOf(0, 1), 0);
}

// The play times in the tests rest on these numbers: Tap lasts 1 second and raises Press at 0.5,
// Wave lasts 0.5 seconds and raises nothing. Changing a duration or the event's time means working
// those times out again.
constexpr const char* hintSkeleton = R"(
bones:
  - {name: root}
  - {name: hand, parent: root, x: 0, y: 0}
slots:
  - {name: hand, bone: hand, attachment: icon-hand}
skins:
  red: {hand: icon-star}
animations:
  Tap:
    duration: 1
    bones:
      hand:
        translate:
          - {time: 0, x: 0, y: 0}
          - {time: 1, x: 100, y: 0}
    events:
      - {time: 0.5, name: Press}
  Wave:
    duration: 0.5
    bones:
      hand:
        rotate:
          - {time: 0, angle: 0}
          - {time: 0.5, angle: 30}
)";

// Builds one object with a skeleton graphic and the wrapper that drives it, and collects the
// events raised on the shared bus. Tests command the wrapper and read the result from the
// graphic's own tracks.
class Skeleton : public Stage {
protected:
    Skeleton()
    {
        Engine::Skeletons::Install(runtime);
        data = Engine::SkeletonData::Parse(hintSkeleton, "test-hint");
        Engine::SceneObject& object = runtime.GetScene().CreateObject("Hint");
        object.AddComponent<Engine::RectTransform>();
        graphic = &object.AddComponent<Engine::SkeletonGraphic>();
        // Given before the wrapper is added, so the wrapper meets a graphic that already has its
        // data. The wrapper isn't told about the graphic; it has to find it on the same object.
        graphic->skeletonData = data.get();
        animator = &object.AddComponent<Vellox::Entities::SkeletonAnimator>();
        Vellox::Events::SkeletonEvent.Add<&Skeleton::OnEvent>(this);
    }
    // The bus is shared by the whole program and outlives the fixture, so leaving the subscription
    // would let a later event call a destroyed object.
    ~Skeleton() override { Vellox::Events::SkeletonEvent.Remove<&Skeleton::OnEvent>(this); }
    void OnEvent(std::string_view name) { events.emplace_back(name); }
    // An empty track has no entry, and this turns that null into an empty string so the tests can
    // compare names directly.
    std::string Current(int track = 0)
    {
        Engine::TrackEntry* entry = graphic->GetAnimationState()->GetCurrent(track);
        return entry ? entry->AnimationName() : std::string();
    }

    // The fixture owns the parsed data; the graphic is handed only a raw pointer to it.
    std::unique_ptr<Engine::SkeletonData> data;
    Engine::SkeletonGraphic* graphic = nullptr;
    Vellox::Entities::SkeletonAnimator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(Skeleton, TheWrapperFindsItsComponentAndStartsCreated)
{
    EXPECT_EQ(animator->skeletonGraphic, graphic);
    EXPECT_EQ(animator->skeletonAnimation, nullptr);
    EXPECT_TRUE(animator->IsCreated());
}

// There is one action for the whole wrapper, and AddAnimation replaces the one StartAnimation set.
// Tap ends at 1.0 and adds 10, not 1; Wave is then 0.1 in, and the next 0.5 seconds take it past
// its end for 20.
TEST_F(Skeleton, AQueuedAnimationFollowsAndEachCompletionRunsTheAction)
{
    int completions = 0;
    animator->StartAnimation("Tap", [&] { ++completions; });
    animator->AddAnimation("Wave", [&] { completions += 10; });
    EXPECT_EQ(Current(), "Tap");
    Play(1.1f);
    EXPECT_EQ(Current(), "Wave");
    EXPECT_EQ(completions, 10) << "the action given last runs, for the first completion too";
    Play(0.5f);
    EXPECT_EQ(completions, 20);
}

// Each start must not add another subscription to the runtime's events, or one Press would arrive
// three times. Playing to 0.6 passes the event at 0.5; playing on to 1.6 passes it once more in
// the second loop, at 1.5.
TEST_F(Skeleton, StartingSeveralTimesReportsEachRuntimeEventOnce)
{
    animator->StartAnimation("Tap", true);
    animator->StartAnimation("Tap", true);
    animator->StartAnimation(0, "Tap", true);
    Play(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"Press"}));
    Play(1.0f);
    EXPECT_EQ(events.size(), 2u);
}

// Resuming sets the speed to 1 and doesn't bring back the 3 set before the pause. The count shows
// it too: 0.6 seconds at speed 1 passes Press once, while at speed 3 it would cover 1.8 seconds
// and pass it twice.
TEST_F(Skeleton, PauseStopsTimeAndResumeRestoresNormalSpeed)
{
    animator->StartAnimation("Tap", true);
    graphic->GetAnimationState()->GetCurrent(0)->SetTimeScale(3.0f);
    animator->PauseAnimations();
    Play(1.0f);
    EXPECT_TRUE(events.empty());
    animator->ResumeAnimations();
    EXPECT_FLOAT_EQ(graphic->GetAnimationState()->GetCurrent(0)->TimeScale(), 1.0f);
    Play(0.6f);
    EXPECT_EQ(events.size(), 1u);
}

// Stopping track 1 empties that track, and Reset later empties track 0. Wave and Tap run on
// different tracks so that each call is seen to clear its own.
TEST_F(Skeleton, StopAndResetClearTheTracksAndSkinsApply)
{
    animator->StartAnimation(1, "Wave", true);
    animator->StopAnimation(1);
    EXPECT_EQ(Current(1), "");
    animator->StartAnimation("Tap", true);
    animator->SetSkin("red");
    ASSERT_NE(graphic->GetSkeleton()->Skin(), nullptr);
    animator->Reset();
    EXPECT_EQ(Current(0), "");
}

// With nothing to drive (no skeleton component, or one without data) every call is a quiet no-op:
// nothing throws, no action runs and no event is raised, however long the time runs.
class SkeletonlessAnimator : public Stage, public ::testing::WithParamInterface<bool> {
protected:
    SkeletonlessAnimator() { Vellox::Events::SkeletonEvent.Add<&SkeletonlessAnimator::OnEvent>(this); }
    ~SkeletonlessAnimator() override { Vellox::Events::SkeletonEvent.Remove<&SkeletonlessAnimator::OnEvent>(this); }
    void OnEvent(std::string_view) { ++events; }
    int events = 0;
};

// Runs once with no graphic at all and once with a graphic that has no data, as the wrapper has to
// cope with a null component in one case and an empty one in the other.
TEST_P(SkeletonlessAnimator, AcceptsEveryCallAndDoesNothing)
{
    const bool withEmptyGraphic = GetParam();
    Engine::Skeletons::Install(runtime);
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Empty");
    object.SetLayer(Engine::Layers::NameToLayer("UI"));
    object.AddComponent<Engine::RectTransform>();
    if (withEmptyGraphic) object.AddComponent<Engine::SkeletonGraphic>();
    auto& animator = object.AddComponent<Vellox::Entities::SkeletonAnimator>();
    EXPECT_EQ(animator.skeletonGraphic != nullptr, withEmptyGraphic);
    EXPECT_EQ(animator.skeletonAnimation, nullptr);
    // Shared by the three calls below that carry an action. None may run, yet the one given last
    // must still be stored in completeAction.
    int actions = 0;
    EXPECT_NO_THROW({
        animator.StartAnimation("Idle", true);
        animator.StartAnimation(0, "Tap", [&] { ++actions; });
        animator.AddAnimation(2, "Idle", Vellox::Entities::SkeletonAnimator::Action([&] { ++actions; }));
        animator.PauseAnimations();
        animator.ResumeAnimations();
        animator.SetSkin("any");
        animator.StopAnimation(2);
        animator.StopAnimations();
        animator.Reset();
        animator.StartAnimation("Tap", [&] { ++actions; });
    });
    Play(2.0f);
    EXPECT_EQ(actions, 0) << "no animation ran, so none completed";
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(animator.completeAction) << "the action given last is kept for when a skeleton comes";
    EXPECT_TRUE(animator.IsCreated());
}

INSTANTIATE_TEST_SUITE_P(Objects, SkeletonlessAnimator, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GraphicWithoutData" : "NoSkeletonComponent"; });

// Builds a toggle from a background image and a knob resting at x = -32, and notes the state seen
// by each callback along with the number of bus events.
class Toggle : public Stage {
protected:
    Toggle()
    {
        Engine::SceneObject& object = runtime.GetScene().CreateObject("Toggle");
        object.SetLayer(Engine::Layers::NameToLayer("UI"));
        object.AddComponent<Engine::RectTransform>();
        background = &object.AddComponent<Engine::Image>();
        Engine::SceneObject& knobObject = runtime.GetScene().CreateObject("Knob", &object);
        knobObject.SetLayer(Engine::Layers::NameToLayer("UI"));
        knobObject.AddComponent<Engine::RectTransform>().SetAnchoredPosition({-32.0f, 0.0f});
        knob = &knobObject.AddComponent<Vellox::Entities::Node>();
        toggle = &object.AddComponent<Buttons::ToggleButton>();
        toggle->backgroundImage = background;
        toggle->toggleImage = knob;
        // Called by hand after the image and knob are assigned, because the toggle needs both in
        // place when it wakes.
        toggle->Awake();
        // Stores the state read inside the callback. A true here proves that the flip happens
        // before the callbacks run.
        toggle->toggle.AddListener([this] { flips.push_back(toggle->IsOn()); });
        Vellox::Application::Events::ToggleOnClicked.Add<&Toggle::On>(this);
        Frames(1);
    }
    ~Toggle() override { Vellox::Application::Events::ToggleOnClicked.Remove<&Toggle::On>(this); }
    void On() { ++ons; }

    Engine::Image* background = nullptr;
    Vellox::Entities::Node* knob = nullptr;
    Buttons::ToggleButton* toggle = nullptr;
    std::vector<bool> flips;
    int ons = 0;
};

// The click changes the state, the colour and the callbacks at once, while the knob needs time to
// slide to -32 plus the offset. Init sets the knob and colour directly, so it is checked without
// playing a frame.
TEST_F(Toggle, AClickFlipsSlidesTheKnobRecoloursAndRunsTheCallbacksAfter)
{
    EXPECT_FALSE(toggle->IsOn());
    toggle->OnPointerClick(Engine::PointerEvent{});
    EXPECT_EQ(flips, (std::vector<bool>{true}));
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(background->Color(), toggle->onColor);
    Play(0.2f);
    EXPECT_FLOAT_EQ(knob->GetPositionX(), -32.0f + Buttons::ToggleButton::toggleOffOfset);
    toggle->Init(false);
    EXPECT_FLOAT_EQ(knob->GetPositionX(), -32.0f);
    EXPECT_EQ(background->Color(), toggle->offColor);
}

// The second shake begins while the button is displaced. If it took that position as its base, the
// button would settle away from 100, 40, and repeated shakes would carry it further off.
TEST_F(Stage, ShakingTwiceRestartsFromTheDefaultPositionAndNeverDrifts)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Claim");
    object.SetLayer(Engine::Layers::NameToLayer("UI"));
    object.AddComponent<Engine::RectTransform>().SetAnchoredPosition({100.0f, 40.0f});
    auto& button = object.AddComponent<Buttons::ExtendedButton>();
    button.Awake();
    Frames(1);
    button.Shake();
    Play(0.15f);
    // Makes sure the button really is displaced at this moment; without it the final check could
    // pass with no shake at all.
    EXPECT_NE(button.GetPositionX(), 100.0f);
    button.Shake();
    Play(0.6f);
    EXPECT_NEAR(button.GetPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(button.GetPositionY(), 40.0f, 1e-3f);
}

} // namespace
