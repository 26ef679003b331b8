#pragma once
#include "game/flow/ILevelServices.h"

namespace Vellox::Desktop {

// What the level bookkeeping asks of the services: the publisher's aggressive promotion, the best score
// on the game services' leaderboard, and the rating popup (shown by the interface state machine).
class LevelServices : public Application::Managers::ILevelServices {
public:
    void EnableAggressivePromotion() override;
    void ShowRatingPopup() override;
    void ReportScore(int leaderboard, int score) override;

    // Installs the one instance (lives for the run).
    static void Install();
};

} // namespace Vellox::Desktop
