/*
 * Completes and checks mesh data that callers edited in place, and gives each mesh its serial
 * number on construction. Apply() is the gate: it fills in empty streams, throws on data that does
 * not fit, then measures the bounds and raises the version. RecalculateNormals() replaces the
 * present normals and ends in the same Apply(), so both routes finish with checked data.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
std::atomic<std::uint32_t> nextMeshId{1};

[[noreturn]] void Invalid(const std::string& name, const std::string& what)
{
    throw std::invalid_argument("Mesh '" + name + "': " + what);
}
} // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId++) {}

void Mesh::ComputeNormals()
{
    normals_.assign(positions_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // RecalculateNormals() gets here before Apply() has checked the indices, so bad ones are
        // skipped and left for Apply() to report.
        if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
        // Left unnormalised: the length is twice the triangle's area, which gives the weighting.
        // Corners (0,0,0), (2,0,0), (0,2,0) add (0,0,4).
        const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) {
        const float len = glm::length(n);
        // A vertex with no triangles, or only degenerate ones, sums to about zero and gets up
        // instead of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::RecalculateNormals()
{
    if (indices_.empty())
        for (std::uint32_t i = 0; i < positions_.size(); ++i) indices_.push_back(i);
    ComputeNormals();
    Apply();
}

void Mesh::Apply()
{
    const std::size_t n = positions_.size();
    if (indices_.empty() && n > 0) {
        indices_.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) indices_[i] = i;
    }
    if (indices_.size() % 3 != 0)
        Invalid(name_, "index count " + std::to_string(indices_.size()) + " is not a multiple of 3");
    for (std::uint32_t index : indices_)
        if (index >= n)
            Invalid(name_, "index " + std::to_string(index) + " is outside its " + std::to_string(n) + " vertices");
    // Has to follow the index completion above, since normals come from the triangles. Only empty
    // streams are filled; one of the wrong length fails below.
    if (normals_.empty()) ComputeNormals();
    if (uvs_.empty()) uvs_.assign(n, glm::vec2(0.0f));
    if (colors_.empty()) colors_.assign(n, glm::vec4(1.0f));
    if (normals_.size() != n) Invalid(name_, "normal count differs from the vertex count");
    if (uvs_.size() != n) Invalid(name_, "texture coordinate count differs from the vertex count");
    if (colors_.size() != n) Invalid(name_, "colour count differs from the vertex count");
    if (subMeshes_.empty()) subMeshes_.push_back({0, static_cast<std::uint32_t>(indices_.size())});
    for (const SubMesh& s : subMeshes_)
        if (static_cast<std::size_t>(s.firstIndex) + s.indexCount > indices_.size() || s.indexCount % 3 != 0)
            Invalid(name_, "a sub-mesh lies outside the index list");
    if (HasSkin()) {
        if (skin_.jointNames.size() > kMaxJoints)
            Invalid(name_, "skin has " + std::to_string(skin_.jointNames.size()) + " joints (at most " +
                               std::to_string(kMaxJoints) + ")");
        if (skin_.inverseBindMatrices.size() != skin_.jointNames.size())
            Invalid(name_, "skin needs one bind matrix per joint");
        if (skin_.joints.size() != n || skin_.weights.size() != n)
            Invalid(name_, "skin needs joints and weights per vertex");
        // A joint index counts only where its weight is not zero, so unused slots may hold any
        // value.
        for (std::size_t v = 0; v < n; ++v)
            for (int k = 0; k < 4; ++k)
                if (skin_.weights[v][k] != 0.0f && skin_.joints[v][k] >= skin_.jointNames.size())
                    Invalid(name_, "vertex " + std::to_string(v) + " uses a joint the skin does not have");
    }
    boundsMin_ = glm::vec3(0.0f);
    boundsMax_ = glm::vec3(0.0f);
    if (n > 0) {
        boundsMin_ = boundsMax_ = positions_[0];
        for (const auto& p : positions_) {
            boundsMin_ = glm::min(boundsMin_, p);
            boundsMax_ = glm::max(boundsMax_, p);
        }
    }
    // Reached only when every check has passed; a throw leaves the version as it was.
    ++version_;
}

} // namespace Engine
