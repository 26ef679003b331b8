/*
 * Turns the element records of the controller's current block into pooled entities standing on the
 * road. Generate lays one entity per record and then announces the whole block through
 * BlockGenerated. What it lays also joins a longer list that spans blocks, from which
 * ClearPassedElements later drops what the player has left behind and which Reset empties.
 */
#include "game/generation/Generator.h"

#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/PoolsManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/Controller.h"
#include "game/generation/ElementTypes.h"
#include "game/generation/GenerationElement.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

namespace Vellox::Application::Generation {

Generator::Generator(Controller& owner) : BaseGenerator(owner)
{
    // Starting capacities, not limits; they spare the vectors early regrowth.
    elements.reserve(256);
    currentBlockElements.reserve(64);
}

void Generator::Generate()
{
    // This list covers one block only, so it is emptied before the next one is laid.
    currentBlockElements.clear();
    const int count = GetBlockIterationsCount();
    for (int index = 0; index < count; ++index) GenerateCurrentElement(index);
    Events::BlockGenerated.Call(currentBlockElements);
}

int Generator::GetBlockIterationsCount() { return static_cast<int>(controller->GetCurrentBlockData().Elements().size()); }

std::type_index Generator::GetInterationElementType(int index)
{
    const BlockData& block = controller->GetCurrentBlockData();
    // at() throws for an index outside the block; a negative one turns into a huge size_t and
    // throws too.
    return ElementTypes::Find(block.Elements().at(static_cast<std::size_t>(index)).objectTypeString);
}

void Generator::GenerateCurrentElement(int index)
{
    const std::type_index type = GetInterationElementType(index);
    Pools::PoolEntity& entity = Vellox::Managers::PoolsManager::CreateElement(type);
    auto* element = dynamic_cast<GenerationElement*>(&entity);
    if (!element) {
        // The entity is given up before the throw, so it does not stay in use with no list holding
        // it.
        entity.Destroy(true);
        throw std::logic_error("The pool of " + ElementTypes::NameOf(type) + " does not hold generation elements");
    }
    currentElement = element;
    element->SetBlockInfo(controller->GetCurrentBlockData(), index);
    Engine::Transform& transform = element->GetTransform();
    // The position SetBlockInfo leaves counts as an offset within the block, so this must follow
    // it: local z 15 in a block starting at z 120 ends at 135.
    transform.SetLocalPosition(controller->GetCurrentGenerationPosition() + transform.LocalPosition());
    elements.push_back(element);
    currentBlockElements.push_back(element);
}

void Generator::ClearPassedElements()
{
    const Entities::Player* player = Managers::PlayerManager::GetPlayer();
    if (!player) return;
    // With the player at z 100 and a cleaning distance of 20 the line is 80: an element at 79.9
    // goes, one at exactly 80 stays.
    const float line = player->GetTransform().Position().z - controller->GetCleaningDistance();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        GenerationElement* element = elements[i];
        if (element->GetTransform().Position().z < line) {
            element->Destroy();
            continue;
        }
        // Closes the gaps in place and keeps the order: if b of a, b, c has passed, c moves to
        // slot 1 and the size becomes 2.
        elements[kept++] = element;
    }
    elements.resize(kept);
}

void Generator::Reset()
{
    for (GenerationElement* element : elements) element->Destroy();
    elements.clear();
}

} // namespace Vellox::Application::Generation
