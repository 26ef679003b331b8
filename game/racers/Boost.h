#pragma once
#include "game/generation/GenerationElement.h"

#include <glm/glm.hpp>

#include <vector>

namespace Vellox::Application::Entities {

// A boost pad on the road: racers that stop on it are thrown forward; its arrows light up in turn.
class Boost : public Generation::GenerationElement {
public:
    std::vector<Entity*> arrows;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    // Stops the arrows and gives them their resting colour.
    void Reset();
    void Preload() override;
    void Animate();

    float fullAnimTime() const;
    float arrowAnimTime() const;
    glm::vec4 defaultColor() const;
    glm::vec4 activeColor() const;
};

} // namespace Vellox::Application::Entities
