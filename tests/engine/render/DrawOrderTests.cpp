/*
 * Runs the renderer on small scenes and checks what it would draw, in which order and in how many
 * calls. Most tests fill the DrawOrder fixture's scene, call Render, then read the draw records by
 * pass through Names and the totals through LastStats. Both describe the latest Render, so a
 * change to the scene or the quality shows only after another one. The RenderInstall tests instead
 * run a whole headless Runtime, where no pixels exist and screenshots have to fail.
 */
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/SceneHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace Engine;
using namespace RenderTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// Holds a scene with one camera at z = -5 looking along +z, so a larger z means farther away. The
// meshes, materials and sprite are owned here and handed to renderers as plain pointers or
// references, so they have to last through each Render.
class DrawOrder : public ::testing::Test {
protected:
    DrawOrder() { AddCamera(scene, glm::vec3(0, 1, -5), glm::vec3(0, 1, 0)); }

    Material& NewMaterial(const char* name, int queue = 2000, const Shader& shader = Shader::Lit())
    {
        // Each material has its own allocation, so references returned earlier stay valid when the
        // vector grows.
        materials.push_back(std::make_unique<Material>(name, shader));
        materials.back()->SetRenderQueue(queue);
        return *materials.back();
    }

    SpriteRenderer& AddSprite(const char* name, const glm::vec3& position)
    {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetLocalPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        // Sprites made here share one sprite and so one texture, which lets neighbours in the draw
        // order join into one batch.
        sprite.SetSprite(&sprite_);
        return sprite;
    }

    std::vector<std::string> Names(RenderPass pass)
    {
        // Refills the shared records with the draws of all passes; the filter keeps their order.
        // Tests may go on reading records after this call. Names come from the live objects, so
        // call it before destroying a drawn one.
        renderer.GetDrawOrder(records);
        std::vector<std::string> names;
        for (const DrawRecord& r : records)
            if (r.pass == pass) names.push_back(r.renderer->Object().Name());
        return names;
    }

    void Render() { renderer.Render(scene, 540, 960); }

    Scene scene;
    RenderSystem renderer;
    std::unique_ptr<Mesh> box = PrimitiveMeshes::Box();
    std::vector<std::unique_ptr<Material>> materials;
    // Four by four pixels of four bytes make the 64 bytes. The sprite below takes this texture's
    // address, so the texture is declared first.
    Texture texture_{"white", 4, 4, std::vector<std::uint8_t>(64, 255)};
    Sprite sprite_{"white", &texture_, glm::vec4(0, 0, 4, 4)};
    std::vector<DrawRecord> records;
};

} // namespace

TEST_F(DrawOrder, OpaqueByMaterialThenTransparentFarToNearThenAboveTheInterface)
{
    Material& red = NewMaterial("Red");
    Material& green = NewMaterial("Green");
    // A queue of 4101 puts this material in the pass after the interface, although its box is the
    // nearest one.
    Material& over = NewMaterial("Over", 4101);
    // The materials alternate in creation order, so the expected A, C, B, G can only come from
    // grouping by material.
    AddMeshObject(scene, "A", *box, &red, {0, 0, 5});
    AddMeshObject(scene, "B", *box, &green, {1, 0, 6});
    AddMeshObject(scene, "C", *box, &red, {-1, 0, 7});
    AddMeshObject(scene, "D", *box, &over, {0, 0, 3});
    AddSprite("Far", {0, 2, 20});
    AddSprite("Near", {0, 2, 8});
    AddMeshObject(scene, "G", *box, &green, {2, 0, 9});
    Render();

    // The sprites follow the opaque boxes and run from far to near, because blending needs what
    // lies behind to be drawn first.
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("A", "C", "B", "G", "Far", "Near"));
    EXPECT_THAT(Names(RenderPass::AfterInterface), ElementsAre("D"));
    const RenderStats& stats = renderer.LastStats();
    EXPECT_EQ(stats.drawCalls, 4u);       // A and C are one instanced draw, B and G another, the sprites one batch
    EXPECT_EQ(stats.programChanges, 3u);  // Lit instanced, Sprite, Lit above the interface
    EXPECT_EQ(stats.materialChanges, 4u); // Red, Green, the sprites, Over
    // Instancing does not lower this count: five boxes of 12 triangles and two sprites of 2 make
    // 64.
    EXPECT_EQ(stats.triangles, 5u * 12u + 2u * 2u);
}

TEST_F(DrawOrder, SpritesOfOneMaterialAndTextureShareADrawUntilSomethingElseComesBetween)
{
    Texture other{"other", 4, 4, std::vector<std::uint8_t>(64, 128)};
    Sprite otherSprite{"other", &other, glm::vec4(0, 0, 4, 4)};
    Material& glass = NewMaterial("Glass", 3000, Shader::Unlit());
    // Far to near: three of one sprite, one of another texture, two more of the first, a transparent box, one more.
    for (int i = 0; i < 3; ++i) AddSprite("A", {0, 2, 30.0f - i});
    // Sits in depth between the A and B sprites, so its different texture splits sprites that
    // could otherwise share a draw.
    AddSprite("Other", {0, 2, 26}).SetSprite(&otherSprite);
    AddSprite("B", {0, 2, 25});
    AddSprite("B", {0, 2, 24});
    AddMeshObject(scene, "Glass", *box, &glass, {0, 2, 20});
    AddSprite("C", {0, 2, 10});
    Render();

    ASSERT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("A", "A", "A", "Other", "B", "B", "Glass", "C"));
    std::vector<std::uint32_t> calls;
    for (const DrawRecord& r : records) calls.push_back(r.drawCall);
    // The B sprites match the A sprites but get call 2 rather than 0, since joining them would
    // draw them before Other, which is farther away. The glass box cuts off C in the same way.
    EXPECT_THAT(calls, ElementsAre(0u, 0u, 0u, 1u, 2u, 2u, 3u, 4u));
    EXPECT_EQ(renderer.LastStats().drawCalls, 5u);
    EXPECT_EQ(renderer.LastStats().spriteQuads, 7u);
    // Seven sprites of two triangles and one box of twelve: 26.
    EXPECT_EQ(renderer.LastStats().triangles, 7u * 2u + 12u);
}

TEST_F(DrawOrder, OnlyLiveCamerasLightsAndRenderersAreLookedAt)
{
    // Cameras are found by kind in creation order: the first live one draws, a disabled one does not.
    Material& m = NewMaterial("M");
    auto& box1 = AddMeshObject(scene, "Box", *box, &m, {0, 0, 5});
    Render();
    EXPECT_EQ(renderer.LastStats().drawCalls, 1u);
    box1.SetEnabled(false);
    Render();
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u);
    box1.SetEnabled(true);
    scene.Find("Camera")->GetComponent<Camera>()->SetEnabled(false);
    Render();
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u) << "no live camera, nothing drawn";
    scene.Find("Camera")->GetComponent<Camera>()->SetEnabled(true);
    // Destroys the object together with its renderer, so box1 must not be used after this.
    scene.Destroy(box1.Object());
    Render();
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u);
    // The lists by kind have to drop the destroyed renderer while the camera, enabled again, is
    // back in its own list.
    EXPECT_EQ(scene.LiveOfKind(ComponentKind::Renderer).size(), 0u);
    EXPECT_EQ(scene.LiveOfKind(ComponentKind::Camera).size(), 1u);
}

// Depth works against the expected order: Late is the nearest box and yet comes last, and Lit is
// the farthest and still precedes Unlit. Queue 1000 goes first, 2450 last, and the shader settles
// the tie at 2000.
TEST_F(DrawOrder, QueueComesBeforeShaderAndShaderBeforeMaterial)
{
    Material& late = NewMaterial("Late", 2450);
    Material& unlit = NewMaterial("Unlit", 2000, Shader::Unlit());
    Material& early = NewMaterial("Early", 1000);
    Material& lit = NewMaterial("Lit", 2000);
    AddMeshObject(scene, "Late", *box, &late, {0, 0, 5});
    AddMeshObject(scene, "Unlit", *box, &unlit, {0, 0, 6});
    AddMeshObject(scene, "Early", *box, &early, {0, 0, 7});
    AddMeshObject(scene, "Lit", *box, &lit, {0, 0, 8});
    Render();
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Early", "Lit", "Unlit", "Late"));
}

TEST_F(DrawOrder, OneMaterialsDrawsGoNearToFar)
{
    Material& m = NewMaterial("M");
    // Added from far to near, so neither creation order nor the transparent order gives the
    // expected result. Near first lets the depth test reject hidden pixels behind it.
    AddMeshObject(scene, "Far", *box, &m, {0, 0, 30});
    AddMeshObject(scene, "Mid", *box, &m, {0, 0, 15});
    AddMeshObject(scene, "Near", *box, &m, {0, 0, 2});
    Render();
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Near", "Mid", "Far"));
}

TEST_F(DrawOrder, APropertyBlockKeepsTheSharedMaterialButCountsAsAChange)
{
    Material& shared = NewMaterial("Shared");
    auto& a = AddMeshObject(scene, "A", *box, &shared, {0, 0, 5});
    AddMeshObject(scene, "B", *box, &shared, {1, 0, 5});
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    // The block changes the colour for this renderer only. Both records still name the shared
    // material, but the two boxes can't use the same values, so two material changes are counted
    // instead of one.
    a.SetPropertyBlock(block);
    Render();
    renderer.GetDrawOrder(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].material, &shared);
    EXPECT_EQ(records[1].material, &shared);
    EXPECT_EQ(renderer.LastStats().materialChanges, 2u);
}

struct ShadowCase {
    const char* name;
    LightShadows shadows;
    float strength;
    bool expectShadowPass;
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

// DrawOrder already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShadowCasting : public DrawOrder, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowCasting, ModesDecideWhoIsDrawnAndWhoCasts)
{
    auto& light = AddLight(scene, glm::vec3(0.3f, -1, 0.2f), GetParam().strength);
    light.SetShadows(GetParam().shadows);
    Material& m = NewMaterial("M");
    const std::pair<const char*, ShadowCastingMode> modes[] = {{"Off", ShadowCastingMode::Off},
                                                               {"On", ShadowCastingMode::On},
                                                               {"TwoSided", ShadowCastingMode::TwoSided},
                                                               {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}};
    float x = -3;
    // x is raised before each use, which places the boxes at -1.5, 0, 1.5 and 3 so that they stand
    // side by side.
    for (const auto& [name, mode] : modes) AddMeshObject(scene, name, *box, &m, {x += 1.5f, 0, 5}).SetShadowCasting(mode);
    Render();

    // ShadowsOnly is absent from the visible pass, and Off is absent from the shadow pass below.
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Off", "On", "TwoSided"));
    if (GetParam().expectShadowPass)
        EXPECT_THAT(Names(RenderPass::Shadow), UnorderedElementsAre("On", "TwoSided", "ShadowsOnly"));
    else
        EXPECT_THAT(Names(RenderPass::Shadow), ElementsAre());
    // On and ShadowsOnly cull alike and share one instanced draw; TwoSided draws both faces.
    EXPECT_EQ(renderer.LastStats().shadowDrawCalls, GetParam().expectShadowPass ? 2u : 0u);
}

// A weak light still needs its shadow pass; only a strength of zero or a light set to no shadows
// does without it.
INSTANTIATE_TEST_SUITE_P(Lights, ShadowCasting,
                         ::testing::Values(ShadowCase{"HardFull", LightShadows::Hard, 1.0f, true},
                                           ShadowCase{"HardWeak", LightShadows::Hard, 0.4f, true},
                                           ShadowCase{"StrengthZero", LightShadows::Hard, 0.0f, false},
                                           ShadowCase{"NoShadows", LightShadows::None, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrder, HiddenEmptyAndOutOfViewRenderersAreNotDrawn)
{
    Material& m = NewMaterial("M");
    AddMeshObject(scene, "Shown", *box, &m, {0, 0, 5});
    AddMeshObject(scene, "Disabled", *box, &m, {0, 0, 5}).SetEnabled(false);
    AddMeshObject(scene, "Inactive", *box, &m, {0, 0, 5}).Object().SetActive(false);
    AddMeshObject(scene, "NoMaterial", *box, nullptr, {0, 0, 5});
    AddMeshObject(scene, "Behind", *box, &m, {0, 0, -20});
    AddMeshObject(scene, "Beyond", *box, &m, {0, 0, 5000});
    auto& emptyFilter = AddMeshObject(scene, "NoMesh", *box, &m, {0, 0, 5});
    emptyFilter.Object().GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    Render();
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Shown"));
    // Just Behind and Beyond count as culled. The disabled, inactive, material-less and mesh-less
    // objects are dropped before the view test and don't enter this number.
    EXPECT_EQ(renderer.LastStats().culled, 2u);
}

TEST_F(DrawOrder, EachSubMeshDrawsWithItsOwnMaterialSlot)
{
    // Uses a box of its own, because splitting the fixture's would change it for other objects
    // that draw it.
    auto mesh = PrimitiveMeshes::Box();
    const auto n = static_cast<std::uint32_t>(mesh->Indices().size());
    // Each entry is a first index and a count. A box has 12 triangles, so its 36 indices split
    // into 18 and 18, which keeps whole triangles; n - n / 2 gives the second part whatever is
    // left. Apply then passes the edit on.
    mesh->SubMeshes() = {{0, n / 2}, {n / 2, n - n / 2}};
    mesh->Apply();
    Material& first = NewMaterial("First");
    Material& second = NewMaterial("Second");
    auto& two = AddMeshObject(scene, "Two", *mesh, &first, {0, 0, 5});
    Material* both[] = {&first, &second};
    // Slot i belongs to sub-mesh i, so this replaces the single material given above with one for
    // each half.
    two.SetSharedMaterials(both);
    AddMeshObject(scene, "One", *mesh, &second, {0, 0, 6}); // only sub-mesh 0 has a material
    Render();
    renderer.GetDrawOrder(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].material, &first);
    EXPECT_EQ(records[0].subMesh, 0u);
    // Both remaining draws use Second, so depth decides: Two at z = 5 comes before One at z = 6.
    EXPECT_EQ(records[1].renderer, &two);
    EXPECT_EQ(records[1].subMesh, 1u);
    EXPECT_EQ(records[2].subMesh, 0u);
}

TEST_F(DrawOrder, ASkinnedBodyIsKeptInViewByItsBonesNotItsBindPose)
{
    auto mesh = std::make_unique<Mesh>("Middle");
    mesh->Positions() = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 1}};
    // The names match the Tail and Head objects created below the root, which is how the joints
    // meet their bones.
    mesh->Skin().jointNames = {"Tail", "Head"};
    mesh->Skin().inverseBindMatrices = {glm::mat4(1.0f), glm::mat4(1.0f)};
    mesh->Skin().joints.assign(3, glm::u8vec4(0, 1, 0, 0));
    // With identity bind matrices and equal weights, a vertex lands at the average of the two
    // bones. Tail at (50, 0, 5) and Head at (50, 0, 7) take the vertex (-0.5, 0, 0) to (49.5, 0,
    // 6).
    mesh->Skin().weights.assign(3, glm::vec4(0.5f, 0.5f, 0, 0));
    mesh->Apply();
    Material& m = NewMaterial("Body");
    auto& root = scene.CreateObject("Racer");
    scene.CreateObject("Tail", &root).GetTransform().SetLocalPosition({50, 0, 5});
    scene.CreateObject("Head", &root).GetTransform().SetLocalPosition({50, 0, 7});
    auto& skinned = scene.CreateObject("Middle", &root).AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh.get());
    skinned.SetSharedMaterial(&m);
    // Comes after the bones and the mesh are in place, as it ties the mesh's joints to objects
    // under this root.
    skinned.BindBones(root);
    // The unposed mesh lies in front of the camera, the posed one far to its side.
    Render();
    EXPECT_TRUE(Names(RenderPass::BeforeInterface).empty());
    EXPECT_EQ(renderer.LastStats().culled, 1u);
    auto& camera = scene.Find("Camera")->GetTransform();
    // Shifts the camera by the same 50 units as the bones, so the posed body is now straight ahead
    // and the unposed place is out of view.
    camera.SetLocalPosition(camera.LocalPosition() + glm::vec3(50, 0, 0));
    Render();
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Middle"));
}

TEST_F(DrawOrder, InterfaceRunsAreCountedAndNothingIsDrawnWithoutACamera)
{
    UiDrawList ui;
    const glm::vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // One quad without a texture and two with the same one form two runs, hence two interface draw
    // calls for three quads.
    ui.AddQuad(nullptr, corners, uvs, glm::vec4(1.0f));
    ui.AddQuad(&texture_, corners, uvs, glm::vec4(1.0f));
    ui.AddQuad(&texture_, corners, uvs, glm::vec4(1.0f));
    renderer.SetUiDrawList(&ui);
    Material& m = NewMaterial("M");
    AddMeshObject(scene, "A", *box, &m, {0, 0, 5});
    Render();
    EXPECT_EQ(renderer.LastStats().uiDrawCalls, 2u);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1u);

    scene.Find("Camera")->SetActive(false);
    Render();
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u);
    // The interface needs no camera, so its two calls remain while the scene's count drops to
    // zero.
    EXPECT_EQ(renderer.LastStats().uiDrawCalls, 2u);
}

TEST(RenderInstall, HeadlessRuntimeRendersWithTheNullBackend)
{
    RuntimeOptions options;
    options.headless = true;
    // Run returns after this many frames, which is what makes the frame count below exact.
    options.frames = 3;
    Runtime runtime(options);
    RenderSystem& renderer = RenderSystem::Install(runtime);
    EXPECT_EQ(RenderSystem::Current(), &renderer);
    EXPECT_FALSE(renderer.HasGraphics());
    auto box = PrimitiveMeshes::Box();
    Material m("M");
    AddCamera(runtime.GetScene(), glm::vec3(0, 0, -5), glm::vec3(0.0f));
    AddMeshObject(runtime.GetScene(), "Box", *box, &m, glm::vec3(0.0f));
    EXPECT_EQ(runtime.Run(), 0);
    EXPECT_EQ(renderer.FramesRendered(), 3u);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1u);

    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // Without graphics there is no image to read back; this call says so by returning false, while
    // SaveScreenshot throws with the path in its message.
    EXPECT_FALSE(renderer.ReadLastFrame(pixels, w, h));
    try {
        renderer.SaveScreenshot("/tmp/never.png");
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        FAIL() << "a screenshot without graphics must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("/tmp/never.png"));
    }
}

TEST(RenderInstall, AScreenshotThatCannotBeTakenMakesTheRunUnsound)
{
    RuntimeOptions options;
    options.headless = true;
    options.frames = 2;
    Runtime runtime(options);
    // Asks for the picture at the last of the two frames. The failure can't be thrown to this
    // caller, so it has to show in the exit code of Run.
    RenderSystem::Install(runtime).SaveScreenshotAtExit("/tmp/es-render-never.png", options.frames);
    EXPECT_NE(runtime.Run(), 0);
    EXPECT_FALSE(std::filesystem::exists("/tmp/es-render-never.png"));
}

TEST_F(DrawOrder, AQualityWithoutShadowsDrawsNoShadowMapAndLeavesTheLightAlone)
{
    Light& sun = AddLight(scene, {0.3f, -1, 0.5f}, 1.0f);
    Material& m = NewMaterial("M");
    AddMeshObject(scene, "Box", *box, &m, {0, 0, 5});
    Render();
    // Proves that this scene does cast a shadow at first, without which the zero below would say
    // nothing.
    ASSERT_GT(renderer.LastStats().shadowDrawCalls, 0u);

    // Full scale, no shadows, no multisampling: only the shadows differ in what is checked here.
    renderer.SetQuality({1.0f, false, 0});
    Render();
    EXPECT_EQ(renderer.LastStats().shadowDrawCalls, 0u);
    EXPECT_THAT(Names(RenderPass::Shadow), ElementsAre());
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Box")) << "the scene itself is drawn as before";
    // The quality is the renderer's own setting; the light component must stay as the scene set
    // it, so that shadows return later.
    EXPECT_TRUE(sun.CastsShadows());

    // Empty braces mean the default quality, which has shadows switched on.
    renderer.SetQuality({});
    Render();
    EXPECT_GT(renderer.LastStats().shadowDrawCalls, 0u);
}

TEST_F(DrawOrder, TheQualityIsKeptWithinWhatTheRendererCanDo)
{
    struct Row {
        RenderQuality asked;
        float scale;
        int msaa;
    };
    // The scale is held between 0.25 and 1 and the sample count between 0 and 16. NaN has a row of
    // its own because comparisons with it are false, so a plain clamp could let it through; it
    // must become 1.
    const Row rows[] = {{{0.5f, true, 4}, 0.5f, 4},
                        {{0.0f, true, 0}, 0.25f, 0},
                        {{-3.0f, true, 0}, 0.25f, 0},
                        {{2.0f, true, 0}, 1.0f, 0},
                        {{std::numeric_limits<float>::quiet_NaN(), true, 0}, 1.0f, 0},
                        {{1.0f, true, -2}, 1.0f, 0},
                        {{1.0f, true, 64}, 1.0f, 16}};
    for (const Row& r : rows) {
        renderer.SetQuality(r.asked);
        // Exact comparison is fine, since 0.25, 0.5 and 1 have exact float values.
        EXPECT_EQ(renderer.Quality().renderScale, r.scale) << r.asked.renderScale;
        EXPECT_EQ(renderer.Quality().msaa, r.msaa) << r.asked.msaa;
    }
}

namespace {

// The alpha that counts is the block's if there is one, otherwise the material's; the blend mode
// then decides whether it matters.
struct TransparencyCase {
    const char* name;
    BlendMode blend;
    float materialAlpha;
    float overrideAlpha; // below 0: no property block
    bool drawn;
};
void PrintTo(const TransparencyCase& c, std::ostream* os) { *os << c.name; }

class FullyTransparent : public DrawOrder, public ::testing::WithParamInterface<TransparencyCase> {};

} // namespace

TEST_P(FullyTransparent, BlendedDrawsWithoutAlphaAreLeftOutButStillCastTheirShadow)
{
    AddLight(scene, glm::vec3(0.3f, -1, 0.2f), 1.0f);
    Material& m = NewMaterial("Glass", 3000);
    m.SetBlend(GetParam().blend);
    m.SetColor({0.5f, 0.5f, 0.5f, GetParam().materialAlpha});
    auto& r = AddMeshObject(scene, "Glass", *box, &m, {0, 0, 5});
    // Zero is a real override that hides the box, so only negative values stand for no block.
    if (GetParam().overrideAlpha >= 0.0f) {
        MaterialPropertyBlock block;
        block.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, GetParam().overrideAlpha});
        r.SetPropertyBlock(block);
    }
    // An opaque neighbour shows that the pass still runs when the glass is left out; its lower
    // queue puts it first.
    AddMeshObject(scene, "Solid", *box, &NewMaterial("Solid"), {1.5f, 0, 5});
    Render();

    if (GetParam().drawn)
        EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Solid", "Glass"));
    else
        EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Solid"));
    // Draws skipped for lack of alpha have a counter of their own, separate from culled.
    EXPECT_EQ(renderer.LastStats().invisible, GetParam().drawn ? 0u : 1u);
    // The glass casts in each case, even when it is left out of the visible pass.
    EXPECT_THAT(Names(RenderPass::Shadow), UnorderedElementsAre("Solid", "Glass"));
}

// An alpha of 0.01 is still drawn, so the cut lies below that. Opaque blending ignores alpha, and
// the two block cases show that the block wins over the material both ways.
INSTANTIATE_TEST_SUITE_P(Colours, FullyTransparent,
                         ::testing::Values(TransparencyCase{"AlphaBlendedWithoutAlpha", BlendMode::Alpha, 0.0f, -1.0f,
                                                            false},
                                           TransparencyCase{"AdditiveWithoutAlpha", BlendMode::Additive, 0.0f, -1.0f, false},
                                           TransparencyCase{"AlmostTransparent", BlendMode::Alpha, 0.01f, -1.0f, true},
                                           TransparencyCase{"OpaqueIgnoresAlpha", BlendMode::Opaque, 0.0f, -1.0f, true},
                                           TransparencyCase{"BlockTakesTheAlphaAway", BlendMode::Alpha, 1.0f, 0.0f, false},
                                           TransparencyCase{"BlockGivesTheAlphaBack", BlendMode::Alpha, 0.0f, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrder, ASpriteWhoseColourHasNoAlphaIsNotDrawn)
{
    AddSprite("Seen", {0, 2, 8});
    // The alpha comes from the sprite renderer's colour here, although the texture itself is fully
    // opaque. The skipped sprite adds no quad to the count.
    AddSprite("Faded", {0, 2, 9}).SetColor({1, 1, 1, 0});
    Render();
    EXPECT_THAT(Names(RenderPass::BeforeInterface), ElementsAre("Seen"));
    EXPECT_EQ(renderer.LastStats().spriteQuads, 1u);
}
