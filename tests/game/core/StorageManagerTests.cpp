/*
 * Checks the key-value save layer on top of the preferences store, which TempStore opens over a
 * fresh temporary folder, so no key written by one test reaches the next. Reads carry the default
 * that the caller wants for an absent key, and writes change the open store. Save followed by
 * Restart then shows which of those changes reached the disk.
 */
#include "game/core/StorageManager.h"
#include "TempStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Vellox::Managers::StorageManager;

class StorageManagerTest : public TempStore {};

TEST_F(StorageManagerTest, AbsentKeysYieldTheCallersDefault)
{
    EXPECT_EQ(StorageManager::GetInt("values.level", 1), 1);
    EXPECT_EQ(StorageManager::GetInt("currentUnlockingIndex", -1), -1);
    EXPECT_FLOAT_EQ(StorageManager::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(StorageManager::GetString("s", "none"), "none");
    EXPECT_TRUE(StorageManager::GetBool("flag", true));
    EXPECT_FALSE(StorageManager::GetBool("flag", false));
}

TEST_F(StorageManagerTest, GetBoolIsTrueOnlyForOne)
{
    // The key exists but holds 2, so the answer is false although the default is true: the default
    // serves absent keys, not other numbers.
    StorageManager::SetInt("flag", 2);
    EXPECT_FALSE(StorageManager::GetBool("flag", true));
    StorageManager::SetBool("flag", true);
    EXPECT_EQ(StorageManager::GetInt("flag"), 1);
    EXPECT_TRUE(StorageManager::GetBool("flag", false));
    StorageManager::SetBool("flag", false);
    EXPECT_EQ(StorageManager::GetInt("flag", 5), 0);
}

TEST_F(StorageManagerTest, IncreaseAndDecreaseStartFromZeroOnAbsentKeys)
{
    StorageManager::IncreaseInt("up", 5);
    StorageManager::DecreaseInt("down", 3);
    // A default of 100 tells the cases apart: 5 and -3 show that the step counted from 0, not from
    // the reader's default.
    EXPECT_EQ(StorageManager::GetInt("up", 100), 5);
    EXPECT_EQ(StorageManager::GetInt("down", 100), -3);
    StorageManager::IncreaseInt("up", 2);
    EXPECT_EQ(StorageManager::GetInt("up"), 7);
}

TEST_F(StorageManagerTest, StepsStopAtTheIntLimitsInsteadOfWrapping)
{
    // An edited save may hold the largest value; the next coin must not turn it negative.
    StorageManager::SetInt("values.currency", INT32_MAX - 1);
    // The plain sum would pass the limit by 4, so it has to be held at INT32_MAX.
    StorageManager::IncreaseInt("values.currency", 5);
    EXPECT_EQ(StorageManager::GetInt("values.currency"), INT32_MAX);
    StorageManager::IncreaseInt("values.currency", INT32_MAX);
    EXPECT_EQ(StorageManager::GetInt("values.currency"), INT32_MAX);
    StorageManager::SetInt("debt", INT32_MIN + 2);
    StorageManager::DecreaseInt("debt", 10);
    EXPECT_EQ(StorageManager::GetInt("debt"), INT32_MIN);
    // A negative step through IncreaseInt must respect the lower limit as well.
    StorageManager::IncreaseInt("debt", -1);
    EXPECT_EQ(StorageManager::GetInt("debt"), INT32_MIN);
    // Away from the limits the arithmetic is untouched.
    StorageManager::DecreaseInt("values.currency", 7);
    EXPECT_EQ(StorageManager::GetInt("values.currency"), INT32_MAX - 7);
}

TEST_F(StorageManagerTest, ValuesSurviveARestartOnlyWhenSaved)
{
    StorageManager::SetInt("values.currency", 40);
    StorageManager::SetString("name", "racer");
    ASSERT_TRUE(StorageManager::Save());
    StorageManager::SetInt("values.level", 9); // never saved
    // No Save comes after the level was set to 9, so closing the store must not write pending
    // changes by itself.
    Restart();
    EXPECT_EQ(StorageManager::GetInt("values.currency"), 40);
    EXPECT_EQ(StorageManager::GetString("name"), "racer");
    EXPECT_EQ(StorageManager::GetInt("values.level", 1), 1);
}

TEST_F(StorageManagerTest, RemoveAndClearGiveDefaultsAgainAlsoAfterARestart)
{
    StorageManager::SetInt("a", 1);
    StorageManager::SetInt("b", 2);
    StorageManager::Save();
    StorageManager::Remove("a");
    EXPECT_EQ(StorageManager::GetInt("a", -7), -7);
    ASSERT_TRUE(StorageManager::Clear());
    EXPECT_EQ(StorageManager::GetInt("b", -7), -7);
    // No Save follows Clear, so the saved 1 and 2 stay away only if Clear itself reaches the disk.
    Restart();
    EXPECT_EQ(StorageManager::GetInt("a", -7), -7);
    EXPECT_EQ(StorageManager::GetInt("b", -7), -7);
}

} // namespace
