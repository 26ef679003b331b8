#pragma once
#include "game/core/PoolEntity.h"

#include <string_view>
#include <vector>

namespace Vellox::Managers {

// Builds the single scene from templates: the main camera, the interface canvas, the "Misc"
// objects and every presentation at start-up, the "Auto" objects once the application has loaded.
class ScenesManager {
public:
    static constexpr std::string_view cameraPath = "Cameras/camera.main";
    static constexpr std::string_view miscFolder = "Misc";
    static constexpr std::string_view autoFolder = "Auto";

    static void Initialize();

    // The main camera entity and the interface canvas entity (null before start-up).
    static Pools::PoolEntity* GetCamera() { return camera; }
    static Pools::PoolEntity* GetCanvas() { return canvas; }
    // Presentations in creation (drawing) order.
    static const std::vector<Pools::PoolEntity*>& GetPresentations() { return presentations; }

private:
    static void OnApplicationLoaded();

    static inline bool initialized = false;
    static inline Pools::PoolEntity* camera = nullptr;
    static inline Pools::PoolEntity* canvas = nullptr;
    static inline std::vector<Pools::PoolEntity*> presentations;
};

} // namespace Vellox::Managers
