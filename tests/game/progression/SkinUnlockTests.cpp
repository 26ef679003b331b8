/*
 * Follows one skin from being drawn to being accepted or rejected, with race results supplied by
 * the test. After Initialize, the first GetCurrentUnlockingSkin draws a locked skin; each entry
 * into Finish then adds percents by place, and at 100 a one-second delay run by the tweens leads
 * to the new skin screen. SkinAccepted or SkinRejected ends the round and clears index and
 * progress. The standings come from two plain functions over file-level variables, which have to
 * be set before the race finishes.
 */
#include "ProgressionFixture.h"

#include "engine/tween/Tweens.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/CoreRegistration.h"
#include "game/core/StorageManager.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/IUIStateMachine.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/SkinUnlockManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Items::CharacterSkinsGroup;
using Vellox::Application::Managers::ItemsManager;
using Vellox::Application::Managers::SkinUnlockManager;
using Vellox::Application::Managers::StatesManager;
using Vellox::Managers::StorageManager;

// Skin 0 is owned from the start, which leaves 1 to 5 to be earned.
constexpr int skinCount = 6;

// The race result the standings would report.
int racers = 4;
int place = 1;
int Racers() { return racers; }
int Place() { return place; }

// Records the screens asked for.
std::vector<std::string> screens;
class RecordingUIStateMachine : public Vellox::Presentations::IUIStateMachine {
public:
    void LinkToState(Vellox::Presentations::Presentation&) override {}
    StateChanging& stateChanging() override { return changing_; }
    void ChangeScreen(std::string_view name) override { screens.emplace_back(name); }

private:
    StateChanging changing_;
};
std::unique_ptr<Vellox::Presentations::IUIStateMachine> MakeRecorder(GameStateMachine&)
{
    return std::make_unique<RecordingUIStateMachine>();
}

class SkinUnlock : public ProgressionFixture {
protected:
    void SetUp() override
    {
        // Comes first because it wipes the asset folder; a file written earlier would be lost.
        ProgressionFixture::SetUp();
        Vellox::RegisterCoreTypes(Engine::TypeRegistry::Instance());
        Write("Settings/settings.yaml", "{}\n");
        // 10 percent for each position; the tables below are worked out from this number.
        Write("Settings/settings.application.asset",
              "type: Vellox.Application.Settings.Application\nexperiencePerPositionForUnlockSkin: 10\n");
        std::string skins = "type: Vellox.Application.Items.CharacterSkinsGroup\ngroupName: Skins\nitems:\n";
        for (int i = 0; i < skinCount; ++i)
            skins += "  - skinName: S" + std::to_string(i) + "\n    bodyMaterialName: S" + std::to_string(i) + "Body\n";
        Write("Items/skins.asset", skins);
        OpenAssets();
        // Installed before a test first touches the state machine, so that its screen requests
        // reach the recorder.
        StatesManager::SetUIStateMachineFactory(&MakeRecorder);
        SkinUnlockManager::SetRaceStandings({&Racers, &Place});
        // The event carries the percents added, not the new total.
        Vellox::Application::Events::SkinProgressChanged +=
            Vellox::Event<int>::Subscriber::Callable(this, [this](int value) { progressChanges.push_back(value); });
    }

    CharacterSkinsGroup& Skins() { return ItemsManager::GetGroup<CharacterSkinsGroup>(); }

    // One race ends: the game enters Finish with the player at `finishPlace` of four.
    void Finish(int finishPlace)
    {
        // Set before the change of state, since the percents are worked out on entering Finish.
        place = finishPlace;
        auto& machine = StatesManager::globalStateMachine();
        // Going through Game makes Finish a fresh entry each time, so several races can be run in
        // a row.
        machine.ChangeState<GameStateMachine::Game>();
        machine.ChangeState<GameStateMachine::Finish>();
    }
    void Seconds(float seconds)
    {
        // Feeds the tweens in 0.05 s steps without real waiting. Rounding can add one step, so 0.9
        // may become 0.95, still short of the one-second delay.
        for (float t = 0.0f; t < seconds; t += 0.05f) Engine::Tweens::Update(0.05f, 0.05f);
    }
    // The default -99 keeps an absent key apart from -1, which stands for no skin being earned.
    int StoredIndex() const { return StorageManager::GetInt("currentUnlockingIndex", -99); }
    int StoredProgress() const { return StorageManager::GetInt("skinUnlockProgress", -99); }

    std::vector<int> progressChanges;
};

// Initialize alone draws nothing; a skin is chosen when one is first asked for.
TEST_F(SkinUnlock, AFreshInstallHasNoSkinBeingEarned)
{
    SkinUnlockManager::Initialize();
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkinIndex(), -1);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
}

struct PlaceCase {
    int place;
    int percents;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "place " << c.place; }

class SkinUnlockByPlace : public SkinUnlock, public ::testing::WithParamInterface<PlaceCase> {};

// With four racers the gain is 10 * (4 - place + 1): 40 for the winner, 10 for the last.
TEST_P(SkinUnlockByPlace, FourRacersEarnTheSettingTimesTheRacersBehindPlusOne)
{
    SkinUnlockManager::Initialize();
    // More than a check: this call draws the skin that the race then counts towards.
    ASSERT_NE(SkinUnlockManager::GetCurrentUnlockingSkin(), nullptr);
    place = GetParam().place;
    EXPECT_EQ(SkinUnlockManager::GetUnlcockPercents(), GetParam().percents);
    Finish(GetParam().place);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), GetParam().percents);
    EXPECT_EQ(progressChanges, std::vector<int>{GetParam().percents});
    EXPECT_EQ(StoredProgress(), GetParam().percents);
}

INSTANTIATE_TEST_SUITE_P(Table, SkinUnlockByPlace,
                         ::testing::Values(PlaceCase{1, 40}, PlaceCase{2, 30}, PlaceCase{3, 20}, PlaceCase{4, 10}),
                         [](const auto& info) { return "Place" + std::to_string(info.param.place); });

// Where a finish leaves the progress, and whether the new skin screen follows a second later.
struct ThresholdCase {
    const char* name;
    int progressBefore;
    int place;
    // What the event reports, which is less than the place is worth when 100 cuts it off.
    int added;
    int progressAfter;
    bool screen;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class SkinUnlockThreshold : public SkinUnlock, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SkinUnlockThreshold, ClampsAt100AndOffersTheSkinOneSecondLater)
{
    const ThresholdCase& c = GetParam();
    SkinUnlockManager::Initialize();
    ASSERT_NE(SkinUnlockManager::GetCurrentUnlockingSkin(), nullptr);
    // Raises no progress event, as the single entry expected in progressChanges shows.
    SkinUnlockManager::SetPercents(c.progressBefore);
    Finish(c.place);
    EXPECT_EQ(progressChanges, std::vector<int>{c.added});
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), c.progressAfter);
    EXPECT_EQ(StoredProgress(), c.progressAfter);
    Seconds(0.9f);
    EXPECT_TRUE(screens.empty()) << "not before a second has passed";
    Seconds(0.2f);
    EXPECT_EQ(screens, c.screen ? std::vector<std::string>{"NewSkin"} : std::vector<std::string>{});
}

// Over100 earns 40 on top of 90, but only 10 fit. AlreadyAt100 adds 0 and still raises the event
// and offers the skin, so a full bar leads to an offer after the next race as well.
INSTANTIATE_TEST_SUITE_P(Table, SkinUnlockThreshold,
                         ::testing::Values(ThresholdCase{"Below", 50, 4, 10, 60, false},
                                           ThresholdCase{"Exactly100", 60, 1, 40, 100, true},
                                           ThresholdCase{"Over100", 90, 1, 10, 100, true},
                                           ThresholdCase{"AlreadyAt100", 100, 2, 0, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinUnlock, CanBeUnlockedNowWhenThisResultWouldComplete)
{
    SkinUnlockManager::Initialize();
    SkinUnlockManager::SetPercents(70);
    place = 2; // worth 30
    // 70 + 30 reaches 100 exactly, which is enough; 70 + 20 stops at 90.
    EXPECT_TRUE(SkinUnlockManager::IsCanBeUnlockedNow());
    place = 3; // worth 20
    EXPECT_FALSE(SkinUnlockManager::IsCanBeUnlockedNow());
}

TEST_F(SkinUnlock, TheSkinBeingEarnedIsALockedOneAndStaysTheSameUntilDecided)
{
    SkinUnlockManager::Initialize();
    // Leaves 2 to 5 as candidates, so a draw that ignored ownership could be caught.
    Skins().UnlockItem(1);
    const auto* first = SkinUnlockManager::GetCurrentUnlockingSkin();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsUnlocked());
    EXPECT_EQ(StoredIndex(), first->index);
    // Asking again must return the stored choice and not draw another.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkin(), first);
}

// A restart in the middle of earning keeps the percent and the skin.
TEST_F(SkinUnlock, ARestartKeepsTheProgressAndTheSkinBeingEarned)
{
    SkinUnlockManager::Initialize();
    const auto* skin = SkinUnlockManager::GetCurrentUnlockingSkin();
    ASSERT_NE(skin, nullptr);
    const int index = skin->index;
    // Second of four is worth 30, and with no Save before Restart the race has to write it
    // through.
    Finish(2);
    Restart();
    ItemsManager::Load();
    SkinUnlockManager::Load();
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkinIndex(), index);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 30);
    ASSERT_NE(SkinUnlockManager::GetCurrentUnlockingSkin(), nullptr);
    // Compared by index, because the pointer taken before ItemsManager::Load is not relied on
    // afterwards.
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkin()->index, index);
}

// What the new skin screen's two buttons leave behind, in memory and on the device.
struct DecisionCase {
    const char* name;
    bool accept;
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class SkinUnlockDecision : public SkinUnlock, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(SkinUnlockDecision, ClearsTheProgressAndUnlocksOnlyWhenAccepted)
{
    SkinUnlockManager::Initialize();
    const auto* skin = SkinUnlockManager::GetCurrentUnlockingSkin();
    ASSERT_NE(skin, nullptr);
    // Copied now, since the decision resets the manager's own index to -1.
    const int index = skin->index;
    SkinUnlockManager::SetPercents(100);
    int selected = 0;
    Vellox::Application::Events::SkinSelected.SubscribeVoid([&] { ++selected; });

    if (GetParam().accept)
        Vellox::Application::Events::SkinAccepted.Call();
    else
        Vellox::Application::Events::SkinRejected.Call();

    const std::string stateKey = "ItemState_Skins" + std::to_string(index);
    const bool accept = GetParam().accept;
    EXPECT_EQ(selected, accept ? 1 : 0);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkinIndex(), -1);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
    EXPECT_EQ(Skins().items[static_cast<std::size_t>(index)].IsUnlocked(), accept);
    EXPECT_EQ(Skins().currentItemIndex, accept ? index : 0);

    Restart(); // nothing else saves: the decision must already be on the device
    EXPECT_EQ(StoredIndex(), -1);
    EXPECT_EQ(StoredProgress(), 0);
    EXPECT_EQ(StorageManager::GetInt(stateKey, 0), accept ? 1 : 0);
    EXPECT_EQ(StorageManager::GetInt("SkinsCurrentIndex", 0), accept ? index : 0);
    ItemsManager::Load();
    EXPECT_EQ(Skins().currentItemIndex, accept ? index : 0);
    EXPECT_EQ(Skins().GetUnlockedItems().size(), accept ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, SkinUnlockDecision,
                         ::testing::Values(DecisionCase{"Accept", true}, DecisionCase{"Reject", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinUnlock, AfterARejectTheNextSkinIsDrawnAnewAmongTheLockedOnes)
{
    SkinUnlockManager::Initialize();
    ASSERT_NE(SkinUnlockManager::GetCurrentUnlockingSkin(), nullptr);
    SkinUnlockManager::SetPercents(40);
    Vellox::Application::Events::SkinRejected.Call();
    EXPECT_EQ(StoredIndex(), -1);
    // A locked skin is all that is required here: the test does not ask for one different from the
    // rejected skin.
    const auto* next = SkinUnlockManager::GetCurrentUnlockingSkin();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsUnlocked());
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
    EXPECT_EQ(StoredIndex(), next->index);
}

TEST_F(SkinUnlock, EveryLockedSkinCanBeDrawn)
{
    SkinUnlockManager::Initialize();
    std::vector<bool> seen(skinCount, false);
    // If the five locked skins are equally likely, a given one is missed with probability 0.8 to
    // the power 200, about 4e-20.
    for (int i = 0; i < 200; ++i) {
        // Resetting forgets the choice, so the query below has to draw again each time.
        SkinUnlockManager::ResetProgress();
        seen[static_cast<std::size_t>(SkinUnlockManager::GetCurrentUnlockingSkin()->index)] = true;
    }
    EXPECT_FALSE(seen[0]) << "the first skin is owned from the start";
    for (int i = 1; i < skinCount; ++i) EXPECT_TRUE(seen[static_cast<std::size_t>(i)]) << "skin " << i;
}

TEST_F(SkinUnlock, WithEverySkinOwnedNothingIsEarnedAndNothingBreaks)
{
    SkinUnlockManager::Initialize();
    for (int i = 1; i < skinCount; ++i) Skins().UnlockItem(i);
    SkinUnlockManager::SetPercents(40);
    // With nothing left to draw the query gives null, and the 40 percent set above are gone.
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkin(), nullptr);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockingSkinIndex(), -1);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);

    // Progress still grows without a skin: three wins of 40 make 120, cut to 100.
    Finish(1);
    Finish(1);
    Finish(1);
    Seconds(1.5f);
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 100);
    EXPECT_TRUE(screens.empty()) << "no skin to offer";
    // Accepting with no skin only clears the progress; ownership and the worn skin stay as they
    // were.
    Vellox::Application::Events::SkinAccepted.Call();
    EXPECT_EQ(SkinUnlockManager::GetCurrentUnlockProgress(), 0);
    EXPECT_EQ(Skins().GetUnlockedItems().size(), static_cast<std::size_t>(skinCount));
    EXPECT_EQ(Skins().currentItemIndex, 0);
}

} // namespace
