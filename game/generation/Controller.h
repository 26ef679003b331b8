#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

namespace Vellox::Application::Generation {

class BaseGenerator;
class BlockData;

// Walks the blocks of the current level and keeps where the next one starts.
class Controller {
public:
    static constexpr int maxBlocksPerCall = 100;

    // Starts with one Generator bound to this controller.
    Controller();
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    void Generate();
    const std::vector<BlockData*>& GetBlocksData() const;
    float GetGenerationDistance() const;
    float GetCleaningDistance() const;
    bool IsCanGenerate() const;
    void Reset();
    void Clear();
    BlockData& GetCurrentBlockData() const;
    glm::vec3 GetCurrentGenerationPosition() const { return currentGenerationPosition; }
    int GetCurrentBlockIndex() const { return currentBlockIndex; }

    void AddGenerator(std::unique_ptr<BaseGenerator> generator);
    // Removes and returns it (nullptr when it is not one of ours).
    std::unique_ptr<BaseGenerator> RemoveGenerator(BaseGenerator& generator);
    void AddGenerators(std::vector<std::unique_ptr<BaseGenerator>> added);
    void RemoveGenerators(std::span<BaseGenerator* const> removed);
    const std::vector<std::unique_ptr<BaseGenerator>>& GetGenerators() const { return generators; }

private:
    glm::vec3 currentGenerationPosition{0.0f};
    std::vector<std::unique_ptr<BaseGenerator>> generators;
    int currentBlockIndex = 0;
};

} // namespace Vellox::Application::Generation
