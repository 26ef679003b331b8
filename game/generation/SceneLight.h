#pragma once
#include "game/presentation/Node.h"

namespace Engine {
class Light;
}

namespace Vellox::Application::Entities {

// The scene's sun; the colour schemes set its colour, intensity and shadows.
class SceneLight : public Vellox::Entities::Node {
public:
    Engine::Light* component = nullptr;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    // The light, looked up on the object when the template names none.
    Engine::Light* GetLight();
};

} // namespace Vellox::Application::Entities
