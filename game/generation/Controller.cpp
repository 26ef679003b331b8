/*
 * Lays the current level's blocks ahead of the camera. Generate is the driver: as long as the next
 * block start is within generation distance and blocks remain, every generator runs for the
 * current block, then the start position and the block index move on together. That pair is the
 * controller's only progress state, and Reset puts it back to the origin. The block list is read
 * from DataManager, so nothing is laid until a level has been chosen.
 */
#include "game/generation/Controller.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraManager.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/Exceptions.h"
#include "game/generation/BaseGenerator.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/Generator.h"
#include "game/generation/LevelData.h"
#include "game/presentation/Camera.h"

#include <algorithm>
#include <stdexcept>

namespace Vellox::Application::Generation {

namespace {

// GetBlocksData returns a reference, so the empty result needs an object that outlives the call.
const std::vector<BlockData*> noBlocks;

// The main camera entity is the rig's root: the view offset of its engine camera changes per phase.
float CameraZ()
{
    Vellox::Entities::Camera* rig = Vellox::Managers::CameraManager::camera();
    // Without a camera the distance is measured from z = 0.
    return rig ? rig->GetTransform().Position().z : 0.0f;
}

} // namespace

Controller::Controller() { generators.push_back(std::make_unique<Generator>(*this)); }
// Defined here because the header only forward-declares BaseGenerator, and destroying the
// unique_ptr elements needs the complete type.
Controller::~Controller() = default;

void Controller::Generate()
{
    int counter = 0;
    while (IsCanGenerate()) {
        // The position and index must still describe this block while the generators run; they
        // advance only afterwards.
        for (const auto& generator : generators) generator->Generate();
        const BlockData& laid = GetCurrentBlockData();
        Engine::Log::Debug("Block {} laid at z = {} ({})", currentBlockIndex, currentGenerationPosition.z, laid.Name());
        // Blocks are laid end to end: lengths of 20 and 30 give starts at z = 0, 20 and 50.
        currentGenerationPosition.z += laid.settings.length;
        ++currentBlockIndex;
        // The counter is compared before it is raised, so it reads 0 for the first block and 100
        // for the 101st, which throws.
        if (counter >= maxBlocksPerCall) throw Exceptions::Exception("Generation error.");
        ++counter;
    }
}

const std::vector<BlockData*>& Controller::GetBlocksData() const
{
    const LevelData* level = Managers::DataManager::GetCurrentLevelData();
    return level ? level->GetData() : noBlocks;
}

float Controller::GetGenerationDistance() const { return Managers::SettingsManager::application().generationDistance; }
float Controller::GetCleaningDistance() const { return Managers::SettingsManager::application().cleaningDistance; }

bool Controller::IsCanGenerate() const
{
    // The comparison is strict: with the camera at z = 10 and a distance of 50, a block starting
    // at 59 is laid and one at 60 waits.
    return currentGenerationPosition.z < CameraZ() + GetGenerationDistance() &&
           currentBlockIndex < static_cast<int>(GetBlocksData().size());
}

void Controller::Reset()
{
    currentGenerationPosition = glm::vec3(0.0f);
    currentBlockIndex = 0;
    for (const auto& generator : generators) generator->Reset();
}

void Controller::Clear()
{
    for (const auto& generator : generators) generator->ClearPassedElements();
}

BlockData& Controller::GetCurrentBlockData() const
{
    const auto& blocks = GetBlocksData();
    // A null entry in the level's list is refused like an index out of range, so the returned
    // reference is valid.
    if (currentBlockIndex < 0 || currentBlockIndex >= static_cast<int>(blocks.size()) || !blocks[currentBlockIndex])
        throw std::out_of_range("There is no block " + std::to_string(currentBlockIndex) + " in the current level");
    return *blocks[static_cast<std::size_t>(currentBlockIndex)];
}

void Controller::AddGenerator(std::unique_ptr<BaseGenerator> generator)
{
    if (generator) generators.push_back(std::move(generator));
}

std::unique_ptr<BaseGenerator> Controller::RemoveGenerator(BaseGenerator& generator)
{
    const auto found =
        std::find_if(generators.begin(), generators.end(), [&](const auto& g) { return g.get() == &generator; });
    if (found == generators.end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the generator.
    std::unique_ptr<BaseGenerator> removed = std::move(*found);
    generators.erase(found);
    return removed;
}

void Controller::AddGenerators(std::vector<std::unique_ptr<BaseGenerator>> added)
{
    for (auto& generator : added) AddGenerator(std::move(generator));
}

void Controller::RemoveGenerators(std::span<BaseGenerator* const> removed)
{
    // The returned owner is dropped at once, so generators removed this way are destroyed, while
    // unknown ones are ignored.
    for (BaseGenerator* generator : removed)
        if (generator) RemoveGenerator(*generator);
}

} // namespace Vellox::Application::Generation
