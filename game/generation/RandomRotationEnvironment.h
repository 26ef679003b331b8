#pragma once
#include "game/generation/GenerationElement.h"

namespace Vellox::Application::Generation {

// Roadside scenery; a template may let each laid copy face a random heading.
class RandomRotationEnvironment : public GenerationElement {
public:
    bool isRandomRotationEnabled = false;

    void Fields(Engine::FieldVisitor& v) override;
    void SetTransformInfo(const BlockData::TransformInfo& info) override;
};

} // namespace Vellox::Application::Generation
