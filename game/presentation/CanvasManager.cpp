/*
 * Keeps the interface canvas rendering through the main camera, binding the two when the director
 * starts and again once the application has loaded. A binding finds both entities through
 * ScenesManager, reaches their engine components and hands the view to the canvas. The canvas
 * entity is cached in static state, while the camera is looked up afresh each time.
 */
#include "game/presentation/CanvasManager.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/ScenesManager.h"
#include "game/presentation/Camera.h"
#include "game/presentation/Canvas.h"

namespace Vellox::Managers {

void CanvasManager::Initialize()
{
    // A second call would otherwise subscribe both handlers twice.
    if (initialized) return;
    initialized = true;
    Events::DirectorStarted += Event<>::Subscriber::Free(&CanvasManager::OnDirectorStarted);
    // The director starts before the scene set-up has made the canvas and the camera: bind again
    // once everything is loaded.
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&CanvasManager::OnApplicationLoaded);
}

Entities::Canvas* CanvasManager::canvas()
{
    // A failed lookup leaves the cache null, so the next call tries again.
    if (!canvasEntity) canvasEntity = dynamic_cast<Entities::Canvas*>(ScenesManager::GetCanvas());
    return canvasEntity;
}

Entities::Camera* CanvasManager::MainCamera() { return dynamic_cast<Entities::Camera*>(ScenesManager::GetCamera()); }

bool CanvasManager::BindCamera()
{
    Entities::Canvas* entity = canvas();
    Entities::Camera* camera = MainCamera();
    if (!entity || !camera) return false;
    auto* uiCanvas = entity->Object().GetComponent<Engine::Canvas>();
    Engine::Camera* view = camera->GetCamera();
    if (!uiCanvas || !view) return false;
    uiCanvas->SetRenderCamera(view);
    return true;
}

// Failure is expected this early, so the result is dropped; only the later attempt warns.
void CanvasManager::OnDirectorStarted() { BindCamera(); }
void CanvasManager::OnApplicationLoaded()
{
    if (!BindCamera())
        Engine::Log::Warn("The interface canvas has no main camera to render through (canvas or camera entity missing)");
}

} // namespace Vellox::Managers
