#pragma once
#include "game/generation/Controller.h"

#include <memory>
#include <vector>

namespace Vellox::Application::Managers {

// Lays the current level's road on every reset and, during the race, block by block ahead of the camera.
class GenerationManager {
public:
    static void Initialize();

    static void Generate();
    static void Clear();
    static void Reset();
    // Grows each element pool to the number of its elements in the current level's blocks, so
    // laying the road mid-race takes clones made at level start and never instantiates.
    static void PrewarmPools();

    static const std::vector<std::unique_ptr<Generation::Controller>>& GetControllers();

private:
    static void OnReset();
    static void OnUpdate();

    static inline bool initialized = false;
    static inline std::vector<std::unique_ptr<Generation::Controller>> controllers;
};

} // namespace Vellox::Application::Managers
