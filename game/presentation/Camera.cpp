/*
 * Looks the engine camera up on each call instead of caching it.
 */
#include "game/presentation/Camera.h"

#include "engine/render/Camera.h"

namespace Vellox::Entities {

Engine::Camera* Camera::GetCamera() { return Object().GetComponentInChildren<Engine::Camera>(); }

} // namespace Vellox::Entities
