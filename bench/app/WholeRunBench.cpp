// The whole game process, as a player's phone would pay for it: start-up, 36000 headless autoplayed
// frames (ten minutes of game time, races and the pages between them) and the last save, on a fresh
// save folder. Reports the wall time and the CPU time the process used.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

void WholeHeadlessRun(benchmark::State& state)
{
    const auto saves = std::filesystem::temp_directory_path() / ("es-whole-run-" + std::to_string(::getpid()));
    const char* assets = std::getenv("ES_ASSET_DIR");
    double wall = 0.0, user = 0.0, system = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(saves);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string data = saves.string();
            if (assets)
                ::execl(ES_GAME_EXE, ES_GAME_EXE, "--headless", "--autoplay", "--frames", "36000", "--seed", "7",
                        "--data-dir", data.c_str(), "--assets", assets, static_cast<char*>(nullptr));
            else
                ::execl(ES_GAME_EXE, ES_GAME_EXE, "--headless", "--autoplay", "--frames", "36000", "--seed", "7",
                        "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game run failed");
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        user += Seconds(usage.ru_utime);
        system += Seconds(usage.ru_stime);
    }
    std::filesystem::remove_all(saves);
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_s"] = benchmark::Counter(wall / runs);
    state.counters["user_s"] = benchmark::Counter(user / runs);
    state.counters["system_s"] = benchmark::Counter(system / runs);
}
BENCHMARK(WholeHeadlessRun)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
