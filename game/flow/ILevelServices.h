#pragma once

namespace Vellox::Application::Managers {

// What the level bookkeeping asks of parts that come later: the publisher's aggressive promotion,
// the rating popup and the game services' leaderboard. Until one is installed, each call only logs.
class ILevelServices {
public:
    virtual ~ILevelServices() = default;

    virtual void EnableAggressivePromotion();
    virtual void ShowRatingPopup();
    virtual void ReportScore(int leaderboard, int score);

    // The installed services, or the logging ones.
    static ILevelServices& Current();
    // nullptr brings back the logging ones; the caller keeps ownership.
    static void Install(ILevelServices* services) { installed = services; }

private:
    static inline ILevelServices* installed = nullptr;
};

} // namespace Vellox::Application::Managers
