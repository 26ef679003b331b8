/*
 * Fills a type registry with the racer classes under fixed text names, then prepares two engine
 * parts they rely on: the animator type and a loader for animation controller files. The touch
 * control is also handed to the scene manager as a class, so that step needs no name. The animator
 * is added only where the registry lacks it, and the loader only while the resource store is open,
 * so a caller that wants controllers to load must open the store before calling this.
 */
#include "game/racers/RacerRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/racers/Boot.h"
#include "game/core/SceneManager.h"
#include "game/racers/Boost.h"
#include "game/racers/BoostParticle.h"
#include "game/racers/Bot.h"
#include "game/racers/Character.h"
#include "game/racers/CollisionParticle.h"
#include "game/racers/Control.h"
#include "game/racers/Crown.h"
#include "game/racers/Element.h"
#include "game/racers/Entity.h"
#include "game/racers/Particle.h"
#include "game/racers/Player.h"
#include "game/racers/Podium.h"
#include "game/racers/PreviewCharacter.h"
#include "game/racers/RunParticle.h"
#include "game/racers/SkinMeshChanger.h"

namespace Vellox::Application {

void RegisterRacerTypes(Engine::TypeRegistry& registry)
{
    // The names are literals, not derived from the C++ types: renaming or moving a class leaves
    // its registered name as it was, and changing a literal changes what a lookup by name has to
    // ask for.
    registry.Register<Entities::Entity>("Vellox.Application.Entities.Entity");
    registry.Register<Entities::Element>("Vellox.Application.Entities.Element");
    registry.Register<Entities::Particle>("Vellox.Application.Entities.Particle");
    registry.Register<Entities::RunParticle>("Vellox.Application.Entities.RunParticle");
    registry.Register<Entities::BoostParticle>("Vellox.Application.Entities.BoostParticle");
    registry.Register<Entities::CollisionParticle>("Vellox.Application.Entities.CollisionParticle");
    registry.Register<Entities::Character>("Vellox.Application.Entities.Character");
    registry.Register<Entities::Player>("Vellox.Application.Entities.Player");
    registry.Register<Entities::Bot>("Vellox.Application.Entities.Bot");
    // This class is named again in the UseTouchControl call below, so swapping the control for
    // another class means changing both places.
    registry.Register<Entities::Control>("Vellox.Application.Entities.Control");
    registry.Register<Entities::Boost>("Vellox.Application.Entities.Boost");
    // The scene set-up puts this control under the canvas when the application starts.
    Managers::SceneManager::UseTouchControl<Entities::Control>();
    registry.Register<Entities::Crown>("Vellox.Application.Entities.Crown");
    registry.Register<Entities::Boot>("Vellox.Application.Entities.Boot");
    registry.Register<Entities::SkinMeshChanger>("Vellox.Application.Entities.SkinMeshChanger");
    registry.Register<Entities::PreviewCharacter>("Vellox.Application.Entities.PreviewCharacter");
    registry.Register<Entities::Podium>("Vellox.Application.Entities.Podium");
    // The engine has no template name for its animator yet; racers need one.
    if (!registry.Find<Engine::Animator>()) registry.Register<Engine::Animator>("Animator");
    // Racer templates name their animation controller (".controller" files) by path.
    if (Engine::Resources::IsOpen())
        Engine::Resources::Instance().RegisterLoader<Engine::AnimatorController>(
            ".controller", [](Engine::Resources& store, const std::string& path, const std::string& extension) {
                // The path arrives without its extension. For "racers/run" and ".controller" the
                // text is read from those two parts, and Parse also receives the joined
                // "racers/run.controller".
                return std::make_unique<Engine::AnimatorController>(
                    Engine::AnimatorController::Parse(store.ReadText(path, extension), path + extension));
            });
}

} // namespace Vellox::Application
