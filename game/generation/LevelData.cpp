/*
 * Loads a level's list of blocks, checks it and derives the road's length from it. Loading and
 * SetData both end in CalculateDistance, but only loading runs the checks.
 */
#include "game/generation/LevelData.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/DataChecks.h"
#include "game/generation/BlockData.h"

#include <string>

namespace Vellox::Application::Generation {

void LevelData::Fields(Engine::FieldVisitor& v)
{
    v.Field("distance", distance);
    v.Field("data", data);
}

void LevelData::OnLoaded()
{
    DataChecks checks(*this);
    if (data.empty()) checks.Fail("data", "a level needs at least one block");
    checks.Count("data", data.size(), 1, maxBlocks);
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!data[i]) checks.Fail("data[" + std::to_string(i) + "]", "every entry must name a block");
    // Replaces the distance read from the file. The test below is written as a negation so that a
    // NaN sum fails as well.
    CalculateDistance();
    // The road is laid block by block until the finish: a level of no length never reaches one.
    if (!(distance > 0.0f)) checks.Fail("data", "the blocks of a level must add up to more than 0 in length");
}

void LevelData::SetData(std::vector<BlockData*> blocks)
{
    data = std::move(blocks);
    CalculateDistance();
}

void LevelData::CalculateDistance()
{
    // Starts from zero, so repeated calls do not add up: lengths 40 and 60 give 100 each time.
    distance = 0.0f;
    for (const BlockData* block : data)
        if (block) distance += block->settings.length;
}

} // namespace Vellox::Application::Generation
