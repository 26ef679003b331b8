// Soak: autoplayed races back to back, headless, in one process. Resident memory must stay flat once warm,
// pools and the scene must stop growing, and nothing may be logged as an error. With --random-input a
// random finger and random keys act during the races as well; then nothing may throw or log an error either.
#include "tools/soak/SoakProbe.h"

#include "engine/input/Input.h"
#include "engine/time/Random.h"
#include "game/flow/StatesManager.h"
#include "game/racers/RaceSession.h"
#include "tests/support/GameHarness.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    int races = 1000;
    bool randomInput = false;
    std::uint64_t seed = 1;
    double memoryGrowthMiB = 4.0;
    int leakKiB = 0;
};

// A finger and a keyboard that do anything at any time.
class RandomInput {
public:
    explicit RandomInput(std::uint64_t seed) : rng_(seed) {}
    void Act()
    {
        std::uniform_int_distribution<int> what(0, 99);
        const int roll = what(rng_);
        std::uniform_real_distribution<float> x(-50.0f, 1130.0f), y(-50.0f, 1970.0f);
        if (roll < 4) {
            Engine::Input::ScriptedPress({x(rng_), y(rng_)});
        } else if (roll < 8) {
            Engine::Input::ScriptedMove({x(rng_), y(rng_)});
        } else if (roll < 12) {
            Engine::Input::ScriptedRelease();
        } else if (roll < 14) {
            std::uniform_int_distribution<int> key(0, static_cast<int>(Engine::Key::Count) - 1);
            Engine::Input::ScriptedKey(static_cast<Engine::Key>(key(rng_)), what(rng_) < 50);
        }
    }

private:
    std::mt19937_64 rng_;
};

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char** argv)
{
    Options o;
    CLI::App cli{"Soak run: autoplayed races back to back, headless, watching memory, pools and the log."};
    cli.add_option("--races", o.races, "Races to play")->check(CLI::Range(1, 1000000));
    cli.add_flag("--random-input", o.randomInput, "Random pointer and key input during the races");
    cli.add_option("--seed", o.seed, "Seed of the game and of the random input");
    cli.add_option("--leak-kib", o.leakKiB, "Keep N KiB more after every race: shows that the memory check fails")
        ->check(CLI::Range(0, 1 << 20));
    cli.add_option("--memory-growth", o.memoryGrowthMiB,
                   "Resident memory growth allowed in the second half of the run, in MiB");
    CLI11_PARSE(cli, argc, argv);

    Soak::SoakProbe probe;
    int exceptions = 0;
    bool finished = false, allFinished = false;
    {
        TestSupport::GameHarnessOptions harnessOptions;
        harnessOptions.seed = o.seed;
        TestSupport::GameHarness game(harnessOptions);
        std::vector<std::string> kept; // --leak-kib
        int race = 0;
        Vellox::Application::Entities::RaceSession session(
            o.races,
            [&](const std::string& line) {
                ++race;
                if (o.leakKiB > 0) kept.emplace_back(static_cast<std::size_t>(o.leakKiB) * 1024, 'x');
                probe.TakeSample(race);
                if (line.find("\"finished\":false") != std::string::npos)
                    std::printf("soak: unfinished: %s\n", line.c_str());
                if (race % 50 == 0 || race == o.races) {
                    const Soak::Sample& s = probe.Samples().back();
                    std::printf("race %d: %.1f MiB resident, %zu pooled, %zu objects, %zu components, %zu errors; %s\n",
                                race, MiB(s.residentBytes), s.pooledElements, s.sceneObjects, s.components,
                                probe.Errors().Count(), line.c_str());
                    std::fflush(stdout);
                }
            },
            [&](bool all) {
                finished = true;
                allFinished = all;
            });
        RandomInput input(o.seed ^ 0x5EEDull);
        // A race that never ends is a failure too: bound the run by the session's own time limit.
        const long maxFrames =
            static_cast<long>(o.races) *
            static_cast<long>((Vellox::Application::Entities::RaceSession::raceTimeLimit + 30.0f) * 60.0f);
        for (long frame = 0; !finished && frame < maxFrames; ++frame) {
            if (o.randomInput) input.Act();
            try {
                game.Frames(1);
            } catch (const std::exception& e) {
                if (++exceptions <= 10) std::fprintf(stderr, "soak: frame %ld threw: %s\n", frame, e.what());
            }
        }
        if (!finished) {
            // Where it stopped, for the report: the game's state and the screen on show.
            using Vellox::Application::Managers::StatesManager;
            const std::string screen = StatesManager::HasUIStateMachine()
                                           ? std::string(StatesManager::uiStateMachine().CurrentScreenName())
                                           : "none";
            std::fprintf(stderr, "soak: stuck after %d races in game state %s on screen %s\n", race,
                         std::string(StatesManager::globalStateMachine().CurrentStateName()).c_str(), screen.c_str());
        }
    }

    bool sound = true;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "soak: FAILED: %s\n", what.c_str());
        sound = false;
    };
    const auto& samples = probe.Samples();
    if (!finished) fail("the session did not end within its time limit");
    // Random input may hold the finger or open a popup; only the plain run must finish every race.
    if (!o.randomInput && !allFinished) fail("not every race reached the finish");
    if (exceptions > 0) fail(std::to_string(exceptions) + " frames threw");
    if (probe.Errors().Count() > 0) {
        fail(std::to_string(probe.Errors().Count()) + " errors logged");
        for (const auto& line : probe.Errors().First()) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    if (samples.size() >= 4) {
        // Warm once every pool has met its largest need: a tenth of the run, and at least a few races in.
        const std::size_t warm = std::min(samples.size() - 1, std::max<std::size_t>(3, samples.size() / 10));
        std::size_t pooled = 0, objects = 0, components = 0, memory = 0; // the largest up to warm
        for (std::size_t i = 0; i <= warm; ++i) {
            pooled = std::max(pooled, samples[i].pooledElements);
            objects = std::max(objects, samples[i].sceneObjects);
            components = std::max(components, samples[i].components);
            memory = std::max(memory, samples[i].residentBytes);
        }
        const Soak::Sample& last = samples.back();
        std::size_t peakPooled = 0, peakObjects = 0, peakComponents = 0, peakMemory = 0;
        for (const auto& s : samples) {
            peakPooled = std::max(peakPooled, s.pooledElements);
            peakObjects = std::max(peakObjects, s.sceneObjects);
            peakComponents = std::max(peakComponents, s.components);
            peakMemory = std::max(peakMemory, s.residentBytes);
        }
        // Pools grow to the largest road seen; a level seen late may add a little, never without end.
        if (peakPooled > pooled + pooled / 4 + 8)
            fail("pools grew from " + std::to_string(pooled) + " to " + std::to_string(peakPooled) +
                 " elements after warm-up");
        if (peakObjects > objects + objects / 4 + 8)
            fail("the scene grew from " + std::to_string(objects) + " to " + std::to_string(peakObjects) +
                 " objects after warm-up");
        if (peakComponents > components + components / 4 + 8)
            fail("components grew from " + std::to_string(components) + " to " + std::to_string(peakComponents));
        // Memory: screens opened late load their assets once, a leak grows all the time; so the second half of
        // the run may not rise above the first.
        const std::size_t half = samples.size() / 2;
        std::size_t firstHalf = 0, secondHalf = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::size_t& peak = i < half ? firstHalf : secondHalf;
            peak = std::max(peak, samples[i].residentBytes);
        }
        if (MiB(secondHalf) > MiB(firstHalf) + o.memoryGrowthMiB)
            fail("resident memory grew from " + std::to_string(MiB(firstHalf)) + " MiB in the first " +
                 std::to_string(half) + " races to " + std::to_string(MiB(secondHalf)) + " MiB after them");
        std::printf("soak: %zu races; resident %.1f -> %.1f MiB (peak %.1f); pooled %zu -> %zu; objects %zu -> %zu\n",
                    samples.size(), MiB(memory), MiB(last.residentBytes), MiB(peakMemory), pooled, last.pooledElements,
                    objects, last.sceneObjects);
    }
    std::printf("soak: %s\n", sound ? "passed" : "FAILED");
    return sound ? 0 : 1;
}
