#pragma once
#include "engine/render/MaterialPropertyBlock.h"
#include "game/presentation/Node.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class MeshRenderer;
class Renderer;
} // namespace Engine

namespace Vellox::Application::Entities {

// A 32-bit colour, 8 bits per channel.
using Color32 = glm::u8vec4;

// The base of every game entity tinted through a property block, so one material serves many.
class Entity : public Vellox::Entities::Node {
public:
    static constexpr std::string_view materialFinalColorName = "_FinalColor";
    static constexpr std::string_view materialBaseColorName = "_BaseColor";

    enum class ColorTypes { Final = 0, Base = 1 };

    void Awake() override;

    void SetMpBlockColor(Color32 color, ColorTypes colorType);
    void SetMpBlockColor(const glm::vec4& color, ColorTypes colorType);
    void SetMpBlockColor(Engine::Renderer* renderer, Color32 color, ColorTypes colorType);
    void SetMpBlockColor(Engine::Renderer* renderer, const glm::vec4& color, ColorTypes colorType);

    Engine::MeshRenderer* GetMeshRenderer() const { return meshRenderer; }
    bool IsAwaked() const { return isAwaked; }

protected:
    // Finds the mesh renderer once; subclasses with a load-time step call it first.
    void EntitySetUp();

    std::unique_ptr<Engine::MaterialPropertyBlock> mpBlock;
    Engine::MeshRenderer* meshRenderer = nullptr;
    bool isAwaked = false;
};

glm::vec4 ToVector(Color32 color);

} // namespace Vellox::Application::Entities
