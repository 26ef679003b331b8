#pragma once

namespace Vellox::Entities {
class Canvas;
class Camera;
} // namespace Vellox::Entities

namespace Vellox::Managers {

// Holds the interface canvas and renders it through the main camera.
class CanvasManager {
public:
    static void Initialize();

    // The canvas the scene set-up instantiated (nullptr before it did).
    static Entities::Canvas* canvas();
    static void SetCanvas(Entities::Canvas* value) { canvasEntity = value; }

    // Makes the main camera the canvas's rendering camera when both exist; false otherwise.
    static bool BindCamera();

private:
    static void OnDirectorStarted();
    static void OnApplicationLoaded();
    static Entities::Camera* MainCamera();

    static inline bool initialized = false;
    static inline Entities::Canvas* canvasEntity = nullptr;
};

} // namespace Vellox::Managers
