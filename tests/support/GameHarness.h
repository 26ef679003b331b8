#pragma once
// The whole game booted headless in this process: a fresh save folder, the engine systems, the
// framework and the game, stepped with a fixed 1/60 s. One harness per process (static managers).
#include "engine/runtime/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace TestSupport {

struct GameHarnessOptions {
    // Every member has a default, so designated initialisers may name only the ones they set.
    std::filesystem::path assets{};      // empty: $ES_ASSET_DIR
    std::filesystem::path saves{};       // empty: a fresh temporary folder, removed afterwards
    std::optional<std::uint64_t> seed{}; // the shared random generator's seed
    bool installGame = true;             // false: engine only, call InstallGame() yourself
    bool graphics = false;               // draw every frame into an offscreen GL surface
    int width = 540, height = 960;       // its size in pixels
};

class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void InstallGame();
    // Steps n frames of 1/60 s.
    void Frames(int n);
    // Steps until done() holds or maxFrames have run; true when done() held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Steps until the application has started (bootstrap finished and the first reset ran).
    bool Boot(int maxFrames = 600);
    // Closes and reopens the preferences store from disk, as a restart of the game would.
    void ReopenSaves();

    Engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& saves() const { return saves_; }
    const std::filesystem::path& assets() const { return assets_; }

private:
    std::filesystem::path assets_;
    std::filesystem::path saves_;
    bool ownSaves_ = false;
    Engine::Runtime runtime_;
};

} // namespace TestSupport
