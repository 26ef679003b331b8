#pragma once
// Runs the game probe (es_game_probe) over a save folder in a process of its own, as a restart of
// the game, and gives back what it printed as key → value (keys seen twice keep the last value;
// "error" lines are gathered in `errors`).
#include "engine/platform/Preferences.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace TestSupport {

struct ProbeReport {
    std::map<std::string, std::string> values;
    std::vector<std::string> errors;
    std::string output;
    int exitCode = -1;

    std::string operator[](const std::string& key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? std::string("<absent>") : found->second;
    }
};

inline ProbeReport RunGameProbe(const std::string& probe, const std::string& saves, bool race = false)
{
    // The restart meets what this process saved: writes still with the store's writer thread land first
    // (a starting game clears what looks like the leftover temporary file of an interrupted save).
    if (Engine::Platform::Preferences::IsOpen()) Engine::Platform::Preferences::Main().WaitForWrites();
    // Single quotes keep the folder one argument; the folders tests make hold none.
    if (saves.find('\'') != std::string::npos) throw std::invalid_argument("save folder with a quote: " + saves);
    const std::string command = "'" + probe + "' '" + saves + "'" + (race ? " --race" : "") + " 2>&1";
    ProbeReport report;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + probe);
    char buffer[4096];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        report.output += buffer;
        line += buffer;
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        const auto eq = line.find('=');
        const bool isKey = eq != std::string::npos && eq > 0 && line[0] != '[' && line.find(' ') > eq;
        if (isKey) {
            const std::string key = line.substr(0, eq);
            if (key == "error")
                report.errors.push_back(line.substr(eq + 1));
            else
                report.values[key] = line.substr(eq + 1);
        }
        line.clear();
    }
    const int status = ::pclose(pipe);
    report.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return report;
}

} // namespace TestSupport
