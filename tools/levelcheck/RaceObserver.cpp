/*
 * Watches one race from its start to its end and fills a record with the result or, on failure,
 * with where the player got to. Poll drives it and must be called repeatedly, because the time and
 * stall limits are checked only there: it waits for the level to start, then tracks the bots,
 * takes over the session's result and finally calls Stop. Between polls the event handlers add hit
 * marks and running counts. playerDone_ means that the player's result is in and only bots are
 * awaited; done_ closes the record.
 */
#include "tools/levelcheck/RaceObserver.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/LevelsManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/LevelData.h"
#include "game/racers/Bot.h"
#include "game/racers/BotsManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "game/racers/RaceSession.h"

#include <cmath>
#include <cstdio>
#include <typeinfo>

namespace LevelCheck {

namespace {

namespace App = Vellox::Application;
using App::Entities::Character;

double Now() { return Engine::Time::TimeSinceStart(); }

glm::vec3 HeadOf(const Character* racer) { return racer->head->GetTransform().Position(); }

int LaneOf(const Character* racer)
{
    // Lanes are 1.1 apart and lane 0 is centred on x = -2.2, so x = 0 is lane 2 and x = 1.2 rounds
    // to lane 3.
    return static_cast<int>(std::lround((racer->GetTransform().Position().x + 2.2f) / 1.1f));
}

std::string Format(const char* format, double a, double b = 0.0)
{
    char text[160];
    // A format with one conversion may leave b out, since printf ignores surplus arguments. Longer
    // text is cut to the buffer.
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

RaceObserver::RaceObserver(RaceLimits limits) : limits_(limits)
{
    session_ = std::make_unique<App::Entities::RaceSession>(1, nullptr, nullptr);
    // The events call back through this pointer, so each subscription needs its counterpart in the
    // destructor and the observer has to stay at the same address.
    App::Events::PlayerInteractedWithObstacle += Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerHit>(this);
    App::Events::PlayerCoinCollected += Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerCoin>(this);
    App::Events::PlayerBoostStarted += Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerBoost>(this);
    App::Events::CharacterInteractedWithObstacle +=
        Vellox::Event<Character*>::Subscriber::Member<&RaceObserver::OnCharacterHit>(this);
}

// Mirrors the constructor; a subscription left behind would call into a destroyed observer.
RaceObserver::~RaceObserver()
{
    App::Events::PlayerInteractedWithObstacle -= Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerHit>(this);
    App::Events::PlayerCoinCollected -= Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerCoin>(this);
    App::Events::PlayerBoostStarted -= Vellox::Event<>::Subscriber::Member<&RaceObserver::OnPlayerBoost>(this);
    App::Events::CharacterInteractedWithObstacle -=
        Vellox::Event<Character*>::Subscriber::Member<&RaceObserver::OnCharacterHit>(this);
}

float RaceObserver::RaceTime() const { return static_cast<float>(Now() - raceStart_); }

void RaceObserver::OnPlayerHit()
{
    const Character* player = App::Managers::PlayerManager::GetPlayer();
    // After the finish the session counts no more hits, and neither does the map.
    if (!player || done_ || playerDone_) return;
    ++liveHits_;
    const glm::vec3 at = HeadOf(player);
    record_.hitMarks.push_back({at.x, at.z, LaneOf(player), true});
}

void RaceObserver::OnPlayerCoin()
{
    if (!done_ && !playerDone_) ++liveCoins_;
}

void RaceObserver::OnPlayerBoost()
{
    if (!done_ && !playerDone_) ++liveBoosts_;
}

void RaceObserver::OnCharacterHit(Character* character)
{
    // The player is left out because OnPlayerHit marks those hits. Bots are still marked after the
    // player's finish, until the record closes.
    if (!character || done_ || character == App::Managers::PlayerManager::GetPlayer()) return;
    const glm::vec3 at = HeadOf(character);
    record_.hitMarks.push_back({at.x, at.z, LaneOf(character), false});
}

void RaceObserver::StartRace()
{
    started_ = true;
    raceStart_ = Now();
    record_.levelLength = App::Managers::LevelsManager::GetLevelLength();
    // bots_ and record_.bots are filled side by side, and TrackBots and Poll rely on the same
    // index meaning the same bot. The starting z is the first furthest point, so headway counts
    // from the bot's own place on the grid.
    for (App::Entities::Bot* bot : App::Managers::BotsManager::GetBots()) {
        bots_.push_back({bot, 0.0f});
        record_.bots.push_back({LaneOf(bot), false, 0.0f, HeadOf(bot).z});
    }
}

void RaceObserver::TrackBots(float raceTime)
{
    for (std::size_t i = 0; i < bots_.size(); ++i) {
        BotRecord& bot = record_.bots[i];
        if (bot.finished) continue;
        const float z = HeadOf(bots_[i].racer).z;
        // furthestZ moves only once the gain exceeds the headway, so jitter does not count but
        // slow progress adds up: with a headway of 1, steps of 0.4 count at the third.
        if (z > bot.furthestZ + limits_.headway) {
            bot.furthestZ = z;
            bots_[i].lastHeadway = raceTime;
        }
        if (App::Managers::CharactersManager::GetCharacterProgress(bots_[i].racer) >= 1.0f) {
            bot.finished = true;
            // The time of the poll that sees the finish, so it is as fine as the polling.
            bot.time = raceTime;
            bot.furthestZ = z;
        }
    }
}

// Adds up block lengths from z = 0 until one ends beyond z. With lengths 10, 20, 30 and z = 25 it
// is block 1, starting at 10. A z past the end belongs to the last block.
void RaceObserver::LocateBlock(float z)
{
    const auto* level = App::Managers::DataManager::GetCurrentLevelData();
    if (!level) return;
    float start = 0.0f;
    const auto& blocks = level->GetData();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i]) continue;
        const float end = start + blocks[i]->settings.length;
        if (z < end || i + 1 == blocks.size()) {
            record_.stuckBlock = static_cast<int>(i);
            record_.stuckBlockStart = start;
            std::string key = Engine::Resources::IsOpen()
                                  ? Engine::Resources::Instance().AssetKey(typeid(App::Generation::BlockData), blocks[i])
                                  : std::string();
            // Keeps only the part after the last slash; with closed resources the key and the name
            // stay empty.
            const auto slash = key.rfind('/');
            record_.stuckBlockName = slash == std::string::npos ? key : key.substr(slash + 1);
            return;
        }
        start = end;
    }
}

void RaceObserver::Stop(Outcome outcome, const std::string& problem)
{
    done_ = true;
    record_.outcome = outcome;
    record_.problem = problem;
    if (outcome != Outcome::Finished && !playerDone_) {
        // Stopped before the session's own count: what happened up to the stop.
        record_.hits = liveHits_;
        record_.coins = liveCoins_;
        record_.boosts = liveBoosts_;
        if (const Character* player = App::Managers::PlayerManager::GetPlayer())
            record_.progress = App::Managers::CharactersManager::GetCharacterProgress(player);
    }
    if (outcome != Outcome::Finished) {
        if (const Character* player = App::Managers::PlayerManager::GetPlayer()) {
            record_.stuckX = HeadOf(player).x;
            if (player->stateMachine->CurrentState())
                record_.stuckState = std::string(player->stateMachine->CurrentStateName());
        }
        // Uses the furthest point reached, not the present position. Without a block name or state
        // the added text reads like " (block 3, head at z 41.5 of 300)".
        LocateBlock(record_.furthestZ);
        if (!record_.stuckBlockName.empty() || record_.stuckBlock >= 0)
            record_.problem += " (block " + std::to_string(record_.stuckBlock) +
                               (record_.stuckBlockName.empty() ? std::string() : " " + record_.stuckBlockName) +
                               Format(", head at z %.1f of %.0f", record_.furthestZ, record_.levelLength) +
                               (record_.stuckState.empty() ? std::string(")") : ", in " + record_.stuckState + ")");
    }
}

void RaceObserver::Abandon(const std::string& why)
{
    // An outcome already reached is kept.
    if (!done_) Stop(Outcome::TimedOut, why);
}

void RaceObserver::Poll()
{
    if (done_) return;
    ++record_.frames;
    const Character* player = App::Managers::PlayerManager::GetPlayer();
    if (!started_) {
        // The race clock starts at the poll that first sees both the running level and a player;
        // the limits apply from the next poll on.
        if (App::Managers::LevelsManager::isCurrentLevelStarted && player) StartRace();
        return;
    }
    const float t = RaceTime();
    TrackBots(t);
    const auto& results = session_->Results();
    // playerDone_ makes sure that a finished result is taken over just once.
    if (!playerDone_ && !results.empty()) {
        const auto& r = results.front();
        record_.place = r.place;
        record_.time = r.time;
        record_.coins = r.coins;
        record_.hits = r.hits;
        record_.boosts = r.boosts;
        record_.progress = r.progress;
        if (!r.finished) {
            Stop(Outcome::TimedOut, "the race ended without the player at the finish");
            return;
        }
        playerDone_ = true;
    }
    if (!playerDone_) {
        // Without a player the old z stands in, which is no headway, so the stall limit still ends
        // the race.
        const float z = player ? HeadOf(player).z : record_.furthestZ;
        if (z > record_.furthestZ + limits_.headway) {
            record_.furthestZ = z;
            playerHeadway_ = t;
        }
        // Tested before the stall, so a race that breaks both limits counts as timed out.
        if (t > limits_.timeLimit) {
            Stop(Outcome::TimedOut, Format("the player did not finish within %.0f s", limits_.timeLimit));
        } else if (t - playerHeadway_ > limits_.stallTime) {
            Stop(Outcome::Stuck, Format("the player made no headway for %.0f s", limits_.stallTime));
        }
        return;
    }
    if (player) record_.furthestZ = std::max(record_.furthestZ, HeadOf(player).z);
    // After the player's finish: wait for the bots that still move, within the same time bound.
    bool waiting = false;
    // A bot that has stood still longer than the stall time is no longer waited for: with 10 s and
    // its last headway at 40 s, the wait ends after 50 s. It stays unfinished in the record.
    for (std::size_t i = 0; i < bots_.size(); ++i)
        if (!record_.bots[i].finished && t - bots_[i].lastHeadway <= limits_.stallTime) waiting = true;
    // Running out of time here is still a finished race, because the player's own result is
    // already in.
    if (!waiting || t > limits_.timeLimit) Stop(Outcome::Finished, "");
}

} // namespace LevelCheck
