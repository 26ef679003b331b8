/*
 * Builds simple meshes out of rectangular faces. Each builder gives Face a centre, a normal and
 * two half-edge vectors, adjusts texture coordinates where the face's own do not fit, and calls
 * Apply once the arrays are complete.
 */
#include "engine/render/PrimitiveMeshes.h"

namespace Engine::PrimitiveMeshes {

namespace {
// Adds one face with outward normal n = u × v; winding keeps cross(b - a, c - a) outward.
void Face(Mesh& mesh, const glm::vec3& centre, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v)
{
    // Corners are not shared between faces, so each face keeps its own flat normal.
    const auto base = static_cast<std::uint32_t>(mesh.Positions().size());
    const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.Positions().push_back(corners[i]);
        mesh.Normals().push_back(n);
        mesh.Uvs().push_back(uvs[i]);
        mesh.Colors().push_back(glm::vec4(1.0f));
    }
    // Splits the rectangle along the diagonal from corner 0 to corner 2; both triangles wind the
    // same way.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.Indices().push_back(base + i);
}
} // namespace

std::unique_ptr<Mesh> Box(const glm::vec3& size, std::string name)
{
    auto mesh = std::make_unique<Mesh>(std::move(name));
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // The half-edges swap places between opposite sides: y × z points along +x, z × y along -x.
    // Keeping one order for both would turn a face inside out.
    Face(*mesh, x, X, y, z);
    Face(*mesh, -x, -X, z, y);
    Face(*mesh, y, Y, z, x);
    Face(*mesh, -y, -Y, x, z);
    Face(*mesh, z, Z, x, y);
    Face(*mesh, -z, -Z, y, x);
    mesh->Apply();
    return mesh;
}

std::unique_ptr<Mesh> Plane(float width, float depth, std::string name)
{
    auto mesh = std::make_unique<Mesh>(std::move(name));
    Face(*mesh, glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, depth * 0.5f), glm::vec3(width * 0.5f, 0, 0));
    // Texture coordinates run along x (u) and z (v) rather than along the face's own axes.
    auto& uvs = mesh->Uvs();
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        const glm::vec3& p = mesh->Positions()[i];
        // With width 4, x from -2 to 2 maps to 0..1.
        uvs[i] = glm::vec2(p.x / width + 0.5f, p.z / depth + 0.5f);
    }
    mesh->Apply();
    return mesh;
}

std::unique_ptr<Mesh> Quad(std::string name)
{
    auto mesh = std::make_unique<Mesh>(std::move(name));
    Face(*mesh, glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 0.5f, 0), glm::vec3(0.5f, 0, 0));
    auto& uvs = mesh->Uvs();
    // Corners already lie in 0..1, so dropping z gives the coordinates.
    for (std::size_t i = 0; i < uvs.size(); ++i) uvs[i] = glm::vec2(mesh->Positions()[i]);
    mesh->Apply();
    return mesh;
}

} // namespace Engine::PrimitiveMeshes
