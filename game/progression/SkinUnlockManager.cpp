/*
 * Turns race results into progress towards one locked skin at a time. Entering the Finish state
 * adds percents for the player's place; at 100 a delayed call tries to open the offer screen, and
 * accepting or rejecting the skin clears the progress for the next one. The chosen index, -1 while
 * there is none, and the progress live in static fields that Load reads from the store and Save
 * writes back. Initialize must have run before the event handlers can be reached, since it
 * subscribes them.
 */
#include "game/progression/SkinUnlockManager.h"

#include "engine/platform/Log.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/StatesManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/CharactersManager.h"

#include <algorithm>

namespace Vellox::Application::Managers {

using Vellox::Managers::StorageManager;

SkinUnlockManager::RaceStandings SkinUnlockManager::raceStandings;

namespace {

int StandingsRacersCount() { return static_cast<int>(CharactersManager::GetCharacters().size()); }
int StandingsPlayerPosition() { return CharactersManager::GetPlayerPosition(); }

} // namespace

SkinUnlockManager::RaceStandings SkinUnlockManager::DefaultRaceStandings()
{
    return RaceStandings{&StandingsRacersCount, &StandingsPlayerPosition};
}

void SkinUnlockManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    // A complete pair set beforehand is kept. If either function is missing both are replaced, so
    // count and place come from the same source.
    if (!raceStandings.racersCount || !raceStandings.playerPosition) raceStandings = DefaultRaceStandings();
    Subscribe();
    Load();
}

void SkinUnlockManager::Subscribe()
{
    auto& finish = *StatesManager::globalStateMachine().GetState<Controllers::GameStateMachine::Finish>();
    finish.enter += Action::Subscriber::Free(&SkinUnlockManager::OnGameFinishState);
    Events::SkinAccepted += Event<>::Subscriber::Free(&SkinUnlockManager::OnSkinAccepted);
    Events::SkinRejected += Event<>::Subscriber::Free(&SkinUnlockManager::OnSkinRejected);
    Events::BlackFadeResetRequest += Event<>::Subscriber::Free(&SkinUnlockManager::OnBlackFadeResetRequest);
}

void SkinUnlockManager::Load()
{
    currentUnlockingSkinIndex = StorageManager::GetInt(currentUnlockingIndexKey, -1);
    currentUnlockProgress = StorageManager::GetInt(skinUnlockProgressKey, 0);
}

void SkinUnlockManager::Save()
{
    StorageManager::SetInt(currentUnlockingIndexKey, currentUnlockingSkinIndex);
    StorageManager::SetInt(skinUnlockProgressKey, currentUnlockProgress);
    StorageManager::Save();
}

Items::CharacterSkinsGroup& SkinUnlockManager::skins() { return ItemsManager::GetGroup<Items::CharacterSkinsGroup>(); }

std::int32_t SkinUnlockManager::experiencePerPositionForUnlockSkin()
{
    return SettingsManager::application().experiencePerPositionForUnlockSkin;
}

std::int32_t SkinUnlockManager::GetUnlcockPercents()
{
    Initialize();
    const int racers = raceStandings.racersCount();
    const int place = raceStandings.playerPosition();
    // With 6 racers and 5 per position, place 1 earns 5 * 6 = 30 and place 6 earns 5 * 1 = 5.
    return experiencePerPositionForUnlockSkin() * (racers - place + 1);
}

void SkinUnlockManager::AddPercents(std::int32_t value)
{
    Initialize();
    // Capped so the sum stops at 100: at 90, a result of 30 adds 10. At 100 it adds 0, yet the
    // test below still holds, which is how a skin not offered earlier gets its offer at the next
    // finish.
    value = std::min(value, 100 - currentUnlockProgress);
    currentUnlockProgress += value;
    if (!IsAllSkinsUnlocked() && currentUnlockProgress == 100)
        Engine::Tweens::DelayedCall(newSkinScreenDelay, [] { OpenNewSkinScreen(); });
    // Listeners get the amount really added after the cap, not the amount earned.
    Events::SkinProgressChanged.Call(value);
    Save();
}

void SkinUnlockManager::OpenNewSkinScreen()
{
    // None of the early returns touches the progress, so the full bar remains for another attempt.
    if (!StatesManager::HasUIStateMachine()) {
        Engine::Log::Warn("The skin is complete but there is no interface state machine to offer it");
        return;
    }
    // A player quick enough to be racing again keeps the full bar: the next finish offers the skin.
    if (!StatesManager::globalStateMachine().IsState<Controllers::GameStateMachine::Finish>()) {
        Engine::Log::Info("The skin is complete but the race has moved on; it is offered at the next finish");
        return;
    }
    // Opened now, the offer would be cut off by the fade's change to the menu a moment later.
    if (movedOnSinceFinish) {
        Engine::Log::Info("The skin is complete but the player moved on; it is offered at the next finish");
        return;
    }
    StatesManager::uiStateMachine().ChangeScreen(newSkinScreenName);
}

// At progress 75 the missing part is 25, so a place worth 30 is enough and one worth 20 is not.
bool SkinUnlockManager::IsCanBeUnlockedNow() { return GetUnlcockPercents() >= 100 - currentUnlockProgress; }

// Returns the skin being worked towards and draws one at random if none is chosen yet; null when
// every skin is owned.
const Items::CharacterSkin* SkinUnlockManager::GetCurrentUnlockingSkin()
{
    Initialize();
    auto& group = skins();
    int locked = 0;
    for (const Items::CharacterSkin& skin : group.items)
        if (!skin.IsUnlocked()) ++locked;
    if (locked == 0) {
        currentUnlockingSkinIndex = -1;
        currentUnlockProgress = 0;
        return nullptr;
    }
    if (currentUnlockingSkinIndex == -1) {
        int pick = Engine::Random::Range(0, locked);
        for (const Items::CharacterSkin& skin : group.items) {
            if (skin.IsUnlocked()) continue;
            // pick counts down over locked skins only: with 2, 5 and 7 locked, a pick of 1 passes
            // 2 and takes 5.
            if (pick-- == 0) {
                currentUnlockingSkinIndex = skin.index;
                currentUnlockProgress = 0;
                // Saved at once so that the same skin is still the target after a restart.
                Save();
                return &skin;
            }
        }
    }
    for (const Items::CharacterSkin& skin : group.items)
        if (!skin.IsUnlocked() && skin.index == currentUnlockingSkinIndex) return &skin;
    // A remembered index that matches no locked skin gives null, so callers must expect null even
    // while locked skins remain.
    return nullptr;
}

bool SkinUnlockManager::IsAllSkinsUnlocked() { return skins().IsAllSkinsUnlocked(); }

// Takes the value as it is: no cap at 100, no SkinProgressChanged and no offer screen.
void SkinUnlockManager::SetPercents(std::int32_t value)
{
    currentUnlockProgress = value;
    Save();
}

void SkinUnlockManager::ResetProgress()
{
    // With -1 the next GetCurrentUnlockingSkin draws again; a rejected skin is still locked and
    // can come up once more.
    currentUnlockingSkinIndex = -1;
    currentUnlockProgress = 0;
    Save();
}

void SkinUnlockManager::OnGameFinishState()
{
    // Starts afresh for this finish. OnBlackFadeResetRequest sets it, and OpenNewSkinScreen reads
    // it once the delay is over.
    movedOnSinceFinish = false;
    AddPercents(GetUnlcockPercents());
}

void SkinUnlockManager::OnBlackFadeResetRequest() { movedOnSinceFinish = true; }

void SkinUnlockManager::OnSkinAccepted()
{
    auto& group = skins();
    // An accept without a skin being earned (every skin owned) only clears the progress.
    if (currentUnlockingSkinIndex >= 0 && static_cast<std::size_t>(currentUnlockingSkinIndex) < group.items.size()) {
        // The group's UnlockItem expects a locked item and would list an owned one twice; a skin
        // already owned is just selected.
        if (!group.items[static_cast<std::size_t>(currentUnlockingSkinIndex)].IsUnlocked())
            group.UnlockItem(currentUnlockingSkinIndex);
        group.SelectItem(currentUnlockingSkinIndex);
    }
    // Comes last because it sets the index used above to -1.
    ResetProgress();
}

void SkinUnlockManager::OnSkinRejected() { ResetProgress(); }

} // namespace Vellox::Application::Managers
