/*
 * Keeps clones of one template for reuse, with those in use packed at the front of one vector.
 * Taking an element extends that front part, cloning when no spare is left, and Activate then
 * brings it into play. Destroy swaps a returned element out of the front part. The pool index an
 * element carries must match its position, because that is how it is returned.
 */
#include "game/core/Pool.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace Vellox::Pools {

PoolEntity& Pool::EntityOf(const Engine::Prefab& prefab)
{
    auto* entity = prefab.GetComponent<PoolEntity>();
    if (!entity) throw std::invalid_argument("Template '" + prefab.Path() + "' has no scene entity on its root");
    return *entity;
}

Pool::Pool(const Engine::Prefab& reference) : reference(&reference), entityType(typeid(EntityOf(reference)))
{
    elements.reserve(static_cast<std::size_t>(EntityOf(reference).GetPoolStartElementsCount()));
    CreateStartElements();
}

void Pool::Prewarm(int total)
{
    if (total > capacity) elements.reserve(static_cast<std::size_t>(total));
    while (capacity < total) CreateElement();
}

void Pool::CreateStartElements()
{
    const int start = EntityOf(*reference).GetPoolStartElementsCount();
    for (int i = 0; i < start; ++i) CreateElement();
}

PoolEntity& Pool::CreateElement()
{
    Engine::SceneObject& clone = Engine::Instantiate(*reference);
    auto* entity = clone.GetComponent<PoolEntity>();
    if (!entity) throw std::logic_error("A clone of '" + reference->Path() + "' has no scene entity");
    // Numbered before capacity grows, so the index equals the position that push_back gives the
    // element.
    entity->SetPoolIndex(capacity);
    clone.SetHiddenInHierarchy(true);
    elements.push_back(entity);
    // Every element may be in use at once: taking one never grows the list of those in use.
    activeElements.reserve(elements.capacity());
    ++capacity;
    return *entity;
}

void Pool::Activate(PoolEntity& element)
{
    element.Create(true);
    element.SetPool(this);
    element.SetPooled(true);
    activeElements.push_back(&element);
    // Comes last, so the entity already knows its pool and counts as in use when it subscribes.
    element.Subscribe();
}

void Pool::Destroy(int i)
{
    PoolEntity& element = *elements.at(static_cast<std::size_t>(i));
    ObjectOf(element).GetTransform().SetParent(nullptr, false);
    element.Unsubscribe();
    const auto active = std::find(activeElements.begin(), activeElements.end(), &element);
    if (active != activeElements.end()) activeElements.erase(active);
    // An element that is not in use (returned twice) must not break the packing.
    if (index < 0 || i > index) return;
    // The last element in use fills the gap: with positions 0 to 4 in use, returning 1 swaps it
    // with 4, both get their new index, and position 4 is the next one taken.
    std::swap(elements[static_cast<std::size_t>(i)], elements[static_cast<std::size_t>(index)]);
    elements[static_cast<std::size_t>(i)]->SetPoolIndex(i);
    elements[static_cast<std::size_t>(index)]->SetPoolIndex(index);
    --count;
    --index;
}

void Pool::Clear()
{
    // A copy, because an element going back to the pool is erased from activeElements during the
    // loop.
    const std::vector<PoolEntity*> inUse = activeElements;
    for (PoolEntity* element : inUse) element->Destroy(true);
    activeElements.clear();
    count = 0;
}

void Pool::Pause()
{
    for (PoolEntity* element : activeElements) element->Pause();
}

void Pool::Resume()
{
    for (PoolEntity* element : activeElements) element->Resume();
}

} // namespace Vellox::Pools
