#pragma once
#include "engine/serialize/DataAsset.h"

#include <vector>

namespace Vellox::Application::Generation {

class BlockData;

// A level: the blocks laid one after the other from the start line, and the road's total length.
class LevelData : public Engine::DataAsset {
public:
    float distance = 0.0f;
    std::vector<BlockData*> data;

    void Fields(Engine::FieldVisitor& v) override;
    static constexpr std::size_t maxBlocks = 10000;

    // Refuses a level without blocks (or with an unnamed one), then keeps `distance` the sum of the
    // blocks' lengths whatever the file says.
    void OnLoaded() override;

    float GetDistance() const { return distance; }
    const std::vector<BlockData*>& GetData() const { return data; }
    void SetData(std::vector<BlockData*> blocks);
    void CalculateDistance();
};

} // namespace Vellox::Application::Generation
