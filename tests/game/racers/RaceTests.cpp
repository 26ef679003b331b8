// Whole races on the real generated road, autoplayed.
#include "game/racers/CharactersManager.h"
#include "game/racers/RaceSession.h"
#include "tests/game/racers/RaceStage.h"

#include "engine/platform/Log.h"

#include <spdlog/sinks/base_sink.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace RacersTest {
namespace {

using Vellox::Application::Entities::RaceSession;
using Vellox::Application::Managers::CharactersManager;

TEST(Race, AutoplayedLevelRunsToTheFinish)
{
    TestSupport::GameHarness game({.seed = 7});
    // The session's callbacks write to these locals by reference, so they are declared before it
    // and outlive it.
    bool over = false, allFinished = false;
    std::vector<std::string> lines;
    RaceSession session(
        1, [&](const std::string& line) { lines.push_back(line); },
        [&](bool finished) {
            over = true;
            allFinished = finished;
        });
    // The limit is 18000 frames, five minutes at 60 frames a second; the loop ends earlier, once
    // the second callback has set over.
    ASSERT_TRUE(game.RunUntil([&] { return over; }, 60 * 300));
    ASSERT_EQ(session.Results().size(), 1u);
    EXPECT_TRUE(allFinished);
    const auto& r = session.Results().front();
    EXPECT_GE(r.progress, 1.0f);
    EXPECT_GE(r.place, 1);
    EXPECT_LE(r.place, 4);
    EXPECT_GT(r.time, 10.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"finished\":true"), std::string::npos);
}

// Hash of every racer's head and root position each frame of one seeded autoplayed race.
std::uint64_t RaceHash(std::uint64_t seed, int frames)
{
    TestSupport::GameHarness game({.seed = seed});
    RaceSession session(1, {}, {});
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float v) {
        // The raw bits are hashed rather than a rounded value, so a difference in the last bit of
        // a float already changes the result.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Multiplying after each xor makes the order count as well as the values: the same
        // positions reached in other frames give another hash. The unsigned product simply wraps
        // on overflow.
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int i = 0; i < frames; ++i) {
        game.Frames(1);
        for (Character* c : CharactersManager::GetCharacters()) {
            const glm::vec3 h = c->head->GetTransform().Position();
            const glm::vec3 r = c->GetTransform().Position();
            // Only x and z go in, so a difference in height alone would not show.
            mix(h.x), mix(h.z), mix(r.x), mix(r.z);
        }
    }
    return hash;
}

// Runs the race in a child process (fresh static managers) and returns its hash.
std::uint64_t RaceHashInChild(std::uint64_t seed, int frames)
{
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::uint64_t h = RaceHash(seed, frames);
        (void)!write(fds[1], &h, sizeof h);
        // _exit leaves without running the exit handlers and static destructors copied from the
        // parent, so the child does not flush or tear down the test runner's state a second time.
        _exit(0);
    }
    // The parent gives up its write end before reading. Otherwise a child that died without
    // writing would leave read waiting, as the pipe would still have an open writer.
    close(fds[1]);
    std::uint64_t h = 0;
    const bool got = read(fds[0], &h, sizeof h) == static_cast<ssize_t>(sizeof h);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A short read, a crash or a non-zero exit status comes back as 0, which callers have to treat
    // as "no hash".
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? h : 0;
}

// Every state change of the global machine and of the racers, with the level it was logged at.
struct TransitionLines : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::pair<spdlog::level::level_enum, std::string>> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        // The payload is a view with a length and need not end in a null character. The base sink
        // holds its mutex during this call, so lines needs no lock of its own.
        const std::string text(msg.payload.data(), msg.payload.size());
        if (text.find(" -> ") != std::string::npos) lines.emplace_back(msg.level, text);
    }
    void flush_() override {}
};

// A racer changes state several times a second: those lines are for debugging, while the game's
// own phases stay in the ordinary log.
TEST(Race, RacerStateChangesLogAtDebugLevelAndGamePhasesAtInfo)
{
    auto sink = std::make_shared<TransitionLines>();
    spdlog::default_logger()->sinks().push_back(sink);
    ASSERT_TRUE(Engine::Log::SetLevel("debug"));
    {
        // The inner scope destroys the session and the game before the sink comes off, so
        // transitions logged during shutdown are collected too.
        TestSupport::GameHarness game({.seed = 3});
        RaceSession session(1, {}, {});
        game.Frames(60 * 12);
    }
    // This removes whichever sink is last, so code run in between must not leave one of its own
    // behind it.
    spdlog::default_logger()->sinks().pop_back();
    int racerDebug = 0, racerInfo = 0, phaseInfo = 0;
    for (const auto& [level, text] : sink->lines) {
        // rfind with position 0 is a prefix test. A racer line at a level other than debug lands
        // in racerInfo, which has to stay 0.
        if (text.rfind("Character: ", 0) == 0) (level == spdlog::level::debug ? racerDebug : racerInfo)++;
        if (text.rfind("GameStateMachine: ", 0) == 0 && level == spdlog::level::info) ++phaseInfo;
    }
    EXPECT_GT(racerDebug, 10) << "the racers stretched and retracted";
    EXPECT_EQ(racerInfo, 0);
    EXPECT_GE(phaseInfo, 3) << "menu, countdown and race are logged as ever";
}

TEST(Race, SameSeedSameRaceFrameByFrame)
{
    constexpr int frames = 60 * 25;
    const std::uint64_t a = RaceHashInChild(11, frames);
    const std::uint64_t b = RaceHashInChild(11, frames);
    const std::uint64_t c = RaceHashInChild(12, frames);
    // Checked first because two failed children would both return 0 and pass as equal.
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a, b);
    // Another seed must give another hash; a hash that ignored the positions would fail here.
    EXPECT_NE(a, c);
}

} // namespace
} // namespace RacersTest
