#include "game/generation/LevelData.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/generation/BlockData.h"

namespace Vellox::Application::Generation {

void LevelData::Fields(Engine::FieldVisitor& v)
{
    v.Field("distance", distance);
    v.Field("data", data);
}

void LevelData::SetData(std::vector<BlockData*> blocks)
{
    data = std::move(blocks);
    CalculateDistance();
}

void LevelData::CalculateDistance()
{
    distance = 0.0f;
    for (const BlockData* block : data)
        if (block) distance += block->settings.length;
}

} // namespace Vellox::Application::Generation
