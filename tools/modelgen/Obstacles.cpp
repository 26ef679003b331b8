// Obstacles: every part that a cycler moves is its own mesh with its origin at the pivot of that motion,
// and each file's nodes show where the template puts the parts at rest.
#include "ModelSet.h"
#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace ModelGen {

namespace {

using namespace Palette;

constexpr float kLanePitch = 1.1f;
constexpr float kRoadHalfWidth = 3.0f;
constexpr float kPostX = kRoadHalfWidth + 0.35f;

// Top faces lighter, bottoms darker: reads as solid from the chase camera even in flat light.
ColorFn Shaded(const glm::vec4& base)
{
    return [base](const glm::vec3&, const glm::vec3& n) {
        if (n.y > 0.5f) return Mix(base, glm::vec4(1.0f), 0.25f);
        if (n.y < -0.5f) return Mix(base, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.3f);
        return base;
    };
}

// A post banded in hazard colours.
void HazardPost(MeshBuilder& mb, float x, float height, float half, float band)
{
    int i = 0;
    for (float y = 0.0f; y < height - 1e-4f; y += band, ++i) {
        mb.SetColorFn(Shaded(i % 2 == 0 ? Yellow : Black));
        mb.Box({x - half, y, -half}, {x + half, std::min(height, y + band), half});
    }
}

// A bar along x from -half to +half, striped red and white, centred at y with the given section.
void StripedBar(MeshBuilder& mb, float halfLength, float y, float thick, float depth, int stripes)
{
    const float seg = 2.0f * halfLength / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x0 = -halfLength + seg * static_cast<float>(i);
        mb.SetColorFn(Shaded(i % 2 == 0 ? Red : White));
        mb.Box({x0, y - thick * 0.5f, -depth * 0.5f}, {x0 + seg, y + thick * 0.5f, depth * 0.5f});
    }
}

void CubeRow(ModelSet& set, int count)
{
    const std::string name = "CubeObstacles" + std::to_string(count);
    MeshBuilder mb(name);
    const float size = 1.0f;
    const glm::vec4 colors[] = {Red, Orange, Purple, Blue, Pink};
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 2.0f * kLanePitch;
        mb.SetColorFn(Shaded(colors[i % 5]));
        mb.BevelBox({x - size * 0.5f, 0.0f, -size * 0.5f}, {x + size * 0.5f, size, size * 0.5f}, 0.12f);
    }
    ModelFile file(name);
    file.AddNode(name, file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

MeshBuilder Frame(const std::string& name, float postX, float height, const glm::vec4& beam)
{
    MeshBuilder mb(name);
    HazardPost(mb, -postX, height, 0.2f, 0.45f);
    HazardPost(mb, postX, height, 0.2f, 0.45f);
    mb.SetColorFn(Shaded(beam));
    mb.BevelBox({-postX - 0.3f, height, -0.3f}, {postX + 0.3f, height + 0.45f, 0.3f}, 0.08f);
    mb.SetColorFn(Shaded(DarkGrey));
    for (float x : {-postX, postX}) mb.Box({x - 0.32f, 0.0f, -0.32f}, {x + 0.32f, 0.12f, 0.32f});
    return mb;
}

// A blade hanging from its origin (its top edge) down to -length, with a bevelled cutting edge.
MeshBuilder Blade(const std::string& name, float halfWidth, float length, float depth)
{
    MeshBuilder mb(name);
    const float edge = std::min(0.25f, length * 0.3f);
    mb.SetColorFn(Shaded(Rgb(0xB8C4D2)));
    mb.Box({-halfWidth, -length + edge, -depth * 0.5f}, {halfWidth, 0.0f, depth * 0.5f});
    mb.SetColorFn(Shaded(Rgb(0xE9F0F7)));
    mb.Push(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    mb.Extrude({{-depth * 0.5f, -length + edge}, {0.0f, -length}, {depth * 0.5f, -length + edge}}, -halfWidth, halfWidth);
    mb.Pop();
    // Red stripe across the blade so its height reads at a glance.
    mb.SetColor(Red);
    mb.Box({-halfWidth - 0.01f, -length * 0.35f - 0.08f, -depth * 0.5f - 0.01f},
           {halfWidth + 0.01f, -length * 0.35f + 0.08f, depth * 0.5f + 0.01f});
    return mb;
}

void GuillotineFile(ModelSet& set, const std::string& name, float postX, float height, float bladeLength, float bladeDepth,
                    const glm::vec4& beam)
{
    ModelFile file(name);
    const int frame = file.AddMesh(Frame(name, postX, height, beam));
    const int blade = file.AddMesh(Blade(name + "Blade", postX - 0.3f, bladeLength, bladeDepth));
    const int root = file.AddNode(name, frame);
    file.AddNode(name + "Blade", blade, {0.0f, height, 0.0f}, root);
    set.models.push_back(std::move(file));
}

void MovingCube(ModelSet& set)
{
    MeshBuilder mb("MovingCube");
    mb.SetColorFn(Shaded(Purple));
    mb.BevelBox({-0.55f, 0.0f, -0.55f}, {0.55f, 1.1f, 0.55f}, 0.14f);
    mb.SetColorFn(Shaded(Yellow));
    for (float z : {-0.56f, 0.56f}) mb.Box({-0.2f, 0.35f, z - 0.02f}, {0.2f, 0.75f, z + 0.02f});
    ModelFile file("MovingCube");
    file.AddNode("MovingCube", file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

MeshBuilder PivotPost(const std::string& name, const std::vector<float>& xs)
{
    MeshBuilder mb(name);
    for (float x : xs) {
        mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)));
        mb.SetColorFn(Shaded(DarkGrey));
        mb.Frustum(0.45f, 0.4f, 0.0f, 0.12f, 12);
        mb.SetColorFn(Shaded(Yellow));
        mb.Frustum(0.18f, 0.18f, 0.12f, 0.9f, 10);
        mb.SetColorFn(Shaded(Red));
        mb.Frustum(0.24f, 0.16f, 0.9f, 1.05f, 10);
        mb.Pop();
    }
    return mb;
}

// A bar (or several) turning about its origin; `arms` bars evenly spaced in angle.
MeshBuilder SweepPlane(const std::string& name, float halfLength, int arms)
{
    MeshBuilder mb(name);
    for (int a = 0; a < arms; ++a) {
        mb.Push(glm::rotate(glm::mat4(1.0f), glm::radians(180.0f * static_cast<float>(a) / static_cast<float>(arms)),
                            glm::vec3(0.0f, 1.0f, 0.0f)));
        StripedBar(mb, halfLength, 0.55f, 0.36f, 0.3f, 7);
        mb.Pop();
    }
    mb.SetColorFn(Shaded(DarkGrey));
    mb.Frustum(0.26f, 0.26f, 0.3f, 0.8f, 10);
    return mb;
}

void RotatingFile(ModelSet& set, const std::string& name, const std::vector<float>& pivots, float halfLength, int arms)
{
    ModelFile file(name);
    const int base = file.AddMesh(PivotPost(name, pivots));
    const int plane = file.AddMesh(SweepPlane(name + "Plane", halfLength, arms));
    const int root = file.AddNode(name, base);
    for (size_t i = 0; i < pivots.size(); ++i)
        file.AddNode(name + "Plane" + (pivots.size() > 1 ? std::to_string(i + 1) : std::string()), plane,
                     {pivots[i], 0.0f, 0.0f}, root);
    set.models.push_back(std::move(file));
}

} // namespace

void AddObstacles(ModelSet& set)
{
    for (int n = 2; n <= 5; ++n) CubeRow(set, n);
    // Drops its blade: the cycler moves the blade from y = 3 down to the road (its bottom edge at 0.1).
    GuillotineFile(set, "Guillotine", kPostX, 3.0f, 1.2f, 0.2f, Rgb(0x8A5A3C));
    // Grows its blade: a y-scale of 1 reaches the road, smaller scales leave a gap below.
    GuillotineFile(set, "GuillotineScale", kPostX, 3.0f, 2.9f, 0.25f, Rgb(0x2A6FC9));
    GuillotineFile(set, "GuillotineScaleBig", kPostX + 0.5f, 4.2f, 4.1f, 1.0f, Rgb(0x9B6CF0));
    MovingCube(set);
    RotatingFile(set, "RotatingPlaneBig", {0.0f}, 3.3f, 1);
    RotatingFile(set, "RotatingPlaneBig2", {0.0f}, 3.3f, 2);
    RotatingFile(set, "RotatingPlanes", {-1.65f, 1.65f}, 1.55f, 1);
}

} // namespace ModelGen
