#pragma once
#include "game/generation/GenerationElement.h"

#include <glm/glm.hpp>

#include <string_view>

namespace Engine {
class Collider;
}

namespace Vellox::Application::Generation {

// A coin on the road: spins for ever, bounces in its block's wave, and is collected by the first
// racer that touches it.
class Coin : public GenerationElement {
public:
    static constexpr std::string_view waveTweenName = "wave";
    static constexpr glm::vec4 whiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 regularColor{1.0f, 1.0f, 1.0f, 0.0f};

    // The visible child; its Final colour carries the collection flash.
    Entities::Entity* mesh = nullptr;

    void Fields(Engine::FieldVisitor& v) override;
    int GetPoolStartElementsCount() const override { return 1; }

    void Awake() override;
    void Preload() override;
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void StartRotation();
    void StartWave(float delay);
    void CollectAnimation();

    static float delayBetweenWaves();
    static float coinAnimationTime();
    static float coinJumpHeight();

    Engine::Collider* GetCollider() const { return collider; }

private:
    void StartBounce();

    Engine::Collider* collider = nullptr;
};

} // namespace Vellox::Application::Generation
