#pragma once
#include "game/racers/InterfacePolicy.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vellox::Application::Entities {

// One race of an autoplayed session, as printed.
struct RaceResult {
    int race = 0;
    int level = 0;
    int place = 0;
    float time = 0.0f;
    int coins = 0;
    int hits = 0;
    int boosts = 0;
    // The player's progress along the level when the race ended (1 or more: at the finish).
    float progress = 0.0f;
    bool finished = false;
};

// Plays races back to back with the autoplayed finger: a tap in the menu, the countdown, the race,
// the finish, then the pages after it answered by the interface policy (next or retry, the skin
// offer, the rating popup, adverts) until the menu is back. Each result goes to `report` as one JSON
// line; after `races` races `done` receives whether every race reached the finish. Driven by the bus Update.
class RaceSession {
public:
    using Report = std::function<void(const std::string& line)>;
    using Done = std::function<void(bool allFinished)>;

    // Seconds of game time a race may last before it counts as not finished.
    static constexpr float raceTimeLimit = 240.0f;
    // Seconds the last finish is shown before the session ends.
    static constexpr float finishPause = 2.0f;
    // Seconds the pages after a race may take before the session gives up on them and goes to the menu.
    static constexpr float interfaceTimeLimit = 60.0f;

    RaceSession(int races, Report report, Done done);
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    const std::vector<RaceResult>& Results() const { return results; }
    const InterfacePolicy& Policy() const { return policy; }
    // The menu is up and a tap in the middle of the screen would reach the race's control.
    static bool MenuReady();
    static std::string ToJson(const RaceResult& result);
    std::string SummaryJson() const;

private:
    enum class Phase { WaitMenu, Tapping, Starting, Racing, Finished, Done };

    void OnUpdate();
    void OnHit() { ++current.hits; }
    void OnBoost() { ++current.boosts; }
    void OnCoin() { ++current.coins; }
    void OnSkinAccepted() { ++skinsClaimed; }
    void OnSkinRejected() { ++skinsRefused; }
    void EndRace(bool finished);
    bool SummaryAllFinished() const;

    int races;
    Report report;
    Done done;
    Phase phase = Phase::WaitMenu;
    double phaseStart = 0.0;
    double raceStart = 0.0;
    RaceResult current;
    std::vector<RaceResult> results;
    InterfacePolicy policy;
    // Offers answered, as the game took them (a claim without a video grants nothing).
    int skinsClaimed = 0, skinsRefused = 0;
};

} // namespace Vellox::Application::Entities
