/*
 * Adds the camera rig and the floating player badge to the type registry, each under its full
 * class name.
 */
#include "game/camera/CameraRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/camera/CameraMain.h"
#include "game/camera/YouMarker.h"

namespace Vellox::Application {

void RegisterCameraTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Entities::CameraMain>("Vellox.Application.Entities.CameraMain");
    registry.Register<Entities::YouMarker>("Vellox.Application.Entities.YouMarker");
}

} // namespace Vellox::Application
