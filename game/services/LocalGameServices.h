#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Vellox {

// The desktop's game services: the local user, and leaderboards and achievements kept in
// "services.json" in the save folder (best score per leaderboard, highest progress per achievement).
class LocalGameServices {
public:
    static constexpr const char* fileName = "services.json";

    explicit LocalGameServices(std::filesystem::path folder);

    // Fills the platform hooks of Services with this object, which then lives for the run.
    static void Install(std::filesystem::path folder);

    std::string PlayerName() const;
    // Keeps the best value; false when the file could not be written.
    bool ReportScore(const std::string& leaderboard, std::int64_t value);
    bool ReportProgress(const std::string& achievement, double percent);
    std::int64_t Score(const std::string& leaderboard) const;
    double Progress(const std::string& achievement) const;
    // One line per entry, for the log.
    std::string Describe(bool leaderboards) const;

private:
    void Load();
    bool Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::int64_t> scores_;
    std::map<std::string, double> achievements_;
};

} // namespace Vellox
