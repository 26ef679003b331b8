/*
 * Checks how a skins group turns stored integers into owned and worn items, how unlocking and
 * selecting write them back, and how a bad group is reported. Boot writes an asset and fetches the
 * group; the test then acts on it and compares the object with the store. Integers set before Boot
 * stand for an earlier session. Reload reopens the preferences from disk, so it shows just what
 * had been saved by then.
 */
#include "ProgressionFixture.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/StorageManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vellox::Application::Items::CharacterSkin;
using Vellox::Application::Items::CharacterSkinsGroup;
using Vellox::Application::Items::State;
using Vellox::Application::Managers::ItemsManager;
using Vellox::Managers::StorageManager;

// Item details follow the position: odd items tile and item 2 alone has a win animation, so a
// group needs at least three items to show one. With count 5 the names run S0 to S4, and S1 and S3
// tile.
std::string SkinsAsset(const std::string& groupName, int count)
{
    std::string text = "type: Vellox.Application.Items.CharacterSkinsGroup\ngroupName: " + groupName + "\nitems:\n";
    for (int i = 0; i < count; ++i)
        text += "  - skinName: S" + std::to_string(i) + "\n    bodyMaterialName: S" + std::to_string(i) +
                "Body\n    useTiling: " + (i % 2 ? "true" : "false") + "\n    eyePosition: [-0.17, 0.66, 0.38]\n" +
                (i == 2 ? "    customWinAnimation: Spin\n" : "");
    return text;
}

std::vector<int> Indices(const std::vector<CharacterSkin*>& items)
{
    std::vector<int> out;
    for (const CharacterSkin* item : items) out.push_back(item->index);
    return out;
}

class Items : public ProgressionFixture {
protected:
    CharacterSkinsGroup& Boot(int count = 5)
    {
        Write("Items/skins.asset", SkinsAsset("Skins", count));
        OpenAssets();
        return ItemsManager::GetGroup<CharacterSkinsGroup>();
    }
    // The groups read the store again, as at the next start.
    CharacterSkinsGroup& Reload()
    {
        // Restart only swaps the preferences; Load is what makes the groups take their state from
        // them.
        Restart();
        ItemsManager::Load();
        return ItemsManager::GetGroup<CharacterSkinsGroup>();
    }
};

TEST_F(Items, AFreshStoreOwnsAndWearsOnlyTheFirstItem)
{
    auto& skins = Boot();
    ASSERT_EQ(skins.items.size(), 5u);
    EXPECT_EQ(Indices(skins.GetUnlockedItems()), std::vector<int>{0});
    EXPECT_EQ(skins.currentItemIndex, 0);
    // The current item is a pointer into the group's own list, not a copy.
    EXPECT_EQ(skins.currentItem, &skins.items[0]);
    EXPECT_FALSE(skins.IsAllSkinsUnlocked());
    for (std::size_t i = 0; i < skins.items.size(); ++i) {
        EXPECT_EQ(skins.items[i].index, static_cast<int>(i));
        // Each item carries the group's name here, not its own skinName.
        EXPECT_EQ(skins.items[i].name, "Skins");
    }
    EXPECT_EQ(skins.items[2].customWinAnimation, "Spin");
    EXPECT_TRUE(skins.items[1].useTiling);
    EXPECT_FLOAT_EQ(skins.items[1].eyePosition.x, -0.17f);
}

TEST_F(Items, AOneItemGroupHasEverythingUnlocked) { EXPECT_TRUE(Boot(1).IsAllSkinsUnlocked()); }

TEST_F(Items, AnUnlockIsStoredUnderTheGroupKeyAndSurvivesARestart)
{
    auto& skins = Boot();
    skins.UnlockItem(3);
    EXPECT_EQ(StorageManager::GetInt("ItemState_Skins3", -1), 1);
    // The default -1 would mean an absent key, so 0 proves that locked items are stored too.
    EXPECT_EQ(StorageManager::GetInt("ItemState_Skins1", -1), 0);
    EXPECT_EQ(Indices(skins.GetUnlockedItems()), (std::vector<int>{0, 3}));
    // Reload discards unsaved changes, and the test does not count on UnlockItem to save.
    StorageManager::Save();
    EXPECT_EQ(Indices(Reload().GetUnlockedItems()), (std::vector<int>{0, 3}));
}

TEST_F(Items, OwnedItemsLoadInListOrderNotInUnlockingOrder)
{
    auto& skins = Boot();
    skins.UnlockItem(4);
    skins.UnlockItem(2);
    // In memory an unlock is appended, giving 0, 4, 2; after a load the list order 0, 2, 4
    // applies.
    EXPECT_EQ(Indices(skins.GetUnlockedItems()), (std::vector<int>{0, 4, 2}));
    StorageManager::Save();
    EXPECT_EQ(Indices(Reload().GetUnlockedItems()), (std::vector<int>{0, 2, 4}));
}

TEST_F(Items, UnlockingEveryItemCompletesTheGroup)
{
    auto& skins = Boot(3);
    skins.UnlockItem(1);
    EXPECT_FALSE(skins.IsAllSkinsUnlocked());
    skins.UnlockItem(2);
    EXPECT_TRUE(skins.IsAllSkinsUnlocked());
}

// The selection reaches the device at once: a restart without any other save keeps it.
TEST_F(Items, SelectingStoresTheIndexRaisesSkinSelectedOnceAndIsWrittenThrough)
{
    auto& skins = Boot();
    int selected = 0;
    Vellox::Application::Events::SkinSelected.SubscribeVoid([&] { ++selected; });
    skins.SelectItem(2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(StorageManager::GetInt("SkinsCurrentIndex", -1), 2);
    auto& again = Reload();
    EXPECT_EQ(again.currentItemIndex, 2);
    EXPECT_EQ(again.currentItem, &again.items[2]);
}

TEST_F(Items, ItemZeroIsOwnedWhateverTheStoreSays)
{
    StorageManager::SetInt("ItemState_Skins0", 0);
    // Item 1 is the control: it shows that the store was read and that item 0 was overruled.
    StorageManager::SetInt("ItemState_Skins1", 1);
    auto& skins = Boot();
    EXPECT_EQ(skins.items[0].itemState, State::Unlocked);
    EXPECT_EQ(Indices(skins.GetUnlockedItems()), (std::vector<int>{0, 1}));
}

TEST_F(Items, AStoredSelectionBeyondTheListFallsBackToTheFirstItem)
{
    // Five items allow 0 to 4, so 9 must not be used to index the list.
    StorageManager::SetInt("SkinsCurrentIndex", 9);
    auto& skins = Boot();
    EXPECT_EQ(skins.currentItemIndex, 0);
    EXPECT_EQ(skins.currentItem, &skins.items[0]);
}

// Serves as a lookup key only: the asset Boot writes names CharacterSkinsGroup as its type.
class OtherGroup : public Vellox::Application::Items::ItemsGroup<CharacterSkin> {};

TEST_F(Items, AskingForAGroupClassNoAssetHasFailsWithItsName)
{
    Boot();
    try {
        ItemsManager::GetGroup<OtherGroup>();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Structure "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("OtherGroup not found"), std::string::npos) << e.what();
    }
}

TEST_F(Items, AGroupWithoutItemsIsRejectedWithItsFile)
{
    Write("Items/empty.asset", "type: Vellox.Application.Items.CharacterSkinsGroup\ngroupName: Empty\nitems: []\n");
    OpenAssets();
    try {
        // The empty list is rejected while loading, before a group without a first item could be
        // handed out.
        ItemsManager::Initialize();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Items/empty"), std::string::npos) << e.what();
    }
}

} // namespace
