/*
 * Gives the level services a fallback in which each request ends as a debug log line, and chooses
 * the object callers reach.
 */
#include "game/flow/ILevelServices.h"

#include "engine/platform/Log.h"

namespace Vellox::Application::Managers {

void ILevelServices::EnableAggressivePromotion()
{
    Engine::Log::Debug("Aggressive promotion requested; no publisher kit installed");
}

void ILevelServices::ShowRatingPopup() { Engine::Log::Debug("Rating popup requested; no rating popup installed"); }

void ILevelServices::ReportScore(int leaderboard, int score)
{
    Engine::Log::Debug("Score {} for leaderboard {} not sent; no game services installed", score, leaderboard);
}

ILevelServices& ILevelServices::Current()
{
    static ILevelServices logging;
    // Chosen at each call, so Install takes effect from the next request.
    return installed ? *installed : logging;
}

} // namespace Vellox::Application::Managers
