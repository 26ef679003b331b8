// The level map: a shipped level drawn from above, with its road, obstacles and coins.
#include "tools/blockbake/Baker.h"
#include "tools/levelmap/LevelMap.h"

#include "engine/resources/Resources.h"
#include "game/generation/LevelData.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(LevelMap, DrawsTheWholeRoadWithItsObstaclesAndCoins)
{
    Engine::Resources& store = BlockBake::OpenStore(std::getenv("ES_ASSET_DIR"));
    const auto* level = store.Load<Vellox::Application::Generation::LevelData>("GenerationData/Levels/Level.01");
    LevelMap::Options options;
    options.pixelsPerUnit = 4.0f;
    LevelMap::Stats stats;
    const LevelMap::Image image = LevelMap::Renderer(store).Draw(*level, options, &stats);

    const int strips = static_cast<int>(std::ceil((level->GetDistance() + 30.0f) / options.stripLength));
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(image.width, strips * 88 + (strips - 1) * 4);
    EXPECT_GT(stats.obstacles, 0);
    EXPECT_GT(stats.coins, 0);
    EXPECT_EQ(stats.unknown, 0);

    // The road runs down the middle of the first strip; the grass lies beside it; coins show gold.
    auto channels = [](std::uint32_t c) { return glm::ivec3((c >> 16) & 255, (c >> 8) & 255, c & 255); };
    const glm::ivec3 road = channels(image.At(44 + 6, 300));
    const glm::ivec3 grass = channels(image.At(8, 300));
    EXPECT_GT(grass.g, grass.r);
    EXPECT_LT(std::abs(road.r - road.b), 40) << "grey road";
    int gold = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec3 c = channels(image.At(x, y));
            gold += c.r > 220 && c.g > 170 && c.b < 80;
        }
    EXPECT_GT(gold, stats.coins) << "every coin leaves a gold mark";
    Engine::Resources::Close();
}

} // namespace
