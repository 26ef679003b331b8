#pragma once
// The showcase's 3D scene: everything the renderer draws, built from procedural meshes and textures.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Scene;
class SceneObject;
} // namespace Engine

namespace Showcase {

class ShowcaseScene {
public:
    /// Builds the scene; the object drawn over the interface is placed in front of `overlayPixel`.
    void Build(Engine::Scene& scene, int width, int height, const glm::vec2& overlayPixel);
    Engine::Camera* MainCamera() const { return camera_; }

private:
    Engine::Material& AddMaterial(const char* name, const glm::vec4& color, const Engine::Shader& shader);
    Engine::SceneObject& AddBox(Engine::Scene& scene, const char* name, const glm::vec3& position, const glm::vec3& size,
                                Engine::Material& material);
    void BuildStretchBody(Engine::Scene& scene);

    std::vector<std::unique_ptr<Engine::Mesh>> meshes_;
    std::vector<std::unique_ptr<Engine::Material>> materials_;
    std::vector<std::unique_ptr<Engine::Texture>> textures_;
    std::unique_ptr<Engine::Sprite> sprite_;
    Engine::Mesh* box_ = nullptr;
    Engine::Camera* camera_ = nullptr;
};

} // namespace Showcase
