/*
 * Builds the scene from prefab templates in two steps. Initialize makes the camera, the canvas,
 * the "Misc" objects and then the presentations, which need the canvas as their parent; the loaded
 * event later adds the "Auto" objects. Camera, canvas and presentations are kept in static members
 * for other code, such as SceneManager when it places the touch control.
 */
#include "game/core/ScenesManager.h"

#include "engine/resources/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/IPresentation.h"
#include "game/core/PrefabsManager.h"

#include <algorithm>
#include <stdexcept>

namespace Vellox::Managers {

namespace {

void InstantiateFolder(std::string_view folder)
{
    for (const Engine::Prefab* prefab : PrefabsManager::GetPrefabs({folder}))
        PrefabsManager::Instantiate<Pools::PoolEntity>(*prefab);
}

} // namespace

void ScenesManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::ApplicationLoaded += Event<>::Subscriber::Free(&ScenesManager::OnApplicationLoaded);

    camera = &PrefabsManager::Instantiate<Pools::PoolEntity>(cameraPath);

    const Engine::Prefab* canvasTemplate = nullptr;
    // The canvas is recognised by its component rather than by a path, so the first such template
    // in listing order is taken.
    for (const Engine::Prefab* prefab : PrefabsManager::GetPrefabs())
        if (prefab->GetComponent<Engine::Canvas>()) {
            canvasTemplate = prefab;
            break;
        }
    if (!canvasTemplate) throw KeyNotFoundError("There is no canvas template under \"Prefabs/\"");
    canvas = &PrefabsManager::Instantiate<Pools::PoolEntity>(*canvasTemplate);

    InstantiateFolder(miscFolder);

    std::vector<const Engine::Prefab*> ordered = PrefabsManager::GetPrefabs<Presentations::IPresentation>();
    // Stable, so equal orders keep their listing order: A 2, B 0, C 2 becomes B, A, C. The casts
    // cannot give null, as the call above kept just the templates whose entity passes the same
    // cast.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Engine::Prefab* a, const Engine::Prefab* b) {
        return dynamic_cast<Presentations::IPresentation*>(PrefabsManager::EntityOrNull(*a))->GetOrderInParent() <
               dynamic_cast<Presentations::IPresentation*>(PrefabsManager::EntityOrNull(*b))->GetOrderInParent();
    });
    Engine::Transform& canvasTransform = Pools::ObjectOf(*canvas).GetTransform();
    for (const Engine::Prefab* prefab : ordered) {
        Pools::PoolEntity& presentation = PrefabsManager::Instantiate<Pools::PoolEntity>(*prefab);
        Pools::ObjectOf(presentation).GetTransform().SetParent(&canvasTransform, false);
        presentations.push_back(&presentation);
    }
}

void ScenesManager::OnApplicationLoaded() { InstantiateFolder(autoFolder); }

} // namespace Vellox::Managers
