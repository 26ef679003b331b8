#pragma once
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine::PrimitiveMeshes {

/// A box centred on the origin: 24 vertices with flat normals, texture coordinates 0..1 on every face.
std::unique_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f), std::string name = "Box");
/// A flat rectangle in the xz plane facing +y, centred on the origin, texture coordinates 0..1 over it.
std::unique_ptr<Mesh> Plane(float width, float depth, std::string name = "Plane");
/// The unit quad (0, 0)..(1, 1) in the xy plane facing -z, texture coordinates equal to its corners.
std::unique_ptr<Mesh> Quad(std::string name = "Quad");

} // namespace Engine::PrimitiveMeshes
