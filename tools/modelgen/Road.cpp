// Road pieces start at z = 0 and run along +z with the driving surface at y = 0. The slab is drawn with the
// shared "Road" material and the stripes with "Stripes", so their vertex colours stay near white and the
// colour scheme tints them.
#include "ModelSet.h"
#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace ModelGen {

namespace {

using namespace Palette;

constexpr float kHalfWidth = 3.0f;
constexpr float kThickness = 0.4f;
constexpr float kDashPeriod = 2.5f; // divides every piece length, so dashes run on across pieces
constexpr float kStripeHeight = 0.012f;

MeshBuilder Slab(const std::string& name, float length)
{
    MeshBuilder mb(name);
    mb.SetColorFn([](const glm::vec3&, const glm::vec3& n) {
        if (n.y > 0.5f) return glm::vec4(1.0f);
        return n.y < -0.5f ? glm::vec4(0.55f, 0.55f, 0.55f, 1.0f) : glm::vec4(0.78f, 0.78f, 0.78f, 1.0f);
    });
    // Rounded shoulders: a narrow bevel between the top and the sides.
    const float bevel = 0.08f;
    mb.Box({-kHalfWidth + bevel, -kThickness, 0.0f}, {kHalfWidth - bevel, 0.0f, length});
    for (float side : {-1.0f, 1.0f}) {
        const float xo = side * kHalfWidth, xi = side * (kHalfWidth - bevel);
        const glm::vec3 out(side, 1.0f, 0.0f);
        mb.TriangleFacing({xi, 0.0f, 0.0f}, {xo, -bevel, 0.0f}, {xo, -bevel, length}, out);
        mb.TriangleFacing({xi, 0.0f, 0.0f}, {xo, -bevel, length}, {xi, 0.0f, length}, out);
        const float x0 = std::min(xo, xi), x1 = std::max(xo, xi);
        mb.Box({x0, -kThickness, 0.0f}, {x1, -bevel, length});
        // Close the small triangles at both ends of the bevel.
        for (float z : {0.0f, length})
            mb.TriangleFacing({xi, 0.0f, z}, {xo, -bevel, z}, {xi, -bevel, z}, {0.0f, 0.0f, z == 0.0f ? -1.0f : 1.0f});
    }
    // Slab UVs: across the road and along it, one unit of v per unit of length (the material may tile it).
    for (Vertex& v : mb.Vertices()) v.uv = {(v.position.x + kHalfWidth) / (2.0f * kHalfWidth), v.position.z};
    return mb;
}

MeshBuilder Stripes(const std::string& name, float length)
{
    MeshBuilder mb(name);
    mb.SetColor(glm::vec4(1.0f));
    const float dash = kDashPeriod * 0.5f, half = 0.045f;
    for (float x : {-1.65f, -0.55f, 0.55f, 1.65f}) {
        for (float z = dash * 0.5f; z < length; z += kDashPeriod)
            mb.Box({x - half, 0.0f, z}, {x + half, kStripeHeight, std::min(length, z + dash)});
    }
    for (float x : {-2.8f, 2.8f}) mb.Box({x - 0.06f, 0.0f, 0.0f}, {x + 0.06f, kStripeHeight, length});
    return mb;
}

void RoadPiece(ModelSet& set, int length)
{
    const std::string name = "Road" + std::to_string(length);
    ModelFile file(name);
    const int slab = file.AddMesh(Slab(name, static_cast<float>(length)));
    const int stripes = file.AddMesh(Stripes(name + "Stripes", static_cast<float>(length)));
    const int root = file.AddNode(name, slab);
    file.AddNode(name + "Stripes", stripes, glm::vec3(0.0f), root);
    set.models.push_back(std::move(file));
}

// A chequered strip across the road, `rows` squares deep, centred on z = 0.
MeshBuilder Chequer(const std::string& name, float halfWidth, int columns, int rows, float y0, float y1)
{
    MeshBuilder mb(name);
    const float cell = 2.0f * halfWidth / static_cast<float>(columns);
    const float z0 = -cell * static_cast<float>(rows) * 0.5f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            mb.SetColor(((r + c) % 2 == 0) ? White : Black);
            const float x = -halfWidth + cell * static_cast<float>(c);
            const float z = z0 + cell * static_cast<float>(r);
            mb.Box({x, y0, z}, {x + cell, y1, z + cell});
        }
    return mb;
}

void StartLine(ModelSet& set)
{
    ModelFile file("StartLine");
    MeshBuilder mb = Chequer("StartLine", kHalfWidth, 12, 2, 0.0f, kStripeHeight * 1.5f);
    // Small flags at both road edges so the start reads from behind the racers.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfWidth + 0.25f);
        mb.SetColor(Grey);
        mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)));
        mb.Frustum(0.06f, 0.05f, 0.0f, 1.6f, 6);
        mb.SetColor(Green);
        mb.Box({-0.02f, 1.15f, 0.0f}, {0.02f, 1.55f, 0.55f});
        mb.Pop();
    }
    file.AddNode("StartLine", file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

void FinishGate(ModelSet& set)
{
    const float postX = kHalfWidth + 0.4f, height = 5.4f;
    MeshBuilder gate("FinishGate");
    for (float side : {-1.0f, 1.0f}) {
        gate.Push(glm::translate(glm::mat4(1.0f), glm::vec3(side * postX, 0.0f, 0.0f)));
        gate.SetColor(DarkGrey);
        gate.Frustum(0.4f, 0.35f, 0.0f, 0.2f, 10);
        gate.SetColor(White);
        gate.Frustum(0.2f, 0.18f, 0.2f, height, 10);
        gate.SetColor(Red);
        for (float y = 0.6f; y < height - 0.3f; y += 0.8f) gate.Frustum(0.215f, 0.21f, y, y + 0.25f, 10, false);
        gate.Pop();
    }
    const float cell = 2.0f * (postX + 0.2f) / 16.0f;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 16; ++c) {
            gate.SetColor(((r + c) % 2 == 0) ? White : Black);
            const float x = -(postX + 0.2f) + cell * static_cast<float>(c);
            const float y = height + cell * static_cast<float>(r);
            gate.Box({x, y, -0.15f}, {x + cell, y + cell, 0.15f});
        }
    gate.SetColor(Gold);
    gate.Box({-postX - 0.3f, height + 2.0f * cell, -0.2f}, {postX + 0.3f, height + 2.0f * cell + 0.15f, 0.2f});
    gate.Box({-postX - 0.3f, height - 0.15f, -0.2f}, {postX + 0.3f, height, 0.2f});
    ModelFile file("FinishGate");
    const int gateMesh = file.AddMesh(std::move(gate));
    const int lineMesh = file.AddMesh(Chequer("FinishLine", kHalfWidth, 12, 3, 0.0f, kStripeHeight * 1.5f));
    const int root = file.AddNode("FinishGate", gateMesh);
    file.AddNode("FinishLine", lineMesh, glm::vec3(0.0f), root);
    set.models.push_back(std::move(file));
}

// The land the road runs over: a wide flat square, lit from above, that fog turns into the horizon.
void Ground(ModelSet& set)
{
    constexpr float half = 300.0f;
    MeshBuilder mb("Ground");
    mb.SetColor(glm::vec4(1.0f));
    mb.TriangleFacing({-half, 0.0f, -half}, {-half, 0.0f, half}, {half, 0.0f, half}, {0.0f, 1.0f, 0.0f});
    mb.TriangleFacing({-half, 0.0f, -half}, {half, 0.0f, half}, {half, 0.0f, -half}, {0.0f, 1.0f, 0.0f});
    ModelFile file("Ground");
    file.AddNode("Ground", file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

} // namespace

void AddRoad(ModelSet& set)
{
    Ground(set);
    for (int length : {5, 10, 20}) RoadPiece(set, length);
    StartLine(set);
    FinishGate(set);
}

} // namespace ModelGen
