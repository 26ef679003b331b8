#pragma once
// Internal to engine/render: one frame as the backends draw it.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class Material;
class MaterialProperties;
class Mesh;
class Renderer;
class Texture;
class UiDrawList;

namespace RenderFrameFlags {
inline constexpr std::uint8_t Skinned = 1;
inline constexpr std::uint8_t Sprite = 2;
inline constexpr std::uint8_t ReceiveShadows = 4;
inline constexpr std::uint8_t TwoSidedShadow = 8;
// Drawn by the draw before it: a sprite quad of the same program, material, overrides and texture, or another
// instance of the same mesh and material.
inline constexpr std::uint8_t Batched = 16;
// The first of a run of instances of one mesh drawn in one instanced draw.
inline constexpr std::uint8_t Instanced = 32;
// A mesh whose material (and overrides) give no texture: its shader samples none.
inline constexpr std::uint8_t Untextured = 64;
} // namespace RenderFrameFlags

// One corner of a batched sprite quad, in world space.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// One instance of an instanced draw: its model matrix and, for camera draws, its normal matrix's columns.
struct InstanceData {
    glm::mat4 model;
    glm::vec3 normal[3];
};

struct DrawItem {
    std::uint64_t key = 0;
    std::uint32_t order = 0;
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    const MaterialProperties* overrides = nullptr;
    glm::mat4 model{1.0f};
    // Sprites: texture, colour and the texture rectangle as scale/offset.
    const Texture* spriteTexture = nullptr;
    glm::vec4 spriteColor{1.0f};
    glm::vec4 spriteST{1.0f, 1.0f, 0.0f, 0.0f};
    std::uint32_t jointOffset = 0;
    std::uint32_t jointCount = 0;
    // Sprite draws: the quads [quadFirst, quadFirst + quadCount) of RenderFrame::spriteVertices (4 corners each).
    std::uint32_t quadFirst = 0;
    std::uint32_t quadCount = 0;
    // Instanced draws: the instances [instanceFirst, instanceFirst + instanceCount) of RenderFrame::instances.
    std::uint32_t instanceFirst = 0;
    std::uint32_t instanceCount = 0;
    std::uint32_t drawCall = 0; // index of the draw this item goes into
    int queue = 2000;
    int program = 0; // shader index × 2 + skinned
    float depth = 0.0f;
    std::uint8_t flags = 0;
};

struct RenderFrame {
    int width = 0;
    int height = 0;
    // The scene's own target: smaller than the frame when the render scale is below 1; the interface and the
    // queues above it are drawn at the frame's size.
    int sceneWidth = 0;
    int sceneHeight = 0;
    int samples = 0; // wanted samples per pixel of the scene target (0 or 1: none)
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 viewProj{1.0f};
    glm::vec3 cameraPosition{0.0f};

    bool hasLight = false;
    glm::vec3 towardLight{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    bool shadows = false;
    float shadowStrength = 0.0f;
    glm::mat4 shadowViewProj{1.0f};
    float shadowNormalOffset = 0.0f;
    int shadowMapSize = 0;
    bool softShadows = true;

    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientEquator{0.0f};
    glm::vec3 ambientGround{0.0f};
    bool fog = false;
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;

    // Camera draws in order; [0, overlayBegin) before the interface, the rest after it.
    std::vector<DrawItem> items;
    std::size_t overlayBegin = 0;
    std::vector<DrawItem> shadowItems;
    std::vector<glm::mat4> joints;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<InstanceData> instances; // camera runs first, then shadow runs
    const UiDrawList* ui = nullptr;
};

} // namespace Engine
