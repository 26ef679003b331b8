#pragma once

#include "MeshBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace ModelGen {

// One .glb file: named meshes, the nodes that place them as the templates will, and at most the skins
// of stretchable middles. The node layout is a reference for whoever writes the object templates.
class ModelFile {
public:
    explicit ModelFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    int AddMesh(MeshBuilder mesh);
    // Adds a node showing `mesh` (or none with -1) at a local placement under `parent` (-1: scene root).
    int AddNode(const std::string& name, int mesh, const glm::vec3& translation = glm::vec3(0.0f), int parent = -1,
                const glm::vec3& eulerDegrees = glm::vec3(0.0f));
    // Binds a skinned mesh node to two joint nodes: Tail (bound at z = 0) and Head (bound at z = 1).
    void AddTwoJointSkin(int meshNode, int tailNode, int headNode);

    const std::vector<MeshBuilder>& Meshes() const { return meshes_; }

    // Writes the binary glTF; throws with the path on failure.
    void Write(const std::string& path) const;

private:
    struct Node {
        std::string name;
        int mesh = -1;
        glm::vec3 translation{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        int parent = -1;
        int skin = -1;
    };
    struct Skin {
        int tail = -1;
        int head = -1;
    };

    std::string fileName_;
    std::vector<MeshBuilder> meshes_;
    std::vector<Node> nodes_;
    std::vector<Skin> skins_;
};

} // namespace ModelGen
