/*
 * Plays a set number of races unattended, as a phase machine stepped by the Update event. It taps
 * the menu, waits for the game state, times the race until the finish or the limit, and then lets
 * the interface policy answer the pages until the menu is ready again. EndRace stores each race in
 * results, whose size both numbers the next race and decides when the session is over. Autoplay is
 * switched on for the whole session and off again when it ends.
 */
#include "game/racers/RaceSession.h"

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/Director.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Control.h"
#include "game/racers/InputManager.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <algorithm>
#include <cstdio>

namespace Vellox::Application::Entities {

namespace {

using Machine = Controllers::GameStateMachine;
double Now() { return Engine::Time::TimeSinceStart(); }

} // namespace

bool RaceSession::MenuReady()
{
    if (!Managers::StatesManager::globalStateMachine().IsState<Machine::Menu>() || !Managers::PlayerManager::GetPlayer())
        return false;
    if (!Managers::StatesManager::HasUIStateMachine() ||
        Managers::StatesManager::uiStateMachine().CurrentScreenName() != "Menu")
        return false;
    // Nothing (the black fade, a popup, a page still hiding) lies over the middle of the screen.
    const Engine::EventSystem* events = Engine::UiEventSystem();
    const Engine::Canvas* canvas = Engine::Canvas::Main();
    // Without an event system or a main canvas nothing can be tested, so the menu counts as not
    // ready.
    if (!events || !canvas) return false;
    const Engine::SceneObject* under = Engine::EventSystem::HandlerFor(events->Raycast(canvas->Size() * 0.5f));
    // The hit has to be the Control itself, because that is what the tap must reach; a hit on
    // nothing is not ready either.
    return under && under->GetComponent<Control>();
}

RaceSession::RaceSession(int raceCount, Report onReport, Done onDone)
    : races(raceCount), report(std::move(onReport)), done(std::move(onDone))
{
    // The lower bound matters: a negative count cast to size_t would ask for a huge block. Above
    // 64 the vector simply grows as needed.
    results.reserve(static_cast<std::size_t>(std::clamp(races, 0, 64)));
    Managers::InputManager::SetAutoplay(true);
    Events::Update += Event<>::Subscriber::Member<&RaceSession::OnUpdate>(this);
    Events::PlayerInteractedWithObstacle += Event<>::Subscriber::Member<&RaceSession::OnHit>(this);
    Events::PlayerBoostStarted += Event<>::Subscriber::Member<&RaceSession::OnBoost>(this);
    Events::PlayerCoinCollected += Event<>::Subscriber::Member<&RaceSession::OnCoin>(this);
    Events::SkinAccepted += Event<>::Subscriber::Member<&RaceSession::OnSkinAccepted>(this);
    Events::SkinRejected += Event<>::Subscriber::Member<&RaceSession::OnSkinRejected>(this);
}

RaceSession::~RaceSession()
{
    // The subscribers hold a plain pointer to this object, so each one added in the constructor
    // has to be removed before it goes.
    Events::Update -= Event<>::Subscriber::Member<&RaceSession::OnUpdate>(this);
    Events::PlayerInteractedWithObstacle -= Event<>::Subscriber::Member<&RaceSession::OnHit>(this);
    Events::PlayerBoostStarted -= Event<>::Subscriber::Member<&RaceSession::OnBoost>(this);
    Events::PlayerCoinCollected -= Event<>::Subscriber::Member<&RaceSession::OnCoin>(this);
    Events::SkinAccepted -= Event<>::Subscriber::Member<&RaceSession::OnSkinAccepted>(this);
    Events::SkinRejected -= Event<>::Subscriber::Member<&RaceSession::OnSkinRejected>(this);
}

void RaceSession::OnUpdate()
{
    if (phase == Phase::Done || !Directors::Director::IsApplicationStarted()) return;
    auto& global = Managers::StatesManager::globalStateMachine();
    const double now = Now();
    switch (phase) {
    case Phase::WaitMenu:
        if (MenuReady()) {
            current = RaceResult{};
            // With two results stored, the next race is number 3. The fresh RaceResult also drops
            // whatever was counted since the last race.
            current.race = static_cast<int>(results.size()) + 1;
            Managers::InputManager::Press();
            phase = Phase::Tapping;
            phaseStart = now;
        }
        break;
    case Phase::Tapping:
        // Comes one update after the press, so the input phase can see the finger down before it
        // is lifted.
        Managers::InputManager::Release();
        phase = Phase::Starting;
        phaseStart = now;
        break;
    case Phase::Starting:
        // States other than Game and Menu are waited out here without a limit; only a menu still
        // up after a second sends the session back for another tap.
        if (global.IsState<Machine::Game>()) {
            phase = Phase::Racing;
            // The race clock starts with the game state, so time spent in the menu and before the
            // start is not counted.
            raceStart = now;
            current.level = Managers::LevelsManager::GetCurrentLevel();
        } else if (global.IsState<Machine::Menu>() && now - phaseStart > 1.0) {
            // The tap did not reach the control; try again.
            phase = Phase::WaitMenu;
        }
        break;
    case Phase::Racing:
        // Tested before the limit, so a race that reaches the finish on the very update the limit
        // runs out still counts as finished. Leaving Game for any other state ends it as
        // unfinished.
        if (global.IsState<Machine::Finish>()) {
            current.place = Managers::CharactersManager::GetPlayerPosition();
            current.time = static_cast<float>(now - raceStart);
            EndRace(true);
        } else if (now - raceStart > raceTimeLimit || !global.IsState<Machine::Game>()) {
            current.place = Managers::CharactersManager::GetPlayerPosition();
            current.time = static_cast<float>(now - raceStart);
            EndRace(false);
        }
        break;
    case Phase::Finished:
        // After the last race the pages are not answered: the session pauses for finishPause and
        // ends.
        if (static_cast<int>(results.size()) >= races) {
            if (now - phaseStart < finishPause) break;
            phase = Phase::Done;
            Managers::InputManager::SetAutoplay(false);
            // With the finger down, Act does nothing but lift it, so no press is left behind.
            if (policy.Tapping()) policy.Act();
            // The return that follows means no member is used after the callback.
            if (done) done(SummaryAllFinished());
            return;
        }
        // The pages after the race, answered like a player until the next menu is ready.
        if (!policy.Tapping() && MenuReady()) {
            // Not taken while the policy's finger is down, so that its release comes before the
            // press on the menu.
            phase = Phase::WaitMenu;
        } else if (now - phaseStart > interfaceTimeLimit) {
            Engine::Log::Warn("Autoplay: the pages after race {} stayed up {:.0f} s (screen {}); back to the menu",
                              current.race, interfaceTimeLimit,
                              std::string(Managers::StatesManager::uiStateMachine().CurrentScreenName()));
            // The finger is lifted first, so the forced change of state does not happen under a
            // held press.
            if (policy.Tapping()) policy.Act();
            global.ChangeState<Machine::Menu>();
            phase = Phase::WaitMenu;
        } else {
            policy.Act();
        }
        break;
    case Phase::Done: break;
    }
}

bool RaceSession::SummaryAllFinished() const
{
    for (const RaceResult& r : results)
        if (!r.finished) return false;
    // The count is compared too, so a session cut short does not pass just because the races it
    // did play were finished.
    return static_cast<int>(results.size()) == races;
}

void RaceSession::EndRace(bool finished)
{
    current.finished = finished;
    current.progress = Managers::CharactersManager::GetPlayerProgress();
    if (!finished) {
        // The player may be missing at this point, so each value logged about it has a fallback.
        const Character* player = Managers::PlayerManager::GetPlayer();
        Engine::Log::Warn(
            "Race {} did not finish: the player is in {} at z {:.2f} of a {:.0f} long level", current.race,
            player && player->stateMachine->CurrentState() ? std::string(player->stateMachine->CurrentStateName()) : "none",
            player ? player->head->GetTransform().Position().z : 0.0f, Managers::LevelsManager::GetLevelLength());
    }
    results.push_back(current);
    if (report) report(ToJson(current));
    phase = Phase::Finished;
    // Restarts the clock from which both finishPause and interfaceTimeLimit are measured.
    phaseStart = Now();
}

std::string RaceSession::ToJson(const RaceResult& r)
{
    // snprintf cuts a longer line to fit and still ends it with a zero, so a new field needs a
    // look at this size to keep the JSON whole.
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"race\":%d,\"level\":%d,\"place\":%d,\"time\":%.3f,\"coins\":%d,\"hits\":%d,\"boosts\":%d,"
                  "\"progress\":%.3f,\"finished\":%s}",
                  r.race, r.level, r.place, static_cast<double>(r.time), r.coins, r.hits, r.boosts,
                  static_cast<double>(r.progress), r.finished ? "true" : "false");
    return line;
}

std::string RaceSession::SummaryJson() const
{
    int finished = 0, wins = 0, hits = 0, boosts = 0, coins = 0;
    double time = 0.0, place = 0.0;
    for (const RaceResult& r : results) {
        finished += r.finished ? 1 : 0;
        wins += r.place == 1 ? 1 : 0;
        hits += r.hits;
        boosts += r.boosts;
        coins += r.coins;
        time += r.time;
        place += r.place;
    }
    // Using 1 for an empty list avoids dividing by zero and gives means of 0. Otherwise unfinished
    // races count as well: places 1, 2 and 6 give a mean of 3.00.
    const double n = results.empty() ? 1.0 : static_cast<double>(results.size());
    // The rating and advert figures are the policy's taps, while the other figures come from the
    // session itself.
    const InterfacePolicy::Tally& pages = policy.Counts();
    char line[448];
    std::snprintf(line, sizeof line,
                  "{\"summary\":{\"races\":%d,\"finished\":%d,\"wins\":%d,\"meanPlace\":%.2f,\"meanTime\":%.3f,"
                  "\"coins\":%d,\"hits\":%d,\"boosts\":%d,\"skinsClaimed\":%d,\"skinsRefused\":%d,\"rated\":%d,"
                  "\"rateClosed\":%d,\"advertsClosed\":%d}}",
                  static_cast<int>(results.size()), finished, wins, place / n, time / n, coins, hits, boosts, skinsClaimed,
                  skinsRefused, pages.rated, pages.rateClosed, pages.advertsClosed);
    return line;
}

} // namespace Vellox::Application::Entities
