/*
 * Declares the generator that works on whichever block its controller has current. It keeps plain
 * pointers to entities that the pools created, and gives them up through Destroy rather than
 * delete.
 */
#pragma once
#include "game/generation/BaseGenerator.h"

#include <vector>

namespace Vellox::Application::Generation {

class GenerationElement;

// Takes the elements of the controller's current block from their pools and places them.
class Generator : public BaseGenerator {
public:
    explicit Generator(Controller& owner);

    void Generate() override;
    void ClearPassedElements() override;
    void Reset() override;
    int GetBlockIterationsCount() override;
    std::type_index GetInterationElementType(int index) override;
    virtual void GenerateCurrentElement(int index);

    GenerationElement* GetCurrentElement() const { return currentElement; }
    const std::vector<GenerationElement*>& GetElements() const { return elements; }
    const std::vector<GenerationElement*>& GetCurrentBlockElements() const { return currentBlockElements; }

private:
    // Set before SetBlockInfo runs, so it already names the element being dressed.
    GenerationElement* currentElement = nullptr;
    // Laid elements from all blocks, until passed or reset.
    std::vector<GenerationElement*> elements;
    std::vector<GenerationElement*> currentBlockElements;
};

} // namespace Vellox::Application::Generation
