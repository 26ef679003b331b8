/*
 * Adds the main camera rig to the type registry under its full class name.
 */
#include "game/camera/CameraTypes.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/camera/CameraMain.h"

namespace Vellox::Application {

void RegisterCameraTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Entities::CameraMain>("Vellox.Application.Entities.CameraMain");
}

} // namespace Vellox::Application
