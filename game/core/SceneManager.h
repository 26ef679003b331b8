#pragma once
#include "game/core/PoolEntity.h"
#include "game/core/TypeNames.h"

#include <string>

namespace Engine {
class Prefab;
}

namespace Vellox::Application::Managers {

// Adds the touch control (under the interface canvas) and the scene light when the application
// starts. The classes of the two are named by the modules that define them.
class SceneManager {
public:
    static void Initialize();

    // The scene light entity, once the application has started.
    static Pools::PoolEntity* light() { return sceneLight; }

    template <class TouchControl> static void UseTouchControl() { findTouchControl = &FirstOf<TouchControl>; }
    template <class Light> static void UseLight() { findLight = &FirstOf<Light>; }

private:
    static void OnApplicationStarted();
    template <class T> static const Engine::Prefab* FirstOf();
    static const Engine::Prefab* First(bool (*isOfClass)(Pools::PoolEntity&), const std::string& className);

    static inline bool initialized = false;
    static inline Pools::PoolEntity* sceneLight = nullptr;
    static inline const Engine::Prefab* (*findTouchControl)() = nullptr;
    static inline const Engine::Prefab* (*findLight)() = nullptr;
};

template <class T> const Engine::Prefab* SceneManager::FirstOf()
{
    return First([](Pools::PoolEntity& entity) { return dynamic_cast<T*>(&entity) != nullptr; }, TypeNames::FullName<T>());
}

} // namespace Vellox::Application::Managers
