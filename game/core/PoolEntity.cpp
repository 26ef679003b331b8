/*
 * Reaches an entity's component and scene object by a cross-cast, since PoolEntity itself does not
 * derive from Component.
 */
#include "game/core/PoolEntity.h"

#include "engine/scene/Component.h"

#include <stdexcept>

namespace Vellox::Pools {

Engine::Component& ComponentOf(PoolEntity& entity)
{
    auto* component = dynamic_cast<Engine::Component*>(&entity);
    if (!component) throw std::logic_error("A scene entity must be a component");
    return *component;
}

Engine::SceneObject& ObjectOf(PoolEntity& entity) { return ComponentOf(entity).Object(); }

} // namespace Vellox::Pools
