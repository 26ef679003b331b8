/*
 * Turns requests for leaderboards and achievements into a connection attempt followed by a call to
 * a platform hook. Each request goes through Connect, which answers at once when already connected
 * and otherwise asks the authenticate hook. The result is raised as an event, whose handlers here
 * set the connected and disconnected flags, and is then given to the waiting action. Those flags
 * decide whether a later automatic request may try again.
 */
#include "game/services/Services.h"

#include "engine/platform/Log.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/SettingsManager.h"
#include "game/services/Internet.h"
#include "game/services/NotImplementedError.h"

#include <exception>

namespace Vellox {

void Services::Initialize()
{
    // Each Connect comes through here, so the guard keeps the two handlers from being subscribed
    // again.
    if (initialized) return;
    initialized = true;
    Events::ServicesConnected += Event<>::Subscriber::Free(&Services::OnServicesConnected);
    Events::ServicesDisconnected += Event<>::Subscriber::Free(&Services::OnServicesDisconnected);
}

void Services::OnServicesConnected()
{
    connected = true;
    disconnected = false;
    Events::ServicesConnectionStateChanged.Call();
}

void Services::OnServicesDisconnected()
{
    connected = false;
    disconnected = true;
    Events::ServicesConnectionStateChanged.Call();
}

void Services::Connect(bool manual, Answer action)
{
    Initialize();
    if (connected) {
        if (action) action(true);
        return;
    }
    if ((manual || !disconnected) && Internet::GetReachability() != 0 && IsAvailable()) {
        // Set before the answer is known, so an automatic request made while a sign-in is pending
        // gets false instead of starting a second one. Success clears it in OnServicesConnected.
        disconnected = true;
        if (activate) activate();
        const auto answer = [action](bool result) {
            if (result)
                Events::ServicesConnected.Call();
            else
                Events::ServicesDisconnected.Call();
            if (action) action(result);
        };
        // Without a platform the attempt fails like a refused sign-in.
        if (authenticate)
            authenticate(answer);
        else
            answer(false);
        return;
    }
    if (action) action(false);
}

void Services::Connect(Answer action) { Connect(true, std::move(action)); }

void Services::Connect() { Connect(true, nullptr); }

void Services::Disconnect() { throw NotImplementedError(); }

void Services::ShowLeaderboards()
{
    Connect(true, [](bool ok) {
        if (ok && showLeaderboards) showLeaderboards();
    });
}

void Services::ShowAchievements()
{
    Connect(true, [](bool ok) {
        if (ok && showAchievements) showAchievements();
    });
}

void Services::UpdateLeaderboard(int index, std::int64_t value, Callback callback)
{
    Connect(false, [index, value, callback](bool ok) {
        if (!ok || !reportScore) {
            if (callback) callback(Result::Failed);
            return;
        }
        std::string id;
        try {
            // An exception from the lookup ends here as Failed; otherwise it would leave through
            // the code that delivers the sign-in answer.
            id = Managers::SettingsManager::GetServicesLeaderboardID(index);
        } catch (const std::exception& e) {
            Engine::Log::Warn("Leaderboard {}: no identifier in the settings ({})", index, e.what());
            if (callback) callback(Result::Failed);
            return;
        }
        reportScore(id, value, [callback](bool reported) {
            if (callback) callback(reported ? Result::Succeed : Result::Failed);
        });
    });
}

void Services::UpdateAchievement(std::string_view id, double value, Callback callback)
{
    // The answer may come after the caller's text is gone, so the closure keeps its own string
    // instead of the view.
    Connect(false, [achievement = std::string(id), value, callback](bool ok) {
        if (!ok || !reportProgress) {
            if (callback) callback(Result::Failed);
            return;
        }
        reportProgress(achievement, value, [callback](bool reported) {
            if (callback) callback(reported ? Result::Succeed : Result::Failed);
        });
    });
}

void Services::UpdateAchievement(std::string_view id, Callback callback)
{
    // The hook takes a percentage, so 100.0 reports the whole achievement as done.
    UpdateAchievement(id, 100.0, std::move(callback));
}

bool Services::IsConnected() { return connected; }

std::string Services::GetPlayerName() { return getPlayerName ? getPlayerName() : ""; }

std::string Services::GetPlayerImage() { return getPlayerImage ? getPlayerImage() : ""; }

} // namespace Vellox
