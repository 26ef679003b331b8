#pragma once

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Vellox::Pools {

class Pool;

// Marks an entity class whose templates get a pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;
};

// What templates and pools need from a scene entity. The framework's Node (a component) implements
// it; pools and the template manager reach the entity's object through the component.
class PoolEntity {
public:
    virtual ~PoolEntity() = default;

    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // Brings the entity to its created (live) state; nothing when it is created already.
    virtual PoolEntity& Create(bool action = true) = 0;
    // Takes it out of play; a pooled entity goes back to its pool by its pool index.
    virtual void Destroy(bool action = true) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    virtual void SetPool(Pool* pool) = 0;
    virtual Pool* GetPool() const = 0;
    virtual void SetPoolIndex(int index) = 0;
    virtual int GetPoolIndex() const = 0;
    virtual void SetPooled(bool pooled) = 0;
    // Clones a pool makes of the entity's template up front.
    virtual int GetPoolStartElementsCount() const { return 0; }
};

// The component an entity is (std::logic_error for an entity that is no component).
Engine::Component& ComponentOf(PoolEntity& entity);
Engine::SceneObject& ObjectOf(PoolEntity& entity);

} // namespace Vellox::Pools
