/*
 * Keeps level, currency and score in one static struct that game events change and other events
 * announce. Load fills the persistent counters when the application has loaded, Reset clears the
 * values of a single level, and Save writes the persistent ones when a level ends. Initialize has
 * to run before those events are raised, or they go unheard.
 */
#include "game/flow/CounterManager.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/StorageManager.h"
#include "game/flow/ILevelServices.h"

#include <algorithm>
#include <cstdint>

namespace Vellox::Application::Managers {

using Vellox::Managers::StorageManager;

CounterManager::Values CounterManager::values;

void CounterManager::Initialize()
{
    // A second round of subscriptions would count each coin and each won level twice.
    if (initialized) return;
    initialized = true;
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&CounterManager::OnApplicationLoaded);
    Events::PreReset += Event<>::Subscriber::Free(&CounterManager::OnPreReset);
    Events::LevelSucceed += Event<int, int>::Subscriber::Free(&CounterManager::OnLevelSucceed);
    // Currency won in a lost level reaches the device too, not only with the next won level.
    Events::LevelFailed += Event<int, int>::Subscriber::Free(&CounterManager::OnLevelFailed);
    Events::PlayerCoinCollected += Event<>::Subscriber::Free(&CounterManager::OnPlayerCoinCollected);
}

std::int32_t CounterManager::Saturated(std::int32_t counter, std::int64_t change)
{
    // Summed in 64 bits so the excess is visible to the clamp: 2147483647 + 1 gives 2147483648,
    // which is held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void CounterManager::OnApplicationLoaded()
{
    // Loading comes first, so listeners to the events Reset raises find the stored counters.
    Load();
    Reset();
}

void CounterManager::OnPreReset() { Reset(); }

void CounterManager::OnLevelSucceed(int, int)
{
    // Raised before Save, so the device keeps the next level to play. LevelsManager copies the
    // number at the next PreReset.
    values.level = Saturated(values.level, 1);
    Save();
}

void CounterManager::OnLevelFailed(int, int) { Save(); }

void CounterManager::OnPlayerCoinCollected() { AddCurrency(1); }

void CounterManager::Load()
{
    values.score.best = StorageManager::GetInt(bestScoreStorageKey, 0);
    values.level = StorageManager::GetInt(levelStorageKey, 1);
    values.currency = StorageManager::GetInt(currencyStorageKey, 0);
}

void CounterManager::Reset()
{
    values.score.update = false;
    values.score.current = 0;
    values.levelCurrency = 0;
    // The argument is the size of the change, not the total; the total is untouched here.
    Events::CurrencyChanged.Call(0);
    Events::ScoreChanged.Call();
}

void CounterManager::Save()
{
    StorageManager::SetInt(bestScoreStorageKey, values.score.best);
    StorageManager::SetInt(levelStorageKey, values.level);
    StorageManager::SetInt(currencyStorageKey, values.currency);
    // True only if AddScore beat the best score since the last Reset.
    if (values.score.update) ILevelServices::Current().ReportScore(0, values.score.best);
    StorageManager::Save();
}

void CounterManager::AddScore(std::int32_t value)
{
    values.score.current = Saturated(values.score.current, value);
    // Must be tested before best is raised below, or it could never hold. With best 50 and current
    // 45, adding 10 gives 55 and sets update; reaching exactly 50 would not.
    if (!values.score.update && values.score.best < values.score.current) values.score.update = true;
    values.score.best = std::max(values.score.current, values.score.best);
    Events::ScoreChanged.Call();
}

void CounterManager::AddCurrency(std::int32_t value)
{
    values.currency = Saturated(values.currency, value);
    Events::CurrencyChanged.Call(value);
}

void CounterManager::RemoveCurrency(std::int32_t value)
{
    values.currency = Saturated(values.currency, -static_cast<std::int64_t>(value));
    Events::CurrencyChanged.Call(-value);
}

} // namespace Vellox::Application::Managers
