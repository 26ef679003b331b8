/*
 * Stands in for a pooled game object and records what is done to it. Create and Destroy keep the
 * created flag and the object's active state in step, and Destroy then hands the entity's index to
 * its pool if one is set and the entity is marked as pooled. The pool fields hold whatever the
 * setters last received. The empty subclasses share all of this and differ only in type, with
 * IPoolable added from Element down.
 */
#pragma once
// Test helper: a minimal scene entity with the life cycle pools expect of the framework's Node.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/core/Pool.h"
#include "game/core/PoolEntity.h"

#include <string>

namespace Vellox::Application::Generation {

class TestEntity : public Engine::Component, public Vellox::Pools::PoolEntity {
public:
    int startCount = 0;
    bool created = false;
    int subscribed = 0;
    int creations = 0;
    bool createdWhenPrepared = false;
    Vellox::Pools::Pool* pool = nullptr;
    int poolIndex = -1;
    bool pooled = false;

    // The start count is the one value visited here; the counters and pool fields stay out of
    // serialised data.
    void Fields(Engine::FieldVisitor& v) override { v.Field("startCount", startCount); }

    void Subscribe() override { ++subscribed; }
    void Unsubscribe() override { --subscribed; }
    // A second call changes nothing, and a quiet one (action false) activates the object without
    // counting a creation.
    PoolEntity& Create(bool action = true) override
    {
        if (created) return *this;
        created = true;
        Object().SetActive(true);
        if (action) ++creations;
        return *this;
    }
    void Destroy(bool action = true) override
    {
        // Only a normal Destroy stops here on an entity that was not created. A quiet one goes on,
        // so it can deactivate a fresh entity and hand it to its pool.
        if (!created && action) return;
        created = false;
        Object().SetActive(false);
        if (pooled && pool) pool->Destroy(poolIndex);
    }
    void Pause() override {}
    void Resume() override {}
    void SetPool(Vellox::Pools::Pool* p) override { pool = p; }
    Vellox::Pools::Pool* GetPool() const override { return pool; }
    void SetPoolIndex(int i) override { poolIndex = i; }
    int GetPoolIndex() const override { return poolIndex; }
    void SetPooled(bool p) override { pooled = p; }
    int GetPoolStartElementsCount() const override { return startCount; }
};

// Poolable entity classes: a base and two subclasses, and one that is not poolable.
class Element : public TestEntity, public Vellox::Pools::IPoolable {};
class Obstacle : public Element {};
class Coin : public Element {};
class Unpooled : public TestEntity {};

} // namespace Vellox::Application::Generation
