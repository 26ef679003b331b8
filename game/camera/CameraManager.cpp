/*
 * Fetches the scene's camera as the game's camera entity; one of another class comes back as
 * nullptr.
 */
#include "game/camera/CameraManager.h"

#include "game/core/ScenesManager.h"
#include "game/presentation/Camera.h"

namespace Vellox::Managers {

void CameraManager::Initialize() { initialized = true; }

Entities::Camera* CameraManager::camera() { return dynamic_cast<Entities::Camera*>(ScenesManager::GetCamera()); }

} // namespace Vellox::Managers
