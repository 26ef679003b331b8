/*
 * Ties each of the three core settings classes to a dotted name in the given registry. The names
 * are literal strings, so renaming a class or namespace leaves them unchanged.
 */
#include "game/core/CoreRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/core/settings/ApplicationSettings.h"
#include "game/core/settings/MusicSettings.h"
#include "game/core/settings/SoundSettings.h"

namespace Vellox {

void RegisterCoreTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Application::Settings::Application>("Vellox.Application.Settings.Application");
    registry.Register<Application::Settings::Music>("Vellox.Application.Settings.Music");
    registry.Register<Application::Settings::Sound>("Vellox.Application.Settings.Sound");
}

} // namespace Vellox
