/*
 * Puts two optional objects into the scene at application start: a touch control and a light.
 * Modules name the classes through UseTouchControl and UseLight, which store finder functions.
 * They must do so before the start event, as its handler reads the finders and instantiates the
 * templates they return.
 */
#include "game/core/SceneManager.h"

#include "engine/resources/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PrefabsManager.h"
#include "game/core/ScenesManager.h"

namespace Vellox::Application::Managers {

void SceneManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::ApplicationStarted += Event<>::Subscriber::Free(&SceneManager::OnApplicationStarted);
}

const Engine::Prefab* SceneManager::First(bool (*isOfClass)(Pools::PoolEntity&), const std::string& className)
{
    // Listing order decides when several templates match; GetPrefabs() already leaves out those
    // without an entity.
    for (const Engine::Prefab* prefab : Vellox::Managers::PrefabsManager::GetPrefabs())
        if (Pools::PoolEntity* entity = Vellox::Managers::PrefabsManager::EntityOrNull(*prefab);
            entity && isOfClass(*entity))
            return prefab;
    throw KeyNotFoundError("There is no template of class " + className + " under \"Prefabs/\"");
}

void SceneManager::OnApplicationStarted()
{
    using Vellox::Managers::PrefabsManager;
    if (findTouchControl) {
        Pools::PoolEntity& control = PrefabsManager::Instantiate<Pools::PoolEntity>(*findTouchControl());
        // Null until ScenesManager::Initialize has made the canvas; the control is then left where
        // it was instantiated.
        if (Pools::PoolEntity* canvas = Vellox::Managers::ScenesManager::GetCanvas()) {
            // Behind every page from its first frame: a click made while loading must not start the race.
            Engine::Transform& transform = Pools::ObjectOf(control).GetTransform();
            transform.SetParent(&Pools::ObjectOf(*canvas).GetTransform(), false);
            // Follows SetParent, because the place is counted among the canvas's children.
            transform.SetAsFirstSibling();
        }
    }
    if (findLight) sceneLight = &PrefabsManager::Instantiate<Pools::PoolEntity>(*findLight());
}

} // namespace Vellox::Application::Managers
