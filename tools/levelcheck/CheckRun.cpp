/*
 * Turns the options into a finished check: levels are listed and selected, expanded into one job
 * per level and seed, and handed to RaceRunner, whose records are gathered into statistics,
 * failures and, on request, a report. The job order ties it together: jobs lie level by level with
 * options.races entries each, so a job's index alone tells which level and seed slot its record
 * belongs to. Progress is printed as records arrive, while the result's statistics and failures
 * are built afterwards in level order.
 */
#include "tools/levelcheck/CheckRun.h"

#include "tools/levelcheck/RaceRunner.h"
#include "tools/levelcheck/ReportWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace LevelCheck {

namespace {

// The fewest decimals that read back as the same float.
std::string Shortest(float value)
{
    char text[48];
    // Tries one decimal more each round until the text parses back to the same float: 2.5 fails as
    // a whole number and stops at "2.5". If no round matches, the text with nine decimals is
    // returned.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string Summary(const LevelStats& s)
{
    std::string line = s.level + " (level " + std::to_string(s.levelNumber) + "): " + std::to_string(s.finished) + "/" +
                       std::to_string(s.races) + " finished, won " + Fixed(100.0 * s.WinRate(), 0) + "%";
    // Without a finished race the spread holds only zeros, so the times are left out rather than
    // shown as 0 s.
    if (s.playerTime.count)
        line += ", median " + Fixed(s.playerTime.median) + " s (" + Fixed(s.playerTime.min) + "-" + Fixed(s.playerTime.max) +
                ")";
    line += ", " + Fixed(s.hitsPerRace, 2) + " hits per race";
    return line;
}

} // namespace

std::vector<LevelEntry> CheckRun::ListLevels(const std::filesystem::path& assets)
{
    const std::filesystem::path folder = assets / "GenerationData" / "Levels";
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an end iterator: the loop is
    // skipped and the check below reports the folder by name.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".asset") names.push_back(e.path().stem().string());
    if (ec) throw std::runtime_error("cannot list the levels in " + folder.string() + ": " + ec.message());
    // Directory iteration has no defined order, and the numbers below depend on position, so the
    // names are sorted first.
    std::sort(names.begin(), names.end());
    std::vector<LevelEntry> levels;
    const int count = static_cast<int>(names.size());
    // Three sorted names A, B, C get the numbers 3, 1, 2, and the sort below then returns them as
    // B, C, A. A single level gets number 1.
    for (int i = 0; i < count; ++i) levels.push_back({names[static_cast<std::size_t>(i)], i == 0 ? count : i});
    std::sort(levels.begin(), levels.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.number < b.number; });
    return levels;
}

std::vector<LevelEntry> CheckRun::Select(const std::vector<LevelEntry>& all, const std::vector<std::string>& wanted)
{
    if (wanted.empty()) return all;
    std::vector<LevelEntry> chosen;
    for (const std::string& w : wanted) {
        auto it = std::find_if(all.begin(), all.end(), [&](const LevelEntry& l) { return l.name == w; });
        // An exact name wins; only text made of digits alone is tried as a number, so "05" and "5"
        // both find level 5.
        if (it == all.end() && !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int number = std::stoi(w);
            it = std::find_if(all.begin(), all.end(), [&](const LevelEntry& l) { return l.number == number; });
        }
        if (it == all.end()) throw std::invalid_argument("no level '" + w + "' (" + std::to_string(all.size()) + " levels)");
        // The same level may be asked for by name and by number; it is kept once, so its races are
        // not played twice.
        if (std::none_of(chosen.begin(), chosen.end(), [&](const LevelEntry& l) { return l.name == it->name; }))
            chosen.push_back(*it);
    }
    std::sort(chosen.begin(), chosen.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.number < b.number; });
    return chosen;
}

std::string CheckRun::AgainCommand(const CheckOptions& options, const RaceRecord& record)
{
    // Default limits serve as the yardstick: a bound is spelled out only when it differs from
    // them, through Shortest so that it reads back as the same float.
    const RaceLimits defaults;
    std::string line = "levelcheck " + record.level + " --races 1 --seed " + std::to_string(record.seed);
    if (options.limits.timeLimit != defaults.timeLimit) line += " --time-limit " + Shortest(options.limits.timeLimit);
    if (options.limits.stallTime != defaults.stallTime) line += " --stall " + Shortest(options.limits.stallTime);
    if (!options.assets.empty()) line += " --assets " + options.assets.string();
    return line;
}

CheckResult CheckRun::Run(const CheckOptions& options, std::ostream& out)
{
    const auto started = std::chrono::steady_clock::now();
    const std::vector<LevelEntry> levels = Select(ListLevels(options.assets), options.levels);
    // Select throws for an unknown name, so an empty list here means that the folder holds no
    // .asset file.
    if (levels.empty()) throw std::runtime_error("no levels in " + (options.assets / "GenerationData/Levels").string());
    if (!options.report.empty()) {
        // Found out before the races, not after them.
        std::error_code ec;
        // Creating the subfolder also creates the report folder above it, and folders that already
        // exist are no error.
        std::filesystem::create_directories(options.report / "maps", ec);
        if (ec) throw std::runtime_error("cannot make the report folder " + options.report.string() + ": " + ec.message());
    }

    // The nesting fixes the index rule used in the callback below: level outside, seed inside.
    // Each level gets the same run of seeds.
    std::vector<RaceJob> jobs;
    for (const LevelEntry& level : levels)
        for (int r = 0; r < options.races; ++r)
            jobs.push_back({options.assets, level.name, level.number, options.firstSeed + static_cast<std::uint64_t>(r),
                            options.limits});

    CheckResult result;
    // The slots exist before the first record arrives, so records can be stored by index in
    // whatever order the races end.
    result.races.assign(levels.size(), std::vector<RaceRecord>(static_cast<std::size_t>(options.races)));
    std::vector<int> pending(levels.size(), options.races);
    out << "levelcheck: " << levels.size() << " levels, " << options.races << " races each, " << options.jobs
        << " race processes at once\n";
    out.flush();
    RaceRunner runner({options.executable, options.jobs});
    runner.Run(jobs, [&](std::size_t index, const RaceRecord& record) {
        // With 20 races per level, index 47 is level 47 / 20 = 2 and slot 47 % 20 = 7: the third
        // level, played with firstSeed + 7.
        const std::size_t level = index / static_cast<std::size_t>(options.races);
        result.races[level][index % static_cast<std::size_t>(options.races)] = record;
        if (!record.Finished()) {
            const std::string failure = record.level + " seed " + std::to_string(record.seed) + ": " +
                                        OutcomeName(record.outcome) + ": " + record.problem;
            out << "levelcheck: FAIL " << failure << "\n  again: " << AgainCommand(options, record) << "\n";
        }
        // The countdown reaches zero with the level's last record, the first moment its slots are
        // all filled. Summaries therefore appear in the order the levels complete.
        if (--pending[level] == 0) out << Summary(LevelStats::Of(result.races[level])) << "\n";
        out.flush();
    });
    // Gone through again by level and seed, so the failures do not depend on the order in which
    // the races ended.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        result.levels.push_back(LevelStats::Of(result.races[i]));
        for (const RaceRecord& r : result.races[i])
            if (!r.Finished())
                result.failures.push_back(r.level + " seed " + std::to_string(r.seed) + ": " + OutcomeName(r.outcome) +
                                          ": " + r.problem);
    }
    // Taken before the report is written, because the report shows this time; writing it is not
    // included.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options.report.empty()) {
        ReportInput input;
        input.assets = options.assets;
        input.levels = result.levels;
        input.races = result.races;
        input.wallSeconds = result.wallSeconds;
        input.jobs = options.jobs;
        input.firstSeed = options.firstSeed;
        input.timeLimit = options.limits.timeLimit;
        ReportWriter::Write(options.report, input);
        out << "levelcheck: report in " << (options.report / "index.html").string() << "\n";
    }
    return result;
}

} // namespace LevelCheck
