/*
 * Samples emission shapes many times and checks that each start point and direction fits the
 * shape, then tests colour gradients and reading a whole particle system from YAML. The shape
 * cases are rows of a table: setup configures a fresh shape, the parameterised test draws samples
 * from it, and check returns an empty string or a description of what went wrong. Shapes draw from
 * the global random generator, so the sampling tests seed it first to get the same samples on each
 * run.
 */
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/time/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

using Engine::ParticleShape;
using Engine::ParticleShapeType;

namespace {

struct ShapeCase {
    const char* name;
    std::function<void(ParticleShape&)> setup;
    // Fails with a message when a sampled start point or direction does not belong to the shape.
    std::function<std::string(const glm::vec3& position, const glm::vec3& direction)> check;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

std::string Unless(bool ok, const std::string& what) { return ok ? std::string() : what; }

// Expects a unit vector; rounding can push z just past 1, where acos would give NaN, hence the
// clamp.
float AngleFromZ(const glm::vec3& d) { return glm::degrees(std::acos(glm::clamp(d.z, -1.0f, 1.0f))); }

const std::vector<glm::vec3> kTwoTriangles = {
    // a unit square in the z = 2 plane facing +z, and a big triangle in the x = 5 plane facing +x
    {0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {5, 0, 0}, {5, 10, 0}, {5, 0, 10}};

const ShapeCase kShapes[] = {
    {"Point", [](ParticleShape& s) { s.type = ParticleShapeType::Point; },
     [](const glm::vec3& p, const glm::vec3& d) {
         return Unless(p == glm::vec3(0.0f) && d == glm::vec3(0, 0, 1), "point shape must start at the origin along +z");
     }},
    {"Cone",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Cone;
         s.radius = 2.0f;
         s.angle = 30.0f;
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         return Unless(p.z == 0.0f && glm::length(glm::vec2(p)) <= 2.0f + 1e-5f && AngleFromZ(d) <= 30.0f + 1e-3f,
                       "cone start off the disc or direction outside the angle");
     }},
    {"ConeRimLeansFully",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Cone;
         s.radius = 1.0f;
         s.angle = 20.0f;
         s.emitFromShell = true;
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         // At the rim the lean must equal the angle, not just stay below it: points at distance 1
         // lean by 20 degrees.
         return Unless(std::abs(glm::length(p) - 1.0f) < 1e-4f && std::abs(AngleFromZ(d) - 20.0f) < 1e-2f,
                       "rim particles must lean by the full angle");
     }},
    {"SphereVolume",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Sphere;
         s.radius = 3.0f;
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         // Near the centre the outward direction is undefined, so it is not judged; elsewhere a
         // dot above 0.9999 allows under one degree of error.
         const bool outward = glm::length(p) < 1e-5f || glm::dot(glm::normalize(p), d) > 0.9999f;
         return Unless(glm::length(p) <= 3.0f + 1e-4f && outward, "sphere start outside or direction not outward");
     }},
    {"SphereShell",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Sphere;
         s.radius = 3.0f;
         s.emitFromShell = true;
     },
     [](const glm::vec3& p, const glm::vec3&) {
         return Unless(std::abs(glm::length(p) - 3.0f) < 1e-4f, "shell start must be on the surface");
     }},
    {"Box",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Box;
         s.boxSize = {2.0f, 4.0f, 6.0f};
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         // boxSize holds full lengths around the origin, so 2 x 4 x 6 limits the coordinates to 1,
         // 2 and 3 either way.
         return Unless(std::abs(p.x) <= 1.0f && std::abs(p.y) <= 2.0f && std::abs(p.z) <= 3.0f && d == glm::vec3(0, 0, 1),
                       "box start outside the box");
     }},
    {"MeshSurface",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::MeshSurface;
         s.SetTriangles(kTwoTriangles);
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         // p.y <= p.x keeps the point below the diagonal from (0, 0) to (1, 1), the long side of
         // the first triangle.
         const bool onSquare = std::abs(p.z - 2.0f) < 1e-5f && p.x >= -1e-5f && p.y >= -1e-5f && p.y <= p.x + 1e-5f &&
                               p.x <= 1.0f + 1e-5f && std::abs(d.z - 1.0f) < 1e-5f;
         // y + z = 10 is the long side of the second triangle.
         const bool onBig = std::abs(p.x - 5.0f) < 1e-5f && p.y >= -1e-5f && p.z >= -1e-5f && p.y + p.z <= 10.0f + 1e-4f &&
                            std::abs(d.x - 1.0f) < 1e-5f;
         return Unless(onSquare || onBig, "mesh start off the triangles or direction not the normal");
     }},
    {"OffsetAndTurned",
     [](ParticleShape& s) {
         s.type = ParticleShapeType::Point;
         s.position = {0.0f, 1.0f, 0.0f};
         // Turning +z by -90 about x gives +y. The offset itself must not turn, or the start would
         // be (0, 0, -1).
         s.rotation = {-90.0f, 0.0f, 0.0f};
     },
     [](const glm::vec3& p, const glm::vec3& d) {
         return Unless(glm::distance(p, glm::vec3(0, 1, 0)) < 1e-5f && glm::distance(d, glm::vec3(0, 1, 0)) < 1e-5f,
                       "a point turned by -90 about x must fire up from its offset");
     }},
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, SamplesBelongToTheShape)
{
    Engine::Random::Seed(3);
    ParticleShape shape;
    GetParam().setup(shape);
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 p, d;
        shape.Sample(p, d);
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-4f) << "sample " << i;
        const std::string fault = GetParam().check(p, d);
        // ASSERT ends the test at the first bad sample, so a broken shape reports once and not up
        // to 2000 times.
        ASSERT_TRUE(fault.empty()) << fault << " (sample " << i << ": " << p.x << ", " << p.y << ", " << p.z << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(ParticleShape, MeshSurfaceIsAreaWeighted)
{
    Engine::Random::Seed(11);
    ParticleShape shape;
    shape.type = ParticleShapeType::MeshSurface;
    shape.SetTriangles(kTwoTriangles); // areas 0.5 and 50
    int onSmall = 0;
    const int samples = 20000;
    for (int i = 0; i < samples; ++i) {
        glm::vec3 p, d;
        shape.Sample(p, d);
        // The big triangle also crosses z = 2, but at x = 5, so the x limit keeps its points out
        // of the count.
        if (std::abs(p.z - 2.0f) < 1e-5f && p.x <= 1.0f + 1e-5f) ++onSmall;
    }
    // About 0.0099 of the samples, some 198 of 20000, belong on the small triangle; choosing
    // triangles evenly would give 0.5.
    EXPECT_NEAR(static_cast<double>(onSmall) / samples, 0.5 / 50.5, 0.004);
}

TEST(ColorGradient, InterpolatesBetweenNeighboursInAnyKeyOrder)
{
    Engine::ColorGradient empty;
    // Without keys the gradient is opaque white, which leaves a colour multiplied by it unchanged.
    EXPECT_EQ(empty.Evaluate(0.3f), glm::vec4(1.0f));

    Engine::ColorGradient g;
    g.keys = {{1.0f, {0, 0, 1, 0}}, {0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}};
    EXPECT_EQ(g.Evaluate(-1.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0, 1, 0, 1));
    // Halfway from (0, 1, 0, 1) at 0.5 to (0, 0, 1, 0) at 1; alpha is interpolated like the colour
    // channels.
    EXPECT_EQ(g.Evaluate(0.75f), glm::vec4(0, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(g.Evaluate(2.0f), glm::vec4(0, 0, 1, 0));
}

TEST(ParticleSystemFields, ReadFromATemplate)
{
    const auto node = Engine::YamlNode::Parse(R"(
duration: 2
looping: false
startLifetime: [0.5, 1.5]
startColor: "#FF000080"
simulationSpace: World
maxParticles: 64
bursts:
  - {time: 0, count: 12}
  - {time: 0.25, count: 3}
shape: {type: MeshSurface, triangles: [[0, 0, 0], [1, 0, 0], [0, 1, 0]]}
sizeOverLifetime: [{time: 0, value: 1}, {time: 1, value: 0}]
colorOverLifetime: {keys: [{time: 1, color: [1, 1, 1, 0]}]}
)",
                                              "Particles/dust.prefab");
    Engine::SceneObject object("dust");
    auto& ps = object.AddComponent<Engine::ParticleSystem>();
    Engine::ReadOptions options;
    options.unknownKeys = Engine::UnknownKeys::Error;
    Engine::YamlReader(options).Read(node, ps);
    EXPECT_FLOAT_EQ(ps.duration, 2.0f);
    EXPECT_FALSE(ps.looping);
    EXPECT_EQ(ps.startLifetime, glm::vec2(0.5f, 1.5f));
    // The last hex pair, 80, is 128 of 255, so alpha is about 0.502.
    EXPECT_NEAR(ps.startColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(ps.simulationSpace, Engine::ParticleSimulationSpace::World);
    EXPECT_EQ(ps.maxParticles, 64);
    ASSERT_EQ(ps.bursts.size(), 2u);
    EXPECT_EQ(ps.bursts[0].count, 12);
    EXPECT_EQ(ps.shape.type, ParticleShapeType::MeshSurface);
    // One triangle in the template becomes three entries, as the corners are stored in a flat
    // list.
    EXPECT_EQ(ps.shape.triangles.size(), 3u);
    EXPECT_FLOAT_EQ(ps.sizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ps.colorOverLifetime.keys.size(), 1u);

    const auto bad = Engine::YamlNode::Parse("shape: {type: Cylinder}\n", "Particles/bad.prefab");
    try {
        Engine::YamlReader(options).Read(bad, ps);
        // Reached only when Read does not throw.
        FAIL() << "an unknown shape name must fail";
    } catch (const Engine::YamlError& e) {
        EXPECT_EQ(e.File(), "Particles/bad.prefab");
        EXPECT_EQ(e.Line(), 1);
        EXPECT_NE(std::string(e.what()).find("Cylinder"), std::string::npos) << e.what();
    }
}
