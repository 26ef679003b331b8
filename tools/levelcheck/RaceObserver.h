#pragma once
// Watches one autoplayed race in a booted game: the game's race session taps through the menu and
// counts the player's figures; this adds the bots' times, where hits happened, and the stops for a
// race past its time bound or a player that makes no headway (a block it cannot pass).
#include "tools/levelcheck/RaceRecord.h"

#include <memory>
#include <vector>

namespace Vellox::Application::Entities {
class Character;
class RaceSession;
} // namespace Vellox::Application::Entities

namespace LevelCheck {

struct RaceLimits {
    float timeLimit = 180.0f; // seconds of race time for the player to finish
    float stallTime = 30.0f;  // seconds without headway before the player counts as stuck
    float headway = 0.5f;     // units of head z that count as headway
};

class RaceObserver {
public:
    explicit RaceObserver(RaceLimits limits);
    ~RaceObserver();
    RaceObserver(const RaceObserver&) = delete;
    RaceObserver& operator=(const RaceObserver&) = delete;

    // Call after every frame.
    void Poll();
    bool Done() const { return done_; }
    // The record so far (complete once Done()); level name, number and seed are the caller's.
    const RaceRecord& Record() const { return record_; }
    // Stops a race that has not ended by itself (the caller's frame cap).
    void Abandon(const std::string& why);

private:
    struct Tracked {
        Vellox::Application::Entities::Character* racer = nullptr;
        float lastHeadway = 0.0f; // race time of the last headway
    };

    void OnPlayerHit();
    void OnPlayerCoin();
    void OnPlayerBoost();
    void OnCharacterHit(Vellox::Application::Entities::Character* character);
    void StartRace();
    void TrackBots(float raceTime);
    void Stop(Outcome outcome, const std::string& problem);
    void LocateBlock(float z);
    float RaceTime() const;

    RaceLimits limits_;
    std::unique_ptr<Vellox::Application::Entities::RaceSession> session_;
    RaceRecord record_;
    bool started_ = false;
    bool playerDone_ = false;
    bool done_ = false;
    double raceStart_ = 0.0;
    float playerHeadway_ = 0.0f;
    // The player's figures as they happen: the session only gives them for a race that ended.
    int liveHits_ = 0;
    int liveCoins_ = 0;
    int liveBoosts_ = 0;
    std::vector<Tracked> bots_;
};

} // namespace LevelCheck
