#pragma once
#include "game/generation/GenerationElement.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Vellox::Application::Entities {
class Character;
}

namespace Vellox::Application::Generation {

// A thing on the road that sends a stretching racer back: it flashes white and throws a dust burst.
class Obstacle : public GenerationElement {
public:
    static constexpr int flashAlpha = 150;
    static constexpr float flashTime = 0.25f;
    static constexpr float particleOffsetZ = 0.8f;

    void OnBecameActive() override;
    void Preload() override;

    virtual void OnInteractWithCharacter(Entities::Character& character);
    virtual void SpawnCollisionParticle(Entities::Character& character);
    void PlayBlinkAnimation();

    const std::vector<Engine::MeshRenderer*>& GetMeshRenderers() const { return meshRenderers; }

private:
    std::vector<Engine::MeshRenderer*> meshRenderers;
};

} // namespace Vellox::Application::Generation
