#pragma once
#include "engine/render/Mesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The meshes of one glTF 2.0 binary file (.glb), by name. Each glTF mesh becomes one Mesh whose primitives are
/// its sub-meshes; a mesh used by a skinned node carries that skin (joint names from the joint nodes, inverse bind
/// matrices). Texture coordinates are turned to bottom-left origin. Embedded images are ignored.
class Model {
public:
    /// Throws std::runtime_error naming `path` (and the mesh) when the file is not a readable model.
    static std::unique_ptr<Model> FromGlb(std::span<const std::uint8_t> bytes, const std::string& path);
    /// A missing file throws std::runtime_error naming the path.
    static std::unique_ptr<Model> LoadFile(const std::filesystem::path& path);

    const std::string& Path() const { return path_; }
    std::span<const std::unique_ptr<Mesh>> Meshes() const { return meshes_; }
    /// nullptr when the file has no mesh of that name.
    Mesh* FindMesh(std::string_view name) const;
    /// Throws std::runtime_error naming the file and the mesh when absent.
    Mesh& GetMesh(std::string_view name) const;

private:
    std::string path_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
};

} // namespace Engine
