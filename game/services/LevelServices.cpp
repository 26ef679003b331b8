/*
 * Connects the level flow to the publisher, the popup system and the leaderboards through one
 * registered object. A popup or score report that fails ends in a log line.
 */
#include "game/services/LevelServices.h"

#include "engine/platform/Log.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/IUIStateMachine.h"

#include <exception>
#include "game/services/Publisher.h"
#include "game/services/Services.h"

namespace Vellox::Desktop {

void LevelServices::EnableAggressivePromotion() { Publisher::EnableAggressivePromotion(); }

void LevelServices::ShowRatingPopup()
{
    try {
        Application::Managers::StatesManager::uiStateMachine().ShowPopup("Rate");
    } catch (const std::exception& e) {
        Engine::Log::Warn("The rating popup could not be shown: {}", e.what());
    }
}

void LevelServices::ReportScore(int leaderboard, int score)
{
    // Both numbers are captured by value, since the answer may arrive after this call has
    // returned.
    Vellox::Services::UpdateLeaderboard(leaderboard, score, [leaderboard, score](Vellox::Services::Result result) {
        if (result != Vellox::Services::Result::Succeed)
            Engine::Log::Debug("Score {} not reported to leaderboard {}", score, leaderboard);
    });
}

void LevelServices::Install()
{
    // Static storage keeps the address handed over below valid after this function returns.
    static LevelServices services;
    Application::Managers::ILevelServices::Install(&services);
}

} // namespace Vellox::Desktop
