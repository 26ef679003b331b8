#pragma once
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Engine

namespace Vellox::Application::Items {
class CharacterSkin;
}

namespace Vellox::Application::Entities {

// Puts a skin on a racer (body meshes, body material, eyes) and moves the racer's materials
// between normal drawing and a place above the interface.
class SkinMeshChanger : public Engine::Component {
public:
    static constexpr std::int32_t defaultRenderQueue = 2000;
    // After the interface, so the racer is drawn over it.
    static constexpr std::int32_t aboveUiRenderQueue = 4101;

    Engine::SkinnedMeshRenderer* backRenderer = nullptr;
    Engine::SkinnedMeshRenderer* middleRenderer = nullptr;
    Engine::SkinnedMeshRenderer* forwardRenderer = nullptr;
    Engine::MeshRenderer* leftEye = nullptr;
    Engine::MeshRenderer* rightEye = nullptr;
    std::string materialPostfix;
    const Items::CharacterSkin* currentSkin = nullptr;
    std::string lookupName; // where the names of a skin's meshes and material are composed
    std::int32_t currentRenderQueue = defaultRenderQueue;

    void Fields(Engine::FieldVisitor& visitor) override;

    // The character skins group's current item.
    virtual void SetCurrentSkin();
    // nullptr changes nothing.
    virtual void SetSkin(const Items::CharacterSkin* characterSkin);

    void SetRenderQueue(std::int32_t queue);
    void SetAboveUiRendering() { SetRenderQueue(aboveUiRenderQueue); }
    void SetUnderUiRendering() { SetRenderQueue(defaultRenderQueue); }

private:
    static void ApplyQueue(Engine::Renderer* renderer, std::int32_t queue);
};

} // namespace Vellox::Application::Entities
