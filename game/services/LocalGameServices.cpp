/*
 * Stands in for online game services with two maps mirrored in a JSON file. The constructor loads
 * the file, reports update the maps and rewrite it when a value improves, and Install routes the
 * Services hooks to one shared object. The hooks answer before they return, with the result of the
 * write as the answer to a report.
 */
#include "game/services/LocalGameServices.h"

#include "engine/platform/Log.h"
#include "game/services/Services.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace Vellox {

LocalGameServices::LocalGameServices(std::filesystem::path folder) : file_(std::move(folder) / fileName) { Load(); }

void LocalGameServices::Load()
{
    std::ifstream in(file_, std::ios::binary);
    // A file that cannot be opened, as on a first run, leaves both maps empty.
    if (!in) return;
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, which the next test catches together with valid JSON that is not an object.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        // Kept aside, never overwritten silently.
        std::error_code ec;
        std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
        Engine::Log::Warn("{} is not valid JSON; set aside, the local services start empty", file_.string());
        return;
    }
    // Entries of the wrong type are skipped one by one and the rest still load. A score must be an
    // integer, so 12.5 is dropped here, while a progress value may be any number.
    if (const auto it = data.find("leaderboards"); it != data.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_number_integer()) scores_[key] = value.get<std::int64_t>();
    if (const auto it = data.find("achievements"); it != data.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_number()) achievements_[key] = value.get<double>();
}

bool LocalGameServices::Save() const
{
    nlohmann::json data;
    data["leaderboards"] = scores_;
    data["achievements"] = achievements_;
    // The text goes to a neighbouring file first, so a failed write leaves the previous file as it
    // was.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << data.dump(2) << '\n';
        // Pushes the buffered text out so that a write error shows in the stream state tested
        // next. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            Engine::Log::Warn("Could not write {}", temporary.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) Engine::Log::Warn("Could not replace {}: {}", file_.string(), ec.message());
    return !ec;
}

std::string LocalGameServices::PlayerName() const
{
    // An unset and an empty variable both give the fallback name.
    const char* user = std::getenv("USER");
    return user && *user ? user : "Player";
}

bool LocalGameServices::ReportScore(const std::string& leaderboard, std::int64_t value)
{
    // emplace inserts only when the id is new, so a first report is saved even if it is zero or
    // negative. With 500 stored, a report of 400 returns true without touching the file, while 650
    // replaces it and saves.
    auto [it, added] = scores_.emplace(leaderboard, value);
    if (!added && value <= it->second) return true;
    it->second = value;
    return Save();
}

bool LocalGameServices::ReportProgress(const std::string& achievement, double percent)
{
    auto [it, added] = achievements_.emplace(achievement, percent);
    if (!added && percent <= it->second) return true;
    it->second = percent;
    return Save();
}

std::int64_t LocalGameServices::Score(const std::string& leaderboard) const
{
    // A leaderboard without an entry reads as 0, the same as a stored score of 0.
    const auto it = scores_.find(leaderboard);
    return it == scores_.end() ? 0 : it->second;
}

double LocalGameServices::Progress(const std::string& achievement) const
{
    const auto it = achievements_.find(achievement);
    return it == achievements_.end() ? 0.0 : it->second;
}

std::string LocalGameServices::Describe(bool leaderboards) const
{
    // Lines come out sorted by id, the order of the maps.
    std::ostringstream out;
    if (leaderboards)
        for (const auto& [id, value] : scores_) out << id << ": " << value << '\n';
    else
        for (const auto& [id, value] : achievements_) out << id << ": " << value << "%\n";
    return out.str();
}

void LocalGameServices::Install(std::filesystem::path folder)
{
    // The hooks below hold copies of this pointer, which keep the object alive after Install
    // returns.
    auto local = std::make_shared<LocalGameServices>(std::move(folder));
    Services::authenticate = [](Services::Answer answer) { answer(true); };
    Services::reportScore = [local](const std::string& id, std::int64_t value, Services::Answer answer) {
        answer(local->ReportScore(id, value));
    };
    Services::reportProgress = [local](const std::string& id, double percent, Services::Answer answer) {
        answer(local->ReportProgress(id, percent));
    };
    Services::showLeaderboards = [local] { Engine::Log::Info("Leaderboards:\n{}", local->Describe(true)); };
    Services::showAchievements = [local] { Engine::Log::Info("Achievements:\n{}", local->Describe(false)); };
    Services::getPlayerName = [local] { return local->PlayerName(); };
    Services::getPlayerImage = [] { return std::string(); };
}

} // namespace Vellox
