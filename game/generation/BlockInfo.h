#pragma once
#include "engine/scene/Component.h"

namespace Vellox::Application::Generation {

// On an authored block's root: the values that become the baked block's settings.
class BlockInfo : public Engine::Component {
public:
    bool calculateLengthAutomatically = false;
    float length = 0.0f;
    float height = 0.0f;

    void Fields(Engine::FieldVisitor& v) override;
};

} // namespace Vellox::Application::Generation
