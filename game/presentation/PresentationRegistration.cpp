/*
 * Ties each framework class to the text name it is registered under. The names are plain literals,
 * so renaming or moving a class does not change them; both sides have to be edited together.
 */
#include "game/presentation/PresentationRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/presentation/ApplicationPanel.h"
#include "game/presentation/ApplicationPopup.h"
#include "game/presentation/ApplicationScreen.h"
#include "game/presentation/Button.h"
#include "game/presentation/Camera.h"
#include "game/presentation/Canvas.h"
#include "game/presentation/ParticlesButton.h"
#include "game/presentation/Preloader.h"
#include "game/presentation/Text.h"

namespace Vellox {

void RegisterPresentationTypes(Engine::TypeRegistry& registry)
{
    registry.Register<Entities::Base>("Vellox.Entities.Base");
    registry.Register<Entities::Tweener>("Vellox.Entities.Tweener");
    registry.Register<Entities::Node>("Vellox.Entities.Node");
    registry.Register<Entities::Button>("Vellox.Entities.Button");
    registry.Register<Entities::ParticlesButton>("Vellox.Entities.ParticlesButton");
    registry.Register<Entities::Text>("Vellox.Entities.Text");
    registry.Register<Entities::Camera>("Vellox.Entities.Camera");
    registry.Register<Entities::Canvas>("Vellox.Entities.Canvas");
    registry.Register<Presentations::Presentation>("Vellox.Presentations.Presentation");
    // Screen, Popup and Panel each exist twice, here in the general namespaces and further down
    // under Application. They are separate types, and the full name with its namespaces is what
    // keeps their entries apart.
    registry.Register<Screens::Screen>("Vellox.Screens.Screen");
    registry.Register<Popups::Popup>("Vellox.Popups.Popup");
    registry.Register<Panels::Panel>("Vellox.Panels.Panel");
    registry.Register<Application::Screens::Screen>("Vellox.Application.Screens.Screen");
    registry.Register<Application::Popups::Popup>("Vellox.Application.Popups.Popup");
    registry.Register<Application::Panels::Panel>("Vellox.Application.Panels.Panel");
    // Registered although it belongs to the first scene's content, since its template field is
    // filled through Fields like that of the others.
    registry.Register<Application::Screens::Preloader>("Vellox.Application.Screens.Preloader");
}

} // namespace Vellox
