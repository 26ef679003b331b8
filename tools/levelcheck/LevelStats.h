#pragma once
// The figures of one level over its checked races: times, places, win rate, hits, bots.
#include "tools/levelcheck/RaceRecord.h"

#include <array>
#include <string>
#include <vector>

namespace LevelCheck {

struct Spread {
    int count = 0;
    float median = 0.0f;
    float low = 0.0f;  // 25th percentile
    float high = 0.0f; // 75th percentile
    float min = 0.0f;
    float max = 0.0f;

    static Spread Of(std::vector<float> values);
};

struct LevelStats {
    static constexpr int maxPlaces = 5;

    std::string level;
    int levelNumber = 0;
    float levelLength = 0.0f;
    int races = 0;
    int finished = 0;
    int wins = 0;
    // places[i]: races the player finished in place i + 1.
    std::array<int, maxPlaces> places{};
    Spread playerTime;     // finished races only
    Spread botTime;        // every bot that finished, over all races
    Spread fastestBotTime; // per race, the first bot home
    int botsFinished = 0;
    int botsStarted = 0;
    float hitsPerRace = 0.0f;
    float boostsPerRace = 0.0f;
    float coinsPerRace = 0.0f;
    float meanPlace = 0.0f;
    // Races that did not finish, as "seed N: problem".
    std::vector<std::string> failures;

    float WinRate() const { return races ? static_cast<float>(wins) / static_cast<float>(races) : 0.0f; }

    // The records of one level (all with the same level name).
    static LevelStats Of(const std::vector<RaceRecord>& records);
};

} // namespace LevelCheck
