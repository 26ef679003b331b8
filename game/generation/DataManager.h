#pragma once
#include <string_view>
#include <vector>

namespace Vellox::Application::Generation {
class BlockData;
class LevelData;
} // namespace Vellox::Application::Generation

namespace Vellox::Application::Managers {

// The catalogue of level and block data, and the choice of the level to play at every reset.
class DataManager {
public:
    static constexpr std::string_view levelsFolder = "GenerationData/Levels";
    static constexpr std::string_view blocksFolder = "GenerationData/Blocks";
    static constexpr std::string_view startBlockPath = "GenerationData/Blocks/Block.Start";
    static constexpr std::string_view finishBlockPath = "GenerationData/Blocks/Block.Finish";

    static inline std::vector<Generation::LevelData*> levelsData;
    static inline std::vector<Generation::BlockData*> blocksData;
    static inline Generation::BlockData* startBlockData = nullptr;
    static inline Generation::BlockData* finishBlockData = nullptr;

    static void Initialize();
    static Generation::LevelData* GetCurrentLevelData();
    // Picks levelsData[level mod count] for the level counter's current value.
    static void ChooseLevel(int level);
    // Reads the level and block files again (blocks and levels added since are loaded too).
    static void Reload();
    // Throws (naming the folder) when there is no level file to play.
    static void CheckFolders();

private:
    static void Load();
    static void OnPreReset();

    static inline bool initialized = false;
    static inline Generation::LevelData* currentLevelData = nullptr;
};

} // namespace Vellox::Application::Managers
