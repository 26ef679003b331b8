// yamlcache, run over an asset folder: a cache beside each YAML file that parses, none for one that does
// not (the game reports that file itself), and no cache left behind for a file that is gone.
#include "tests/tools/ToolRun.h"

#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlNode.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Engine::YamlCache::PathFor;
using TestSupport::TempFolder;

TEST(YamlCacheTool, CachesWhatParsesAndTidiesWhatIsGone)
{
    TempFolder assets;
    const std::string good = "type: Vellox.Test\nvalue: 3\n";
    TempFolder::Write(assets / "Settings/good.asset", good);
    TempFolder::Write(assets / "Prefabs/broken.prefab", "root: [1, 2\n");
    TempFolder::Write(assets / "Sprites/icon.png", "not yaml, not cached");
    const fs::path orphan = PathFor(assets / "Settings/removed.asset");
    TempFolder::Write(orphan, "left from a file that was deleted");

    ASSERT_EQ(ToolTest::Run(YAMLCACHE_EXE, {assets.Path().string()}), 0);

    Engine::YamlNode cached;
    ASSERT_TRUE(Engine::YamlCache::Decode(ToolTest::ReadText(PathFor(assets / "Settings/good.asset")), good,
                                          "Settings/good.asset", cached));
    EXPECT_EQ(cached.Get("value").AsInt(), 3);
    EXPECT_FALSE(fs::exists(PathFor(assets / "Prefabs/broken.prefab")));
    EXPECT_FALSE(fs::exists(PathFor(assets / "Sprites/icon.png")));
    EXPECT_FALSE(fs::exists(orphan));

    EXPECT_NE(ToolTest::Run(YAMLCACHE_EXE, {(assets / "missing").string()}), 0);
}

} // namespace
