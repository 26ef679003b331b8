// The race's small pieces: coin, crown, boot, podium, boost pad and the dust puff.
#include "ModelSet.h"
#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace ModelGen {

namespace {

using namespace Palette;

// Walks 2 * points corners counterclockwise from straight up, switching between the outer and
// inner radius. With 5 points the step is 36 degrees: an outer tip at 90, an inner notch at 126,
// the next tip at 162.
std::vector<glm::vec2> Star(float outer, float inner, int points = 5)
{
    std::vector<glm::vec2> star;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return star;
}

void Single(ModelSet& set, MeshBuilder mb)
{
    // Copied before the move below, because the name is still needed for the file and its node
    // after `mb` has been handed over.
    const std::string name = mb.Name();
    ModelFile file(name);
    file.AddNode(name, file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

// Standing on edge, faces along z, centred on its origin; it spins about y.
MeshBuilder Coin()
{
    MeshBuilder mb("Coin");
    // The lathe turns its profile about y; this quarter turn lays that axis along z, so the disc's
    // faces look along z and the colour test can measure the radius in x and y.
    mb.Push(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    mb.SetColorFn([](const glm::vec3& c, const glm::vec3&) { return std::hypot(c.x, c.y) > 0.26f ? DarkGold : Gold; });
    mb.Lathe({{0.0f, -0.03f},
              {0.25f, -0.03f},
              {0.27f, -0.045f},
              {0.32f, -0.045f},
              {0.32f, 0.045f},
              {0.27f, 0.045f},
              {0.25f, 0.03f},
              {0.0f, 0.03f}},
             18);
    mb.Pop();
    mb.SetColor(Rgb(0xFFE98A));
    // The face lies at 0.03 and the rim at 0.045, so a star from 0.02 to 0.05 is rooted in the
    // face and stands just proud of the rim.
    mb.Extrude(Star(0.16f, 0.07f), 0.02f, 0.05f);
    mb.Extrude(Star(0.16f, 0.07f), -0.05f, -0.02f);
    return mb;
}

// Sits on its origin (the racer's head top); about 0.55 wide and 0.4 high.
MeshBuilder Crown()
{
    MeshBuilder mb("Crown");
    mb.SetColor(Gold);
    // The profile ends on its first point and stays off the axis, which gives a closed ring with
    // an open middle.
    mb.Lathe({{0.23f, 0.0f}, {0.26f, 0.0f}, {0.27f, 0.15f}, {0.24f, 0.15f}, {0.23f, 0.0f}}, 12);
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
        const glm::vec3 base(0.245f * std::cos(a), 0.14f, 0.245f * std::sin(a));
        mb.SetColor(Gold);
        mb.Push(glm::translate(glm::mat4(1.0f), base));
        mb.Frustum(0.08f, 0.0f, 0.0f, 0.2f, 5);
        mb.SetColor(Rgb(0xFFF3B0));
        // Nested in the spike's frame: the ball's centre lands at 0.14 + 0.21 = 0.35, just above
        // the spike tip at 0.34. Both pops are needed before the gem is placed.
        mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.21f, 0.0f)));
        mb.Sphere(glm::vec3(0.035f), 6, 4);
        mb.Pop();
        mb.Pop();
        // Half a step on from the spike, 36 degrees, so each gem sits midway between two spikes.
        const float g = a + kPi / 5.0f;
        mb.SetColor(i % 2 == 0 ? Red : Blue);
        mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.268f * std::cos(g), 0.075f, 0.268f * std::sin(g))));
        // A turn of -g about y points local x outwards, so the gem's thin 0.015 axis goes into the
        // band and its round face shows.
        mb.Rotate(-glm::degrees(g), {0.0f, 1.0f, 0.0f});
        mb.Sphere({0.015f, 0.035f, 0.035f}, 6, 4);
        mb.Pop();
    }
    return mb;
}

// Hangs from its origin (the hip) down along -y with the toe towards +z: turning it about x swings the kick.
MeshBuilder Boot()
{
    MeshBuilder mb("Boot");
    mb.SetColor(White);
    mb.Frustum(0.17f, 0.18f, -0.14f, 0.0f, 10);
    mb.SetColor(Red);
    mb.Frustum(0.13f, 0.16f, -0.78f, -0.14f, 10);
    mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.82f, 0.1f)));
    mb.Sphere({0.17f, 0.14f, 0.3f}, 10, 6);
    mb.Pop();
    mb.SetColor(Yellow);
    mb.Frustum(0.145f, 0.15f, -0.45f, -0.38f, 10, false);
    mb.SetColor(DarkBrown);
    mb.BevelBox({-0.17f, -0.98f, -0.18f}, {0.17f, -0.88f, 0.42f}, 0.05f);
    return mb;
}

// The top, where the preview racer stands, is at y = 1.12.
MeshBuilder Podium()
{
    MeshBuilder mb("Podium");
    mb.SetColorFn([](const glm::vec3& c, const glm::vec3& n) {
        // The red test must come first: the top face also passes the gold test below, being higher
        // than 0.96.
        if (c.y > 1.11f && n.y > 0.5f) return Red;
        if (c.y < 0.24f || c.y > 0.96f) return Gold;
        return White;
    });
    mb.Lathe({{0.0f, 0.0f},
              {1.55f, 0.0f},
              {1.55f, 0.2f},
              {1.3f, 0.25f},
              {1.3f, 0.95f},
              {1.45f, 1.0f},
              {1.45f, 1.12f},
              {0.0f, 1.12f}},
             24);
    mb.SetColor(Gold);
    mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.6f, 0.0f)));
    for (float side : {-1.0f, 1.0f}) {
        // glm::rotate takes radians, hence kPi for the star on the far side; the builder's own
        // Rotate is given degrees elsewhere in these pieces.
        mb.Push(glm::rotate(glm::mat4(1.0f), side > 0.0f ? 0.0f : kPi, glm::vec3(0.0f, 1.0f, 0.0f)));
        // The drum's radius is 1.3, so starting at 1.22 keeps the back of the flat star buried in
        // the curved wall.
        mb.Extrude(Star(0.3f, 0.13f), 1.22f, 1.34f);
        mb.Pop();
    }
    mb.Pop();
    return mb;
}

MeshBuilder BoostPad()
{
    MeshBuilder mb("Boost");
    mb.SetColorFn([](const glm::vec3&, const glm::vec3& n) { return n.y > 0.9f ? Rgb(0x1F5FBF) : Rgb(0x17428A); });
    mb.BevelBox({-0.48f, 0.0f, -1.0f}, {0.48f, 0.05f, 1.0f}, 0.12f);
    mb.SetColor(Rgb(0x4FD6FF));
    // x is each strip's left edge; with the 0.04 width, -0.44 and 0.4 come out symmetrical. The
    // strips rise 0.006 above the pad.
    for (float x : {-0.44f, 0.4f}) mb.Box({x, 0.0f, -0.9f}, {x + 0.04f, 0.056f, 0.9f});
    return mb;
}

MeshBuilder BoostArrow(int index)
{
    MeshBuilder mb("BoostArrow" + std::to_string(index));
    mb.SetColor(glm::vec4(1.0f));
    // Index counts from 1, so arrows 1, 2 and 3 sit at z = -0.6, 0 and 0.6.
    const float z = -0.6f + 0.6f * static_cast<float>(index - 1);
    mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z)));
    // The turn sends the outline's y to z, so the tip points along +z, and the extrusion from
    // -0.075 to -0.05 becomes heights 0.075 to 0.05, resting on the pad's top.
    mb.Rotate(90.0f, {1.0f, 0.0f, 0.0f});
    mb.Extrude({{0.0f, 0.2f}, {-0.34f, -0.1f}, {-0.34f, -0.25f}, {0.0f, 0.05f}, {0.34f, -0.25f}, {0.34f, -0.1f}}, -0.075f,
               -0.05f);
    mb.Pop();
    return mb;
}

MeshBuilder Dust()
{
    MeshBuilder mb("Dust");
    mb.SetColor(Rgb(0xEEE7D8));
    mb.Blob(glm::vec3(0.25f), 0, 0.18f, 99);
    return mb;
}

} // namespace

void AddPieces(ModelSet& set)
{
    Single(set, Coin());
    Single(set, Crown());
    Single(set, Boot());
    Single(set, Podium());
    Single(set, Dust());
    // Put together by hand because Single handles one mesh only. The arrows hang under the pad's
    // node with no offset, since BoostArrow already builds the z position into each mesh.
    ModelFile boost("Boost");
    const int pad = boost.AddMesh(BoostPad());
    const int root = boost.AddNode("Boost", pad);
    for (int i = 1; i <= 3; ++i)
        boost.AddNode("BoostArrow" + std::to_string(i), boost.AddMesh(BoostArrow(i)), glm::vec3(0.0f), root);
    set.models.push_back(std::move(boost));
}

} // namespace ModelGen
