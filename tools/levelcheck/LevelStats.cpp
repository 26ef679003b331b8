/*
 * Condenses the race records of one level into counts, averages and spreads. LevelStats::Of walks
 * the records once, collecting times as it goes, then hands them to Spread::Of, which sorts them
 * and reads the quartiles through Quantile. Unfinished races count towards the number of races and
 * the hit, boost and coin averages, but not towards times or places. Empty input leaves the
 * default figures.
 */
#include "tools/levelcheck/LevelStats.h"

#include <algorithm>
#include <cmath>

namespace LevelCheck {

namespace {

// Linear interpolation between the closest ranks of sorted values.
float Quantile(const std::vector<float>& sorted, float q)
{
    if (sorted.empty()) return 0.0f;
    // For 10, 20, 30, 40 and q = 0.25 the rank is 0.75, so the result is 10 + 10 * 0.75 = 17.5.
    const float at = q * static_cast<float>(sorted.size() - 1);
    const std::size_t i = static_cast<std::size_t>(std::floor(at));
    // Held at the last value, so a single value is its own quartile.
    const std::size_t j = std::min(i + 1, sorted.size() - 1);
    return sorted[i] + (sorted[j] - sorted[i]) * (at - static_cast<float>(i));
}

} // namespace

Spread Spread::Of(std::vector<float> values)
{
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    s.median = Quantile(values, 0.5f);
    s.low = Quantile(values, 0.25f);
    s.high = Quantile(values, 0.75f);
    s.min = values.front();
    s.max = values.back();
    return s;
}

LevelStats LevelStats::Of(const std::vector<RaceRecord>& records)
{
    LevelStats s;
    if (records.empty()) return s;
    s.level = records.front().level;
    s.levelNumber = records.front().levelNumber;
    std::vector<float> playerTimes, botTimes, fastest;
    int hits = 0, boosts = 0, coins = 0, placeSum = 0;
    for (const RaceRecord& r : records) {
        ++s.races;
        s.levelLength = std::max(s.levelLength, r.levelLength);
        hits += r.hits;
        boosts += r.boosts;
        coins += r.coins;
        if (!r.Finished()) {
            s.failures.push_back("seed " + std::to_string(r.seed) + ": " + OutcomeName(r.outcome) + ": " + r.problem);
            continue;
        }
        ++s.finished;
        playerTimes.push_back(r.time);
        placeSum += r.place;
        if (r.place == 1) ++s.wins;
        // A place outside the table still enters the mean place.
        if (r.place >= 1 && r.place <= maxPlaces) ++s.places[static_cast<std::size_t>(r.place - 1)];
        // Negative until a bot of this race has finished. Bots are reached only in races the
        // player finished, because of the continue above.
        float first = -1.0f;
        for (const BotRecord& b : r.bots) {
            ++s.botsStarted;
            if (!b.finished) continue;
            ++s.botsFinished;
            botTimes.push_back(b.time);
            if (first < 0.0f || b.time < first) first = b.time;
        }
        if (first >= 0.0f) fastest.push_back(first);
    }
    const float n = static_cast<float>(s.races);
    s.hitsPerRace = static_cast<float>(hits) / n;
    s.boostsPerRace = static_cast<float>(boosts) / n;
    s.coinsPerRace = static_cast<float>(coins) / n;
    // n is at least 1 here, but finished may be 0.
    s.meanPlace = s.finished ? static_cast<float>(placeSum) / static_cast<float>(s.finished) : 0.0f;
    s.playerTime = Spread::Of(std::move(playerTimes));
    s.botTime = Spread::Of(std::move(botTimes));
    s.fastestBotTime = Spread::Of(std::move(fastest));
    return s;
}

} // namespace LevelCheck
