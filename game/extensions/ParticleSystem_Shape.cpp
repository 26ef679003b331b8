/*
 * Sets what shape particles start from. For a mesh, the index list is expanded into a flat list of
 * corner positions, three to a triangle, and moved into the system's shape; the shape type
 * switches to MeshSurface along the way.
 */
#include "game/extensions/ParticleSystem_Shape.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Vellox::Extensions {

void ParticleSystem_Shape::SetShapeType(Engine::ParticleSystem& system, Engine::ParticleShapeType type)
{
    system.shape.type = type;
}

void ParticleSystem_Shape::SetShapeMesh(Engine::ParticleSystem& system, const Engine::Mesh& mesh)
{
    SetShapeType(system, Engine::ParticleShapeType::MeshSurface);
    const auto& positions = mesh.Positions();
    std::vector<glm::vec3> corners;
    corners.reserve(mesh.Indices().size());
    for (const std::uint32_t index : mesh.Indices())
        if (index < positions.size()) corners.push_back(positions[index]);
    // Only whole triangles may remain: 8 corners are cut to 6.
    corners.resize(corners.size() - corners.size() % 3);
    system.shape.SetTriangles(std::move(corners));
}

} // namespace Vellox::Extensions
