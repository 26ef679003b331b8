#pragma once

namespace Vellox::Entities {
class Camera;
}

namespace Vellox::Managers {

// The main camera entity that the scene set-up instantiated from "Cameras/camera.main".
class CameraManager {
public:
    static void Initialize();
    // nullptr before the scene set-up.
    static Entities::Camera* camera();

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Managers
