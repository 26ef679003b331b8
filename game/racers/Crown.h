#pragma once
#include "game/racers/Entity.h"

#include <glm/glm.hpp>

namespace Vellox::Application::Entities {

// The leader's crown: hidden when its racer is created, it pops up and then spins for as long
// as its racer leads.
class Crown : public Entity {
public:
    static constexpr float showTime = 0.7f;
    // Degrees turned about y per spin step, and the step's length.
    static constexpr float spinDegrees = 70.0f;
    static constexpr float spinTime = 0.6f;

    glm::vec3 defaultScale{1.0f};
    Vellox::Entities::Node* mesh = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;

    virtual void Show();
    virtual void Hide();
    bool IsShown() const;
};

} // namespace Vellox::Application::Entities
