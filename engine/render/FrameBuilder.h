#pragma once
// Internal to engine/render: turns the scene into a sorted RenderFrame.
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Camera;
class Light;
class Scene;

// Sort key of a camera draw: queue first; queues up to 2500 grouped by shader program, material and mesh
// (near to far within a group), higher queues far to near by view depth.
std::uint64_t DrawSortKey(int queue, int program, std::uint32_t materialId, std::uint32_t meshId, float depth);

class FrameBuilder final : public DrawCollector {
public:
    FrameBuilder(const RenderSystemOptions& options, const Material& spriteMaterial, const Mesh& quad)
        : options_(options), spriteMaterial_(spriteMaterial), quad_(quad)
    {
        keys_.reserve(256);
        sorted_.reserve(256);
        previousOrder_.reserve(256);
        previousShadowOrder_.reserve(256);
    }

    // Whether batched sprite quads and instances are written out (not needed when nothing is drawn).
    void SetWriteSpriteVertices(bool write) { writeSpriteVertices_ = write; }

    // Fills `frame` from the scene and computes `stats`.
    void Build(const Scene& scene, int width, int height, const UiDrawList* ui, const RenderQuality& quality,
               RenderFrame& frame, RenderStats& stats);

    void AddMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh, const Material& material,
                 const glm::mat4& model) override;
    void AddSkinnedMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh, const Material& material,
                        std::span<const glm::mat4> jointMatrices) override;
    void AddSprite(const Renderer& renderer, const Material* material, const Texture* texture, const glm::vec4& uvRect,
                   const glm::vec4& color, const glm::mat4& model) override;

private:
    void SetUpCamera(const Camera* camera, int width, int height);
    void SetUpLight(const Light* light, const Camera* camera, int width, int height, bool shadows);
    void Add(DrawItem& item, const Renderer& renderer, const glm::vec3& centre, float radius, bool sprite);
    bool InView(const glm::vec3& centre, float radius) const;
    // Also gives the centre's depth along the light.
    bool InShadowVolume(const glm::vec3& centre, float radius, float& depth) const;
    // Whether the shadow of a caster in the shadow volume can fall on anything in view.
    bool ShadowFallsInView(const glm::vec3& centre, float radius, float lightDepth) const;
    void Sort(RenderStats& stats);
    void SortItems(std::vector<DrawItem>& items);
    void BatchDraws(RenderStats& stats);
    // Makes `d` an instance of `head`'s draw (which becomes instanced with its second member).
    void JoinInstance(DrawItem& head, DrawItem& d, bool normals);
    void AddInstance(const DrawItem& d, bool normals);

    const RenderSystemOptions& options_;
    const Material& spriteMaterial_;
    const Mesh& quad_;
    RenderFrame* frame_ = nullptr;
    RenderStats* stats_ = nullptr;
    glm::vec4 planes_[6]{};
    glm::mat4 lightView_{1.0f};
    glm::vec3 lightDirection_{0.0f, -1.0f, 0.0f};
    float shadowMargin_ = 0.0f; // world units around a caster that its shadow may still touch a seen pixel
    glm::vec3 shadowMin_{0.0f}; // the shadow map's box in light space
    glm::vec3 shadowMax_{0.0f};
    std::uint32_t order_ = 0;
    bool writeSpriteVertices_ = true;
    struct SortKey {
        std::uint64_t key;
        float depth;
        std::uint32_t order;
        std::uint32_t index;
    };
    // Sorting scratch, kept between frames: once warm, sorting allocates nothing.
    std::vector<SortKey> keys_;
    std::vector<DrawItem> sorted_;
    // Where each item of the last frame's collection went (item index per sorted place), camera and shadow draws.
    std::vector<std::uint32_t> previousOrder_;
    std::vector<std::uint32_t> previousShadowOrder_;
};

} // namespace Engine
