// Repeated meshes drawn as instances, and shadow casters left out of the shadow map, on the offscreen GL context:
// what the backend issues, and that the picture is the one drawing every object alone gives.
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/GlSceneTest.h"
#include "tests/engine/render/SceneHelpers.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using namespace RenderTest;

namespace {

class InstancingGLTest : public GlSceneTest {
protected:
    std::vector<DrawRecord> Order()
    {
        std::vector<DrawRecord> order;
        renderer->GetDrawOrder(order);
        return order;
    }

    // Distinct (mesh, material) pairs among the last frame's draws of `pass`.
    std::size_t Groups(RenderPass pass)
    {
        std::set<std::pair<const Mesh*, const Material*>> groups;
        for (const DrawRecord& r : Order())
            if (r.pass == pass) groups.insert({r.mesh, pass == RenderPass::Shadow ? nullptr : r.material});
        return groups.size();
    }

    std::unique_ptr<Mesh> box = PrimitiveMeshes::Box();
    std::unique_ptr<Mesh> slab = PrimitiveMeshes::Box({2.0f, 0.5f, 1.0f}, "Slab");
    std::unique_ptr<Mesh> ground = PrimitiveMeshes::Plane(40.0f, 80.0f);
};

// A lit, shadowed, fogged field of boxes and slabs, turned and stretched each their own way. `own` gives every
// object a mesh of its own with the same vertices: nothing can then share a draw, in either pass.
void BuildField(Scene& scene, Mesh& box, Mesh& slab, Mesh& ground, Material* const (&kinds)[2], Material& floor,
                std::vector<std::unique_ptr<Mesh>>* own)
{
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.6f, 0.7f, 0.9f, 1.0f});
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(40.0f);
    AddCamera(scene, {0, 7, -9}, {0, 0, 6});
    AddLight(scene, {0.4f, -1, 0.5f}, 0.8f);
    AddMeshObject(scene, "Ground", ground, &floor, {0, 0, 20});
    for (int i = 0; i < 36; ++i) {
        Mesh* mesh = i % 4 == 3 ? &slab : &box;
        if (own) {
            own->push_back(i % 4 == 3 ? PrimitiveMeshes::Box({2.0f, 0.5f, 1.0f}, "Slab") : PrimitiveMeshes::Box());
            mesh = own->back().get();
        }
        auto& r = AddMeshObject(scene, "Thing", *mesh, kinds[i % 2],
                                {(i % 6) * 1.6f - 4.0f, 0.6f + 0.1f * (i % 3), (i / 6) * 2.2f},
                                glm::vec3(0.6f + 0.1f * (i % 3), 0.5f + 0.15f * (i % 4), 0.7f));
        r.Object().GetTransform().SetLocalEulerAngles({5.0f * (i % 3), 17.0f * i, 0.0f});
        // A few that take no shadows: they cannot share a draw with those that do.
        if (i % 7 == 0) r.SetReceiveShadows(false);
    }
}

} // namespace

TEST_F(InstancingGLTest, RepeatedMeshesShareADrawAndThePictureIsTheOneEachDrawnAloneGives)
{
    Material& red = NewMaterial({0.9f, 0.3f, 0.2f, 1});
    Material& blue = NewMaterial({0.2f, 0.4f, 0.9f, 1});
    Material& floor = NewMaterial({0.5f, 0.7f, 0.4f, 1});
    Material* const kinds[2] = {&red, &blue};

    // Alone first: every object has a mesh of its own.
    std::vector<std::unique_ptr<Mesh>> own;
    BuildField(TheScene(), *box, *slab, *ground, kinds, floor, &own);
    Render();
    const std::vector<DrawRecord> aloneOrder = Order();
    const std::uint32_t aloneIssued = renderer->LastBackendStats().drawCalls;
    ASSERT_EQ(aloneIssued, aloneOrder.size()) << "one draw per object and per shadow caster";
    std::vector<std::uint8_t> alone, batched;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadLastFrame(alone, w, h));

    TheScene().Clear();
    BuildField(TheScene(), *box, *slab, *ground, kinds, floor, nullptr);
    Render();
    const RenderStats& built = renderer->LastStats();
    const BackendStats& issued = renderer->LastBackendStats();
    ASSERT_EQ(Order().size(), aloneOrder.size()) << "the same objects are drawn";
    EXPECT_EQ(issued.drawCalls, built.drawCalls + built.shadowDrawCalls) << "the backend issues what the frame plans";
    // Each (mesh, material) pair is one run of instances, split once by the objects that take no shadows.
    const std::size_t sceneGroups = Groups(RenderPass::BeforeInterface);
    EXPECT_GE(built.drawCalls, sceneGroups);
    EXPECT_LE(built.drawCalls, 2 * sceneGroups);
    EXPECT_EQ(built.shadowDrawCalls, Groups(RenderPass::Shadow)) << "the depth pass needs only the mesh";
    EXPECT_LT(issued.drawCalls * 4, aloneIssued);

    ASSERT_TRUE(renderer->ReadLastFrame(batched, w, h));
    ASSERT_EQ(batched.size(), alone.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < batched.size(); ++i) differing += batched[i] != alone[i];
    EXPECT_EQ(differing, 0u) << "the instanced picture equals the one drawn object by object";
}

TEST_F(InstancingGLTest, ObjectsWithPropertiesOfTheirOwnAreDrawnAloneButShareTheirShadowDraw)
{
    // Same mesh and material, but each renderer overrides its colour: the overrides are uniforms of their own draw.
    AddCamera(TheScene(), {0, 6, -8}, {0, 0, 4});
    AddLight(TheScene(), {0.3f, -1, 0.4f}, 1.0f);
    Material& grey = NewMaterial({0.7f, 0.7f, 0.7f, 1});
    for (int i = 0; i < 8; ++i) {
        auto& r = AddMeshObject(TheScene(), "Tinted", *box, &grey, {(i % 4) * 1.5f - 2.2f, 0.5f, (i / 4) * 2.0f});
        MaterialPropertyBlock block; // the renderer keeps a copy
        block.SetColor("_BaseColor", {0.1f * i, 0.5f, 0.2f, 1.0f});
        r.SetPropertyBlock(block);
    }
    Render();
    const RenderStats& built = renderer->LastStats();
    EXPECT_EQ(built.drawCalls, 8u - built.culled);
    EXPECT_EQ(renderer->LastBackendStats().drawCalls, built.drawCalls + built.shadowDrawCalls);
    EXPECT_EQ(built.shadowDrawCalls, 1u) << "their shadows do not depend on colour";
}

namespace {

struct OutOfViewCase {
    const char* name;
    glm::vec3 position;
    bool shadowSeen; // whether its shadow falls on what the camera sees
};
void PrintTo(const OutOfViewCase& c, std::ostream* os) { *os << c.name; }

class OutOfViewCasterGLTest : public InstancingGLTest, public ::testing::WithParamInterface<OutOfViewCase> {};

} // namespace

TEST_P(OutOfViewCasterGLTest, CastsIntoTheShadowMapOnlyWhenItsShadowCanBeSeen)
{
    const glm::vec3 toward = glm::normalize(glm::vec3(0.2f, -1.0f, 0.2f));
    AddCamera(TheScene(), {0, 6, -8}, {0, 0, 6});
    AddLight(TheScene(), toward, 1.0f);
    Material& floor = NewMaterial({0.8f, 0.8f, 0.8f, 1});
    Material& grey = NewMaterial({0.5f, 0.5f, 0.5f, 1});
    AddMeshObject(TheScene(), "Ground", *ground, &floor, {0, 0, 20});
    AddMeshObject(TheScene(), "Seen", *box, &grey, {0, 0.5f, 4});
    Render();
    const std::uint32_t shadowDrawsWithout = renderer->LastStats().shadowDrawCalls;
    ASSERT_GT(shadowDrawsWithout, 0u);
    const Camera& camera = *static_cast<const Camera*>(TheScene().FirstLiveOfKind(ComponentKind::Camera));
    const glm::vec3 target(0.0f, 0.0f, 10.0f);
    const glm::vec3 t = camera.WorldToScreenPoint(target, width, height);
    const float litGround = renderer->PixelAt(static_cast<int>(t.x), static_cast<int>(t.y)).g;

    auto& caster = AddMeshObject(TheScene(), "Caster", *slab, &grey, GetParam().position, glm::vec3(2.0f, 4.0f, 4.0f));
    Render();
    const glm::vec3 s = camera.WorldToScreenPoint(GetParam().position, width, height);
    const bool onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < width && s.y < height;
    ASSERT_FALSE(onScreen) << "the caster itself is out of view";
    ASSERT_EQ(renderer->LastStats().culled, 1u);
    const std::vector<DrawRecord> order = Order();
    const bool casts = std::any_of(order.begin(), order.end(), [&](const DrawRecord& r) {
        return r.pass == RenderPass::Shadow && r.renderer == &caster;
    });
    EXPECT_EQ(casts, GetParam().shadowSeen);
    EXPECT_EQ(renderer->LastBackendStats().drawCalls,
              renderer->LastStats().drawCalls + renderer->LastStats().shadowDrawCalls);
    EXPECT_EQ(renderer->LastStats().shadowDrawCalls, shadowDrawsWithout + (GetParam().shadowSeen ? 1u : 0u));
    const float ground = renderer->PixelAt(static_cast<int>(t.x), static_cast<int>(t.y)).g;
    if (GetParam().shadowSeen)
        EXPECT_LT(ground, litGround - 0.1f) << "its shadow darkens the ground in view";
    else
        EXPECT_EQ(ground, litGround);
}

// The beside case lies inside the box the shadow map covers (its near end is as wide as the far one) but its shadow
// falls farther out; the above case hangs high over the seen ground, up the light from the target point.
INSTANTIATE_TEST_SUITE_P(Casters, OutOfViewCasterGLTest,
                         ::testing::Values(OutOfViewCase{"BesideTheView", {12.0f, 1.0f, 5.0f}, false},
                                           OutOfViewCase{"AboveTheView",
                                                         glm::vec3(0.0f, 0.0f, 10.0f) -
                                                             glm::normalize(glm::vec3(0.2f, -1.0f, 0.2f)) * 30.0f,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });
