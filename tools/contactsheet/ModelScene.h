#pragma once

#include "SheetImage.h"

#include <functional>
#include <string>
#include <vector>

namespace ContactSheet {

struct SceneTriangle {
    glm::vec3 p[3];
    glm::vec3 n[3];
    glm::vec4 c[3];
    glm::vec2 uv[3];
    const SheetImage* texture = nullptr;
};

// Where a file's node shows a mesh: its world placement and, for a skinned mesh, its joints' placements.
struct MeshPlacement {
    std::string mesh;
    glm::mat4 world{1.0f};
    std::vector<std::pair<std::string, glm::mat4>> joints;
};

// A .glb flattened into world-space triangles in its rest pose (node transforms and skins applied).
struct ModelScene {
    std::string name;
    std::vector<std::string> meshNames;
    std::vector<MeshPlacement> placements;
    std::vector<std::pair<std::string, glm::mat4>> markers; // nodes without a mesh
    std::vector<SceneTriangle> triangles;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Returns the texture a mesh is drawn with, or null for vertex colours only.
using TextureLookup = std::function<const SheetImage*(const std::string& meshName)>;

// Scenes drawn at empty marker nodes of the given names (the eyes of a racer at its eye markers).
using Attachments = std::function<const ModelScene*(const std::string& nodeName)>;

ModelScene LoadModelScene(const std::string& path, const TextureLookup& textures,
                          const Attachments& attachments = nullptr); // throws with the path

struct SceneLight {
    glm::vec3 toLight = glm::normalize(glm::vec3(-0.45f, 0.8f, 0.4f));
    glm::vec3 sun{0.55f, 0.53f, 0.48f};
    glm::vec3 sky{0.62f, 0.68f, 0.78f};
    glm::vec3 equator{0.52f, 0.54f, 0.56f};
    glm::vec3 ground{0.34f, 0.33f, 0.3f};
    float shadow = 0.45f; // share of light the ground loses in shadow
};

// Draws the scene on a round neutral ground seen from the given azimuth and elevation (degrees).
SheetImage RenderModel(const ModelScene& scene, int size, float azimuthDeg, float elevationDeg, const SceneLight& light);

} // namespace ContactSheet
