#pragma once
#include "game/core/PoolEntity.h"

#include <cstdint>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {
class Prefab;
class Transform;
} // namespace Engine

namespace Vellox::Pools {

// Clones of one template, reused instead of created and destroyed. The elements in use are packed
// at the front of `elements` (positions 0 … index); the next Create reuses the one returned last.
// Elements live in the scene for the whole run; the pool never frees them.
class Pool {
public:
    explicit Pool(const Engine::Prefab& reference);
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    Engine::Transform* parent = nullptr;

    PoolEntity& Create()
    {
        return Take([](PoolEntity&) {});
    }
    // `preCreate` receives the element, typed as T, before it is created.
    template <class T, class PreCreate> T& Create(PreCreate&& preCreate)
    {
        return *Typed<T>(&Take([&](PoolEntity& e) { preCreate(*Typed<T>(&e)); }));
    }
    template <class T> T& Create() { return *Typed<T>(&Create()); }

    // Returns the element at position `index` (called by the entity's own destruction).
    void Destroy(int index);

    PoolEntity& Element() { return *elements.at(static_cast<std::size_t>(index)); }
    PoolEntity& Element(int i) { return *elements.at(static_cast<std::size_t>(i)); }
    const std::vector<PoolEntity*>& GetElements() const { return elements; }
    const std::vector<PoolEntity*>& GetActiveElements() const { return activeElements; }
    const Engine::Prefab& GetReference() const { return *reference; }
    // The exact class of the template's entity.
    std::type_index GetEntityType() const { return entityType; }

    // Destroys every element in use.
    void Clear();
    virtual void CreateStartElements();
    // Makes clones until the pool holds `total` elements, so taking that many never instantiates.
    void Prewarm(int total);
    virtual void Pause();
    virtual void Resume();
    void DestroyElement() {}

    std::int32_t GetCount() const { return count; }
    std::int32_t GetIndex() const { return index; }
    std::int32_t GetCapacity() const { return capacity; }

    // The entity of the template's prototype; std::invalid_argument when the root has none.
    static PoolEntity& EntityOf(const Engine::Prefab& prefab);

protected:
    // The element as a T; std::logic_error when it is of another class.
    template <class T> static T* Typed(PoolEntity* entity)
    {
        if (T* typed = dynamic_cast<T*>(entity)) return typed;
        throw std::logic_error("A pool element is not of the requested class");
    }
    template <class F> PoolEntity& Take(F&& preCreate)
    {
        ++count;
        ++index;
        if (index >= capacity) CreateElement();
        PoolEntity& element = *elements[static_cast<std::size_t>(index)];
        preCreate(element);
        Activate(element);
        return element;
    }
    void Activate(PoolEntity& element);
    PoolEntity& CreateElement();

    const Engine::Prefab* reference;
    std::int32_t count = 0;
    std::int32_t index = -1;
    std::int32_t capacity = 0;
    std::vector<PoolEntity*> elements;
    std::vector<PoolEntity*> activeElements;
    std::type_index entityType;
};

} // namespace Vellox::Pools
