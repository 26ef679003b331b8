#pragma once
#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Skinning data: each vertex blends up to four joints; joint j's matrix is its bone's world matrix times
/// `inverseBindMatrices[j]`.
struct MeshSkin {
    std::vector<std::string> jointNames;
    std::vector<glm::mat4> inverseBindMatrices;
    std::vector<glm::u8vec4> joints; // per vertex: indices into jointNames
    std::vector<glm::vec4> weights;  // per vertex: blend weights (sum 1)
};

/// Triangles with positions, normals, texture coordinates and vertex colours, split into sub-meshes (one material
/// each). The CPU copy stays (physics builds mesh colliders from it); the renderer uploads it when first drawn and
/// again after `Apply()`.
class Mesh {
public:
    /// Most joints one skinned mesh may use.
    static constexpr std::size_t kMaxJoints = 16;

    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Vertex and index data; edit in place, then call Apply().
    std::vector<glm::vec3>& Positions() { return positions_; }
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    std::vector<glm::vec3>& Normals() { return normals_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    std::vector<glm::vec2>& Uvs() { return uvs_; }
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    std::vector<glm::vec4>& Colors() { return colors_; }
    const std::vector<glm::vec4>& Colors() const { return colors_; }
    std::vector<std::uint32_t>& Indices() { return indices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::vector<SubMesh>& SubMeshes() { return subMeshes_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }

    bool HasSkin() const { return !skin_.jointNames.empty(); }
    const MeshSkin& Skin() const { return skin_; }
    MeshSkin& Skin() { return skin_; }

    /// Completes and checks the data after an edit: missing normals are computed from the triangles, missing
    /// texture coordinates are zero, missing colours white, missing indices list the vertices in order, no
    /// sub-meshes means one over all indices. Throws std::invalid_argument naming the mesh when sizes or indices
    /// do not fit. Bumps the version so the renderer uploads again.
    void Apply();
    /// Smooth normals from the triangles (area weighted), then Apply().
    void RecalculateNormals();

    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }
    std::size_t VertexCount() const { return positions_.size(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }

    /// Serial number (stable draw sorting, independent of addresses).
    std::uint32_t Id() const { return id_; }
    unsigned Version() const { return version_; }
    /// The backend's upload (render backends only).
    GpuResource* Gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }

private:
    void ComputeNormals();

    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    MeshSkin skin_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    std::uint32_t id_;
    unsigned version_ = 0;
    mutable std::unique_ptr<GpuResource> gpu_;
};

} // namespace Engine
