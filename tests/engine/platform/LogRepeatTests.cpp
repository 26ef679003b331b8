// The log's repeat limiter: a fault that comes every frame is written once, then counted.
#include "LogCapture.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the
// fragment twice still counts once.
std::size_t Count(const LogCapture& log, const std::string& fragment)
{
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

TEST(LogRepeats, AFaultEveryFrameIsWrittenOnceThenCountedAtTheEnd)
{
    LogCapture log;
    // The first of the 2730 equal errors is written and the other 2729 are held back; that is the
    // number both HeldBack and the closing report must give.
    for (int frame = 0; frame < 2730; ++frame) Engine::Log::Error("Frame phase {} failed: {}", 3, "layer 999999");
    Engine::Log::Error("Something else");
    EXPECT_EQ(Count(log, "layer 999999"), 1u) << log.All();
    EXPECT_EQ(Count(log, "Something else"), 1u);
    EXPECT_EQ(Engine::Log::HeldBack("Frame phase 3 failed: layer 999999"), 2729u);
    // Writes the pending count and resets it, so HeldBack gives 0 afterwards.
    Engine::Log::ReportRepeats();
    EXPECT_TRUE(log.HasLineWith({"[error] Frame phase 3 failed: layer 999999 ... and 2,729 more times"})) << log.All();
    EXPECT_EQ(Engine::Log::HeldBack("Frame phase 3 failed: layer 999999"), 0u);
}

TEST(LogRepeats, DifferentMessagesAndInfoLinesAreNotHeldBack)
{
    LogCapture log;
    // One format string gives five different texts here, so messages must be told apart by their
    // formatted text.
    for (int i = 0; i < 5; ++i) Engine::Log::Warn("Native message {} failed", i);
    for (int i = 0; i < 3; ++i) Engine::Log::Info("Level chosen");
    EXPECT_EQ(Count(log, "Native message"), 5u);
    EXPECT_EQ(Count(log, "Level chosen"), 3u);
}

// Once it stops, a message that comes back after a pause is written again, after the count of the last bout.
TEST(LogRepeats, AFaultBackAfterAPauseIsWrittenAgainWithTheCountSoFar)
{
    LogCapture log;
    for (int i = 0; i < 4; ++i) Engine::Log::Error("Reload failed: bad layer");
    // Sleeps 0.2 seconds past the window, so the next equal error starts a new bout.
    std::this_thread::sleep_for(std::chrono::duration<double>(Engine::Log::RepeatWindowSeconds + 0.2));
    Engine::Log::Error("Reload failed: bad layer");
    // Three lines hold the text: the first error, the count of the 3 held back, and the error
    // written again.
    EXPECT_EQ(Count(log, "Reload failed: bad layer"), 3u) << log.All();
    EXPECT_TRUE(log.HasLineWith({"Reload failed: bad layer ... and 3 more times"})) << log.All();
}

TEST(LogRepeats, NumbersAreGroupedByThousands)
{
    EXPECT_EQ(Engine::Log::GroupedNumber(0), "0");
    EXPECT_EQ(Engine::Log::GroupedNumber(999), "999");
    EXPECT_EQ(Engine::Log::GroupedNumber(2729), "2,729");
    EXPECT_EQ(Engine::Log::GroupedNumber(1234567), "1,234,567");
}

} // namespace
