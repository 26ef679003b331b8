#pragma once
// Test helper: the whole game booted headless, with the player's racer standing in the menu.
#include "tests/support/GameHarness.h"

#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

class RacerDecorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        player = Vellox::Application::Managers::PlayerManager::GetPlayer();
        ASSERT_NE(player, nullptr);
    }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    TestSupport::GameHarness game;
    Vellox::Application::Entities::Player* player = nullptr;
};
