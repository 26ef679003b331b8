#pragma once
// What one checked race left behind: the player's figures as the game's race session counts them,
// every bot's time, where the hits happened, and why a race that did not finish stopped.
#include <cstdint>
#include <string>
#include <vector>

namespace LevelCheck {

struct HitMark {
    float x = 0.0f;
    float z = 0.0f;
    int lane = -1; // the racer's lane; the player's hits have player = true
    bool player = false;
};

struct BotRecord {
    int lane = 0;
    bool finished = false;
    float time = 0.0f;      // seconds from the start of the race to its finish
    float furthestZ = 0.0f; // head z it reached
};

enum class Outcome {
    Finished, // the player reached the end of the level
    TimedOut, // the race ran past the time bound
    Stuck,    // the player made no headway for the stall time: a block it cannot pass
    Failed,   // the race could not be played (start-up failure, wrong level, crash)
};

struct RaceRecord {
    std::string level;   // "Level.05"
    int levelNumber = 0; // the level counter that plays it (1 = the first level a player meets)
    std::uint64_t seed = 0;
    Outcome outcome = Outcome::Failed;
    std::string problem; // for every outcome but Finished: what went wrong
    // The player.
    int place = 0;
    float time = 0.0f;
    int coins = 0;
    int hits = 0;
    int boosts = 0;
    float progress = 0.0f;
    float furthestZ = 0.0f;
    // For a race that stopped short: the block holding the player's head.
    int stuckBlock = -1;
    std::string stuckBlockName;
    float stuckBlockStart = 0.0f; // z where that block begins
    float stuckX = 0.0f;          // the player's head x when it stopped
    std::string stuckState;       // the player's state then
    float levelLength = 0.0f;
    std::vector<BotRecord> bots;
    std::vector<HitMark> hitMarks;
    long frames = 0;

    bool Finished() const { return outcome == Outcome::Finished; }
};

const char* OutcomeName(Outcome outcome);
// One JSON object (one line); the inverse of Parse.
std::string ToJson(const RaceRecord& record);
// Throws std::runtime_error naming `source` when the text is not a race record.
RaceRecord ParseRecord(const std::string& text, const std::string& source);

} // namespace LevelCheck
