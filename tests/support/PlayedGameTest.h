#pragma once
// A fixture for whole-game flows: the game booted headless, a player's hands on it, and a log that must
// end the test without errors.
#include "tests/support/GameHarness.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TestSupport {

class PlayedGameTest : public ::testing::Test {
protected:
    explicit PlayedGameTest(std::uint64_t seed) : game(Seeded(seed)) {}
    PlayedGameTest() : game(GameHarnessOptions{}) {}

    void TearDown() override { EXPECT_TRUE(log.Errors().empty()) << LogRecorder::Join(log.Errors()); }

    LogRecorder log; // first: it hears the boot too
    GameHarness game;
    Playthrough play{game};

private:
    static GameHarnessOptions Seeded(std::uint64_t seed)
    {
        GameHarnessOptions o;
        o.seed = seed;
        return o;
    }
};

} // namespace TestSupport
