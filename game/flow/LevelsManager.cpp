/*
 * Carries a level from start to result. PreReset fixes the level number and clears the flags,
 * entering Game announces the start, and each Update in Game checks the player's progress until
 * FinishLevel announces the outcome and moves on to Finish.
 */
#include "game/flow/LevelsManager.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/ILevelServices.h"
#include "game/flow/StatesManager.h"
#include "game/generation/DataManager.h"
#include "game/generation/LevelData.h"
#include "game/racers/CharactersManager.h"

namespace Vellox::Application::Managers {

using Machine = Controllers::GameStateMachine;

std::int32_t LevelsManager::winValue() { return SettingsManager::application().placeToWinMin; }
std::int32_t LevelsManager::aggressivePromotionAfterLevel()
{
    return SettingsManager::application().aggressivePromotionAfterLevel;
}

void LevelsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    // The accessor builds the machine on demand, so StatesManager need not be initialised
    // beforehand.
    StatesManager::globalStateMachine().GetState<Machine::Game>()->enter +=
        Action::Subscriber::Free(&LevelsManager::OnGameState);
    Events::PreReset += Event<>::Subscriber::Free(&LevelsManager::OnPreReset);
    Events::Update += Event<>::Subscriber::Free(&LevelsManager::OnUpdate);
}

void LevelsManager::OnPreReset()
{
    currentLevelIndex = CounterManager::values.level;
    isCurrentLevelSucceed = false;
    isCurrentLevelStarted = false;
}

void LevelsManager::OnGameState()
{
    // Entering Game again before the next PreReset does not announce the level a second time.
    if (isCurrentLevelStarted) return;
    Events::LevelStarted.Call(currentLevelIndex);
    isCurrentLevelStarted = true;
}

void LevelsManager::OnUpdate()
{
    // Once FinishLevel has moved the machine out of Game, the first test fails and the result is
    // not announced again.
    if (StatesManager::globalStateMachine().IsState<Machine::Game>() && IsLevelFinished()) FinishLevel();
}

float LevelsManager::GetLevelLength()
{
    const Generation::LevelData* level = DataManager::GetCurrentLevelData();
    return level ? level->GetDistance() : 0.0f;
}

bool LevelsManager::IsLevelFinished() { return CharactersManager::GetPlayerProgress() >= 1.0f; }

// Lower positions are better: with a win value of 3, position 3 passes and 4 fails.
bool LevelsManager::IsLevelPassed() { return CharactersManager::GetPlayerPosition() <= winValue(); }

void LevelsManager::FinishLevel()
{
    // CounterManager raises its own level during LevelSucceed, but currentLevelIndex follows only
    // at PreReset, so the events here carry the number just played.
    const std::int32_t level = currentLevelIndex;
    const bool passed = IsLevelPassed();
    isCurrentLevelSucceed = passed;
    // OnPreReset leaves this flag alone, so the result can still be read during the next level.
    isPreviousLevelSucceed = passed;
    if (passed && level == aggressivePromotionAfterLevel()) ILevelServices::Current().EnableAggressivePromotion();
    if (passed)
        Events::LevelSucceed.Call(level, CharactersManager::GetPlayerPosition());
    else
        Events::LevelFailed.Call(level, CharactersManager::GetPlayerPosition());
    Events::LevelFinished.Call(level);
    // Changing state after the result events lets Finish's enter handlers see the counters
    // CounterManager has already updated.
    StatesManager::globalStateMachine().ChangeState<Machine::Finish>();
    if (currentLevelIndex == aggressivePromotionAfterLevel() && isCurrentLevelSucceed)
        ILevelServices::Current().ShowRatingPopup();
}

} // namespace Vellox::Application::Managers
