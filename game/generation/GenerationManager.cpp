/*
 * Drives the road from two framework events. A reset clears the old road, grows the element pools
 * to what the level needs and lays the road anew; an update during the race lays more and then
 * removes what was passed. The controllers do the work themselves; they sit in static state that
 * Initialize fills once and GetControllers fills on demand.
 */
#include "game/generation/GenerationManager.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/StatesManager.h"
#include "game/generation/AuthoringReload.h"
#include "game/generation/Controller.h"
#include "game/generation/DataManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/ElementTypes.h"
#include "game/generation/GenerationElement.h"
#include "game/generation/LevelData.h"
#include "game/core/PoolsManager.h"

#include <algorithm>
#include <typeindex>
#include <utility>

namespace Vellox::Application::Managers {

void GenerationManager::Initialize()
{
    if (initialized) return;
    // Set before the rest, so a call to GetControllers made from inside this setup returns at once
    // and cannot subscribe the handlers twice.
    initialized = true;
    controllers.clear();
    Vellox::Events::Reset += Event<>::Subscriber::Free(&GenerationManager::OnReset);
    Vellox::Events::Update += Event<>::Subscriber::Free(&GenerationManager::OnUpdate);
    controllers.push_back(std::make_unique<Generation::Controller>());
    AuthoringReload::Initialize();
}

const std::vector<std::unique_ptr<Generation::Controller>>& GenerationManager::GetControllers()
{
    // Callers may come before Initialize has run; once it has, this costs one flag test.
    Initialize();
    return controllers;
}

void GenerationManager::Generate()
{
    for (const auto& controller : GetControllers()) controller->Generate();
}

void GenerationManager::Clear()
{
    for (const auto& controller : GetControllers()) controller->Clear();
}

void GenerationManager::Reset()
{
    for (const auto& controller : GetControllers()) controller->Reset();
}

void GenerationManager::PrewarmPools()
{
    const auto* level = DataManager::GetCurrentLevelData();
    if (!level) return;
    // Few templates per level: a short list beats a map here.
    std::vector<std::pair<std::type_index, int>> counts;
    // A repeated block counts each time: a level that lists one block twice, with three elements
    // of a type in it, needs 6 of that type.
    for (const Generation::BlockData* block : level->GetData()) {
        if (!block) continue;
        for (const auto& record : block->Elements()) {
            const std::type_index type = Generation::ElementTypes::Find(record.objectTypeString);
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
            if (found == counts.end())
                counts.emplace_back(type, 1);
            else
                ++found->second;
        }
    }
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Current();
    for (const auto& [type, count] : counts) {
        Pools::Pool& pool = Vellox::Managers::PoolsManager::GetPool(type);
        // Grown first, so the loop below also reaches the new clones. With index 4 and capacity 10
        // it visits elements 5 to 9.
        pool.Prewarm(count);
        // The elements not in use: what their first use would make mid-race (physics bodies,
        // property blocks) is made now.
        for (int i = pool.GetIndex() + 1; i < pool.GetCapacity(); ++i) {
            Pools::PoolEntity& element = pool.Element(i);
            if (physics) physics->Preload(Pools::ObjectOf(element));
            // An entity of another class gives null here and gets only the physics preload.
            if (auto* generated = dynamic_cast<Generation::GenerationElement*>(&element)) generated->Preload();
        }
    }
}

void GenerationManager::OnReset()
{
    // The order matters: the old road goes first, the pools are filled next, and only then does
    // Generate draw on them. The log comes last so that it reports the finished road.
    Reset();
    PrewarmPools();
    Generate();
    const auto* level = DataManager::GetCurrentLevelData();
    for (const auto& controller : controllers)
        Engine::Log::Info("Road of {} laid on reset: {} of {} blocks, up to z = {}", level ? level->Name() : "no level",
                          controller->GetCurrentBlockIndex(), controller->GetBlocksData().size(),
                          controller->GetCurrentGenerationPosition().z);
}

void GenerationManager::OnUpdate()
{
    // Outside the Game state this handler neither lays nor removes road.
    if (!StatesManager::globalStateMachine().IsState<Controllers::GameStateMachine::Game>()) return;
    Generate();
    Clear();
}

} // namespace Vellox::Application::Managers
