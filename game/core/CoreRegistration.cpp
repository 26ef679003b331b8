#include "game/core/CoreRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/core/ApplicationSettings.h"
#include "game/core/MusicSettings.h"
#include "game/core/SoundSettings.h"

namespace Vellox {

void RegisterCoreTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Application::Settings::Application>("Vellox.Application.Settings.Application");
    registry.Register<Application::Settings::Music>("Vellox.Application.Settings.Music");
    registry.Register<Application::Settings::Sound>("Vellox.Application.Settings.Sound");
}

} // namespace Vellox
