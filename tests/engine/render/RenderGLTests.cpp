// Pixel properties of the GL renderer on the offscreen software context.
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/GlSceneTest.h"
#include "tests/engine/render/SceneHelpers.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

using TestSupport::TempFolder;
using namespace Engine;
using namespace RenderTest;

namespace {

::testing::AssertionResult SameColor(const glm::vec4& actual, const glm::vec3& expected, float tolerance = 2.5f / 255.0f)
{
    // Alpha is ignored. The default tolerance allows two and a half steps of an 8-bit channel,
    // enough for rounding but not for a visible difference.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
                   << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}

// A plain average without perceptual weights: pure red, green and blue each give one third.
float Luma(const glm::vec4& c) { return (c.r + c.g + c.b) / 3.0f; }

// Shared base for the pixel tests: they place objects in world space, render, and look up the
// pixel where a world point lands. Screen coordinates start at the bottom left with y growing
// upwards, for pixel reads as well as for interface quads.
class RenderGLTest : public GlSceneTest {
protected:
    glm::vec2 ScreenOf(const Camera& camera, const glm::vec3& world) const
    {
        const glm::vec3 s = camera.WorldToScreenPoint(world, width, height);
        return {s.x, s.y};
    }
    // The cast drops the fraction, which picks the pixel that contains the point.
    glm::vec4 Pixel(const glm::vec2& p) { return renderer->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // All three ambient colours get the same level, so the ambient part of a surface's brightness
    // does not depend on which way it faces.
    void SetAmbient(float level)
    {
        RenderSettings::SetAmbientSkyColor(glm::vec4(level));
        RenderSettings::SetAmbientEquatorColor(glm::vec4(level));
        RenderSettings::SetAmbientGroundColor(glm::vec4(level));
    }

    std::unique_ptr<Mesh> box = PrimitiveMeshes::Box();
    std::unique_ptr<Mesh> ground = PrimitiveMeshes::Plane(200.0f, 200.0f);
    std::unique_ptr<Mesh> quad = PrimitiveMeshes::Quad();
};

} // namespace

TEST_F(RenderGLTest, FogReachesItsColourAtTheFarEdge)
{
    // Far from both the green ground and the blue background, so a match cannot come from either.
    const glm::vec3 fog(0.8f, 0.3f, 0.6f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(glm::vec4(fog, 1.0f));
    RenderSettings::SetFogStartDistance(5.0f);
    RenderSettings::SetFogEndDistance(25.0f);
    auto& camera = AddCamera(TheScene(), {0, 2, 0}, {0, 1.5f, 30});
    camera.SetBackgroundColor({0, 0, 1, 1});
    AddLight(TheScene(), {0.2f, -1, 0.3f}, 0.0f);
    AddMeshObject(TheScene(), "Ground", *ground, &NewMaterial(glm::vec4(0.2f, 0.9f, 0.2f, 1.0f)), {0, 0, 0});
    Render();

    // Both points lie well past the fog's end at 25, where nothing of the ground's own colour may
    // remain.
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {0, 0, 60})), fog));
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {1, 0, 90})), fog));
    // About 4.5 units from the camera, just short of the fog's start at 5.
    const glm::vec4 near = Pixel(ScreenOf(camera, {0, 0, 4}));
    EXPECT_GT(glm::length(glm::vec3(near) - fog), 0.3f) << "the ground before the fog starts keeps its colour";
    // Close to the middle of the 5 to 25 range, so the colour must lie between: measurably off the
    // fog colour, yet nearer to it than the ground in front.
    const glm::vec4 halfway = Pixel(ScreenOf(camera, {0, 0, 15}));
    EXPECT_GT(glm::length(glm::vec3(halfway) - fog), 0.05f);
    EXPECT_LT(glm::length(glm::vec3(halfway) - fog), glm::length(glm::vec3(near) - fog));
    // Two rows below the top edge the view is above the horizon, where no geometry is drawn; fog
    // must not tint the cleared background.
    EXPECT_TRUE(SameColor(Pixel({width / 2.0f, height - 2.0f}), {0, 0, 1})) << "the background is the camera's";
}

struct FacingCase {
    const char* name;
    // The direction in which the light moves, not the direction towards it: {-1, -0.1, 0} strikes
    // the face that looks along +X.
    glm::vec3 lightTravel;
    bool plusXFaceLit;
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class FacingGLTest : public RenderGLTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingGLTest, AFaceTurnedToTheLightIsBrighterThanOneTurnedAway)
{
    // From this corner both the +X and the -Z face are visible, so one frame gives both readings.
    auto& camera = AddCamera(TheScene(), {3, 2.5f, -4}, {0, 0, 0});
    AddLight(TheScene(), GetParam().lightTravel, 0.0f);
    AddMeshObject(TheScene(), "Box", *box, &NewMaterial(glm::vec4(0.8f, 0.8f, 0.8f, 1)), {0, 0, 0});
    Render();
    // Centres of the two faces; the box reaches 0.5 from its origin on each axis.
    const float plusX = Luma(Pixel(ScreenOf(camera, {0.5f, 0, 0})));
    const float minusZ = Luma(Pixel(ScreenOf(camera, {0, 0, -0.5f})));
    if (GetParam().plusXFaceLit)
        EXPECT_GT(plusX, minusZ + 0.3f);
    else
        EXPECT_GT(minusZ, plusX + 0.3f);
}

// Each light is square to one face and edge-on to the other, apart from a slight downward tilt. A
// reversed light direction or normal would therefore fail both cases.
INSTANTIATE_TEST_SUITE_P(Lights, FacingGLTest,
                         ::testing::Values(FacingCase{"FromPlusX", {-1, -0.1f, 0}, true},
                                           FacingCase{"FromMinusZ", {0, -0.1f, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShadowCase {
    const char* name;
    float strength;
    bool receive;
    float expected;   // ground brightness in the shadow: ambient 0.2 + light 0.8 × (1 − strength)
    bool soft = true; // nine compared taps, or one filtered comparison
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowGLTest : public RenderGLTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowGLTest, ShadowsDarkenTheLightByTheirStrength)
{
    // Quality is set before the frame is rendered, so the shadow filtering under test is the one
    // this frame uses.
    RenderQuality quality;
    quality.softShadows = GetParam().soft;
    renderer->SetQuality(quality);
    SetAmbient(0.2f);
    auto& camera = AddCamera(TheScene(), {0, 5, 0}, {0, 0, 8});
    // The light arrives at 0.8 to the ground's normal, so lit ground reads 0.2 + 0.8 = 1.
    AddLight(TheScene(), {0, -0.8f, -0.6f}, GetParam().strength);
    Material& white = NewMaterial(glm::vec4(1.0f));
    AddMeshObject(TheScene(), "Ground", *ground, &white, {0, 0, 0}).SetReceiveShadows(GetParam().receive);
    AddMeshObject(TheScene(), "Blocker", *box, &white, {0, 3, 10}, glm::vec3(2.0f));
    Render();

    // The blocker's centre is 3 above the ground at z = 10. Light falling 0.8 per unit takes 3.75
    // units to land and moves 0.6 × 3.75 = 2.25 back in z, so the shadow centres on z = 7.75. The
    // blocker spans x from -1 to 1, which leaves x = 2 in the light.
    const glm::vec4 lit = Pixel(ScreenOf(camera, {2.0f, 0, 7.75f}));
    const glm::vec4 shaded = Pixel(ScreenOf(camera, {0, 0, 7.75f}));
    EXPECT_TRUE(SameColor(lit, glm::vec3(1.0f)));
    // Slightly wider than the default tolerance, as this value also passes through the shadow
    // comparison.
    EXPECT_TRUE(SameColor(shaded, glm::vec3(GetParam().expected), 3.5f / 255.0f));
}

// Half strength gives 0.2 + 0.8 × 0.5 = 0.6. FullNotReceived expects 1 despite full strength,
// because the ground has opted out of receiving. The two OneTap cases must agree with their soft
// counterparts, since the filter may only change the shadow's edge and not its depth.
INSTANTIATE_TEST_SUITE_P(Strengths, ShadowGLTest,
                         ::testing::Values(ShadowCase{"Zero", 0.0f, true, 1.0f}, ShadowCase{"Half", 0.5f, true, 0.6f},
                                           ShadowCase{"Full", 1.0f, true, 0.2f},
                                           ShadowCase{"FullNotReceived", 1.0f, false, 1.0f},
                                           ShadowCase{"HalfOneTap", 0.5f, true, 0.6f, false},
                                           ShadowCase{"FullOneTap", 1.0f, true, 0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGLTest, OneFilteredShadowComparisonGivesNarrowerEdgesThanNine)
{
    // The blocker's shadow crosses the row of ground at z = 7.75; count the pixels between shadow and light.
    SetAmbient(0.2f);
    auto& camera = AddCamera(TheScene(), {0, 5, 0}, {0, 0, 8});
    AddLight(TheScene(), {0, -0.8f, -0.6f}, 1.0f);
    Material& white = NewMaterial(glm::vec4(1.0f));
    AddMeshObject(TheScene(), "Ground", *ground, &white, {0, 0, 0});
    AddMeshObject(TheScene(), "Blocker", *box, &white, {0, 3, 10}, glm::vec3(2.0f));
    // The camera is not rolled, so ground points with the same z share one pixel row.
    const int row = static_cast<int>(ScreenOf(camera, {0, 0, 7.75f}).y);
    // Renders the same scene at the given softness and returns the number of edge pixels in the
    // row. The scene is not rebuilt between calls, so the filter is the only difference.
    const auto penumbra = [&](bool soft) {
        RenderQuality quality;
        quality.softShadows = soft;
        quality.shadowMapSize = 512; // texels wide enough to see the edge's width
        renderer->SetQuality(quality);
        Render();
        int between = 0, dark = 0;
        for (int x = 0; x < width; ++x) {
            const float l = Luma(renderer->PixelAt(x, row));
            // Full shadow reads 0.2 and full light 1, so values between 0.25 and 0.95 belong to
            // the edge. The comparison adds 0 or 1 to the count.
            between += l > 0.25f && l < 0.95f;
            dark += l <= 0.25f;
        }
        // Without this guard a missing shadow would give zero edge pixels and could pass for a
        // very narrow edge.
        EXPECT_GT(dark, 10) << "the shadow crosses the row";
        return between;
    };
    const int nine = penumbra(true);
    const int one = penumbra(false);
    EXPECT_GT(one, 0) << "the filtered comparison still blends the edge";
    EXPECT_LT(one, nine);
    // The third call switches back to soft, so a filter setting left over from the previous call
    // would show up as a different count.
    EXPECT_EQ(penumbra(true), nine) << "the map's filtering follows the quality back";
}

TEST_F(RenderGLTest, PropertyBlocksColourOneRendererAndNotItsNeighbour)
{
    auto& camera = AddCamera(TheScene(), {0, 0, -6}, {0, 0, 0});
    // Unlit, so the pixels can be compared with the material colours directly, without lights or
    // ambient.
    Material& shared = NewMaterial(glm::vec4(0, 0, 1, 1), Shader::Unlit());
    auto& tinted = AddMeshObject(TheScene(), "Tinted", *box, &shared, {-1.5f, 0, 0});
    AddMeshObject(TheScene(), "Plain", *box, &shared, {0, 0, 0});
    auto& flashed = AddMeshObject(TheScene(), "Flashed", *box, &shared, {1.5f, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    tinted.SetPropertyBlock(block);
    // Empties the block before it is reused; otherwise the flashed box would also receive the red
    // base colour. The tinted box keeps its red, because the renderer holds what it was given.
    block.Clear();
    block.SetColor("_FinalColor", glm::vec4(1, 1, 1, 0.5f));
    flashed.SetPropertyBlock(block);
    Render();

    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {-1.5f, 0, -0.5f})), {1, 0, 0}));
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {0, 0, -0.5f})), {0, 0, 1}));
    // The alpha of _FinalColor acts as a mixing weight: half of blue (0, 0, 1) plus half of white
    // gives (0.5, 0.5, 1).
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {1.5f, 0, -0.5f})), {0.5f, 0.5f, 1}));
    EXPECT_EQ(shared.Color(), glm::vec4(0, 0, 1, 1));
}

struct TilingCase {
    const char* name;
    glm::vec4 scaleOffset;
    bool white[4]; // quarters of the quad, left to right
};

void PrintTo(const TilingCase& c, std::ostream* os) { *os << c.name; }

class TilingGLTest : public RenderGLTest, public ::testing::WithParamInterface<TilingCase> {};

TEST_P(TilingGLTest, BaseMapScaleAndOffsetMoveTheTexture)
{
    // Left texel black, right texel white.
    Texture halves("halves", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    // Point filtering keeps the border between the two texels hard, so each quarter reads as pure
    // black or pure white.
    halves.SetFilter(TextureFilter::Point);
    auto& camera = AddCamera(TheScene(), {0, 0, -5}, {0, 0, 0});
    Material& m = NewMaterial(glm::vec4(1.0f), Shader::Unlit());
    m.SetTexture("_BaseMap", &halves);
    // The quad's origin is its lower left corner, so moving it by -2 and scaling it by 4 makes it
    // span -2 to 2 in x and y.
    auto& r = AddMeshObject(TheScene(), "Quad", *quad, &m, {-2, -2, 0}, glm::vec3(4, 4, 1));
    MaterialPropertyBlock block;
    block.SetVector("_BaseMap_ST", GetParam().scaleOffset);
    r.SetPropertyBlock(block);
    Render();
    for (int q = 0; q < 4; ++q) {
        // Samples the middle of each quarter, at x = -1.5, -0.5, 0.5 and 1.5, which is u = 0.125,
        // 0.375, 0.625 and 0.875 before tiling. With scale 2 the second becomes 0.75 and reads
        // white. With offset 0.5 the third becomes 1.125, wraps to 0.125 and reads black.
        const glm::vec4 c = Pixel(ScreenOf(camera, {-2.0f + 0.5f + q, 0, 0}));
        EXPECT_TRUE(SameColor(c, glm::vec3(GetParam().white[q] ? 1.0f : 0.0f))) << "quarter " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiling, TilingGLTest,
                         ::testing::Values(TilingCase{"Plain", {1, 1, 0, 0}, {false, false, true, true}},
                                           TilingCase{"Twice", {2, 1, 0, 0}, {false, true, false, true}},
                                           TilingCase{"Shifted", {1, 1, 0.5f, 0}, {true, true, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverlayCase {
    const char* name;
    int queue;
    bool boxOnTop;
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayGLTest : public RenderGLTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayGLTest, Queue4101IsDrawnOverTheInterface)
{
    auto& camera = AddCamera(TheScene(), {0, 0, -5}, {0, 0, 0});
    Material& red = NewMaterial(glm::vec4(1, 0, 0, 1), Shader::Unlit());
    // The queue is the only thing that differs between the two cases; the scene and the panel stay
    // the same.
    red.SetRenderQueue(GetParam().queue);
    AddMeshObject(TheScene(), "Box", *box, &red, {0, 0, 0}, glm::vec3(2.0f));
    // Something nearer than the box that only the queue 4101 box ignores.
    AddMeshObject(TheScene(), "Near", *box, &NewMaterial(glm::vec4(1, 1, 0, 1), Shader::Unlit()), {0.4f, 0, -2},
                  glm::vec3(0.5f));
    UiDrawList ui;
    // The box is scaled to 2, so its front face lies at z = -1. The panel is a square of 20 pixels
    // around that point.
    const glm::vec2 centre = ScreenOf(camera, {0, 0, -1});
    const glm::vec2 corners[4] = {centre - 10.0f, centre + glm::vec2(10, -10), centre + 10.0f, centre + glm::vec2(-10, 10)};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ui.AddQuad(nullptr, corners, uvs, glm::vec4(0, 1, 0, 1));
    // The renderer is given the address of the list, so the list has to live until the frame has
    // been rendered.
    renderer->SetUiDrawList(&ui);
    Render();

    EXPECT_TRUE(SameColor(Pixel(centre), GetParam().boxOnTop ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
    // Outside the panel the box shows either way.
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {-0.8f, 0.8f, -1})), {1, 0, 0}));
    // Above the interface the depth starts afresh: the queue 4101 box covers nearer scenery too.
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {0.4f, 0, -2.25f})),
                          GetParam().boxOnTop ? glm::vec3(1, 0, 0) : glm::vec3(1, 1, 0)));
}

// 2000 puts the box among the ordinary opaque scenery below the interface, and 4101 above it.
INSTANTIATE_TEST_SUITE_P(Queues, OverlayGLTest,
                         ::testing::Values(OverlayCase{"Opaque2000", 2000, false}, OverlayCase{"Above4101", 4101, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderGLTest, InterfaceQuadsAppearWherePlaced)
{
    UiDrawList ui;
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners are in frame pixels, in the same order as the texture coordinates: lower left, lower
    // right, upper right, upper left.
    const glm::vec2 blue[4] = {{20, 30}, {60, 30}, {60, 80}, {20, 80}};
    ui.AddQuad(nullptr, blue, uvs, glm::vec4(0, 0, 1, 1));
    const glm::vec2 half[4] = {{100, 30}, {140, 30}, {140, 80}, {100, 80}};
    ui.AddQuad(nullptr, half, uvs, glm::vec4(1, 1, 1, 0.5f));
    // Bottom row red, top row green.
    Texture rows("rows", 2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    rows.SetFilter(TextureFilter::Point);
    const glm::vec2 textured[4] = {{100, 150}, {140, 150}, {140, 190}, {100, 190}};
    ui.AddQuad(&rows, textured, uvs, glm::vec4(1.0f));
    renderer->SetUiDrawList(&ui);
    Render(); // no camera: cleared to black

    EXPECT_TRUE(SameColor(renderer->PixelAt(40, 55), {0, 0, 1}));
    // This and the next check sit one pixel inside opposite corners, and the loop below probes two
    // pixels outside each side. Together they catch a quad that is shifted, flipped or wrongly
    // scaled.
    EXPECT_TRUE(SameColor(renderer->PixelAt(21, 31), {0, 0, 1}));
    EXPECT_TRUE(SameColor(renderer->PixelAt(59, 79), {0, 0, 1}));
    for (const auto& [x, y] : {std::pair{18, 55}, std::pair{62, 55}, std::pair{40, 28}, std::pair{40, 82}})
        EXPECT_TRUE(SameColor(renderer->PixelAt(x, y), {0, 0, 0})) << x << "," << y;
    // White at alpha 0.5 over the black clear colour gives mid grey.
    EXPECT_TRUE(SameColor(renderer->PixelAt(120, 55), glm::vec3(0.5f), 3.0f / 255.0f));
    // Low y shows the first row of the texture data, so texture rows run bottom to top just like
    // the screen.
    EXPECT_TRUE(SameColor(renderer->PixelAt(120, 155), {1, 0, 0}));
    EXPECT_TRUE(SameColor(renderer->PixelAt(120, 185), {0, 1, 0}));
}

TEST_F(RenderGLTest, ASkinnedBodyReachesFromTailToHead)
{
    // Looks at the body from the side, so its length along z runs across the frame.
    auto& camera = AddCamera(TheScene(), {12, 0, 3}, {0, 0, 3});
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto mesh = PrimitiveMeshes::Box(glm::vec3(0.6f, 0.6f, 1.0f), "Middle");
    // Bind the box (z −0.5..0.5) so its back follows Tail and its front follows Head.
    for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
        // Each vertex follows exactly one joint with full weight: index 1 is Head and index 0 is
        // Tail, as in the order of jointNames below.
        const bool front = mesh->Positions()[i].z > 0.0f;
        mesh->Skin().joints.push_back(glm::u8vec4(front ? 1 : 0, 0, 0, 0));
        mesh->Skin().weights.push_back(glm::vec4(1, 0, 0, 0));
    }
    mesh->Skin().jointNames = {"Tail", "Head"};
    // These undo the bind pose, in which Tail sits at z = -0.5 and Head at z = 0.5. Each half of
    // the box then lies at z = 0 relative to its joint, so its end face goes exactly where the
    // joint goes.
    mesh->Skin().inverseBindMatrices = {glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0.5f)),
                                        glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -0.5f))};
    // Comes after the skin has been filled in, so that the joints and weights belong to what is
    // applied.
    mesh->Apply();
    auto& root = TheScene().CreateObject("Racer");
    TheScene().CreateObject("Tail", &root);
    auto& head = TheScene().CreateObject("Head", &root);
    auto& body = TheScene().CreateObject("Middle", &root).AddComponent<SkinnedMeshRenderer>();
    body.SetSharedMesh(mesh.get());
    body.SetSharedMaterial(&NewMaterial(glm::vec4(1, 0, 0, 1), Shader::Unlit()));
    // Called once Tail and Head exist under the root, with the names listed in jointNames.
    body.BindBones(root);

    // The camera stays put, so both screen points hold for the two frames below.
    const glm::vec2 nearEnd = ScreenOf(camera, {0, 0, 0.3f});
    const glm::vec2 farEnd = ScreenOf(camera, {0, 0, 5.7f});
    // The body now spans z from 0 to 2: it covers 0.3 but leaves 5.7 empty. With the head at 6 it
    // has to stretch over both points, which fails if the mesh is drawn without its bones.
    head.GetTransform().SetLocalPosition({0, 0, 2});
    Render();
    EXPECT_TRUE(SameColor(Pixel(nearEnd), {1, 0, 0}));
    EXPECT_TRUE(SameColor(Pixel(farEnd), {0, 0, 0}));
    head.GetTransform().SetLocalPosition({0, 0, 6});
    Render();
    EXPECT_TRUE(SameColor(Pixel(nearEnd), {1, 0, 0}));
    EXPECT_TRUE(SameColor(Pixel(farEnd), {1, 0, 0}));
}

TEST_F(RenderGLTest, AnInstalledRendererWritesTheWantedFrameTopRowFirst)
{
    TempFolder dir;
    const auto path = dir.Path() / "shots" / "frame.png";
    // The fixture's own renderer is released before another one is installed on the same runtime.
    renderer.reset();
    RenderSystem& installed = RenderSystem::Install(*runtime);
    // Asks for frame 2, which is why the runtime is stepped exactly twice before it quits.
    installed.SaveScreenshotAtExit(path, 2);
    auto& camera = AddCamera(TheScene(), {0, 0, -5}, {0, 0, 0});
    camera.SetBackgroundColor({0, 0, 1, 1});
    UiDrawList ui;
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // With y growing upwards, the ten rows ending at the frame height are the top of the picture.
    const glm::vec2 topStrip[4] = {{0, h - 10}, {w, h - 10}, {w, h}, {0, h}};
    ui.AddQuad(nullptr, topStrip, uvs, glm::vec4(1, 0, 0, 1));
    installed.SetUiDrawList(&ui);
    runtime->Step(1.0f / 60.0f);
    runtime->Step(1.0f / 60.0f);
    runtime->Quit();

    int pw = 0, ph = 0, channels = 0;
    // The final argument forces four channels whatever the file stores, so the offsets below can
    // count four bytes per pixel.
    stbi_uc* png = stbi_load(path.string().c_str(), &pw, &ph, &channels, 4);
    ASSERT_NE(png, nullptr) << path;
    EXPECT_EQ(pw, width);
    EXPECT_EQ(ph, height);
    EXPECT_EQ(png[0], 255); // first row of the file: the red strip at the top
    EXPECT_EQ(png[2], 0);
    // Byte offset of the first pixel in the last row: the rows before it, times the width, times
    // four. Adding 2 reaches its blue channel. A picture written upside down would swap the two
    // colours.
    const std::size_t last = (static_cast<std::size_t>(ph - 1) * pw) * 4;
    EXPECT_EQ(png[last], 0); // last row: the blue background at the bottom
    EXPECT_EQ(png[last + 2], 255);
    stbi_image_free(png);
    // Taking the screenshot must not turn a normal quit into a failure.
    EXPECT_EQ(runtime->ExitCode(), 0);
}

TEST_F(RenderGLTest, F12WritesTheNextFrameIntoTheScreenshotFolder)
{
    TempFolder dir;
    renderer->SetScreenshotFolder(dir.Path());
    AddCamera(TheScene(), {0, 0, -5}, {0, 0, 0});
    Render();
    // Rendering alone writes nothing; only a key press may produce a file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    // The press only registers a request. The picture is taken from the frame rendered next, so
    // Render has to follow.
    renderer->HandleEvent(press);
    Render();
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(shots[0].filename().string().rfind("screenshot-", 0), 0u);
    int w = 0, h = 0, channels = 0;
    // Reads the size from the file's header without decoding the pixels, and also shows that the
    // file is a valid image.
    ASSERT_NE(stbi_info(shots[0].string().c_str(), &w, &h, &channels), 0);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    Render(); // one request, one picture
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(RenderGLTest, BatchedSpritesKeepTheirOwnColourPlaceAndTextureHalf)
{
    // A texture whose left half is white and right half black; each sprite shows only its left half.
    std::vector<std::uint8_t> rgba(4 * 2 * 4, 255);
    // Clears red, green and blue in columns 2 and 3 and leaves alpha at 255, so the right half is
    // opaque black and would show if a sprite sampled it.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) rgba[(y * 4 + x) * 4] = rgba[(y * 4 + x) * 4 + 1] = rgba[(y * 4 + x) * 4 + 2] = 0;
    Texture texture("halves", 4, 2, std::move(rgba));
    texture.SetFilter(TextureFilter::Point);
    // The rectangle takes in the left two of the texture's four columns.
    Sprite left("left", &texture, glm::vec4(0, 0, 2, 2));
    auto& camera = AddCamera(TheScene(), {0, 0, -10}, {0, 0, 0});
    camera.SetBackgroundColor({0, 0, 0, 1});
    const glm::vec4 colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& o = TheScene().CreateObject("Sprite");
        // Centres at -1.5, 0 and 1.5 with a width of 1 leave gaps of 0.5 between neighbours.
        o.GetTransform().SetLocalPosition({(i - 1) * 1.5f, 0, 0});
        auto& s = o.AddComponent<SpriteRenderer>();
        s.SetSprite(&left);
        s.SetSize({1.0f, 1.0f});
        s.SetColor(colors[i]);
    }
    Render();
    // One draw for three quads shows that they were batched; the pixel checks below show that the
    // batch kept each sprite's own data.
    EXPECT_EQ(renderer->LastStats().drawCalls, 1u);
    EXPECT_EQ(renderer->LastStats().spriteQuads, 3u);
    // The outer samples lie 0.1 inside the sprite's edges. If the whole texture were shown, the
    // one at +0.4 would be black.
    for (int i = 0; i < 3; ++i)
        for (const float dx : {-0.4f, 0.0f, 0.4f})
            EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {(i - 1) * 1.5f + dx, 0, 0})), glm::vec3(colors[i])))
                << i << " " << dx;
    EXPECT_TRUE(SameColor(Pixel(ScreenOf(camera, {-0.75f, 0, 0})), {0, 0, 0})) << "nothing between the sprites";
}

TEST_F(RenderGLTest, MaterialUniformsGoUpOncePerMaterialAndEveryDrawIsCountedByTheBackend)
{
    // 60 boxes of three materials, created interleaved; shadows on.
    AddCamera(TheScene(), {0, 14, -14}, {0, 0, 4});
    AddLight(TheScene(), {0.3f, -1, 0.4f}, 1.0f);
    Material* kinds[3] = {&NewMaterial({1, 0, 0, 1}), &NewMaterial({0, 1, 0, 1}), &NewMaterial({0, 0, 1, 1})};
    // Ten boxes to a row in six rows, with the material changing from one box to the next, so
    // drawing in creation order would switch material every time.
    for (int i = 0; i < 60; ++i)
        AddMeshObject(TheScene(), "Box", *box, kinds[i % 3], {(i % 10) * 1.2f - 6.0f, 0.5f, (i / 10) * 1.5f});
    Render();
    const RenderStats& built = renderer->LastStats();
    const BackendStats& issued = renderer->LastBackendStats();
    std::vector<DrawRecord> order;
    renderer->GetDrawOrder(order);
    // Shadow draws are left out because the same box can also appear in the shadow pass and would
    // be counted twice.
    const auto seen =
        std::count_if(order.begin(), order.end(), [](const DrawRecord& r) { return r.pass != RenderPass::Shadow; });
    // Each box is either drawn or culled, never lost. The next check makes sure enough are drawn
    // for the counts below to mean something.
    ASSERT_EQ(static_cast<std::uint32_t>(seen) + built.culled, 60u);
    ASSERT_GT(seen, 30);
    ASSERT_GT(built.drawCalls, 0u);
    ASSERT_GT(built.shadowDrawCalls, 0u);
    EXPECT_EQ(issued.drawCalls, built.drawCalls + built.shadowDrawCalls) << "the backend issues what the frame plans";
    // One upload for each material, however many boxes use it. This holds only if the draws are
    // grouped by material.
    EXPECT_EQ(issued.materialUploads, 3u);
}

TEST_F(RenderGLTest, FiveHundredSpritesOfOneTextureAreOneDrawIssued)
{
    // Two by two pixels of four bytes each, all 255: an opaque white dot.
    Texture texture("dot", 2, 2, std::vector<std::uint8_t>(16, 255));
    Sprite sprite("dot", &texture, glm::vec4(0, 0, 2, 2));
    AddCamera(TheScene(), {0, 0, -12}, {0, 0, 0});
    // A grid of 25 by 20 coins, 0.2 apart and 0.15 wide, so they do not overlap.
    for (int i = 0; i < 500; ++i) {
        auto& o = TheScene().CreateObject("Coin");
        o.GetTransform().SetLocalPosition({(i % 25) * 0.2f - 2.5f, (i / 25) * 0.2f - 2.0f, 0.0f});
        auto& s = o.AddComponent<SpriteRenderer>();
        s.SetSprite(&sprite);
        s.SetSize({0.15f, 0.15f});
    }
    Render();
    EXPECT_EQ(renderer->LastStats().spriteQuads, 500u);
    // Read from the backend, so it counts draws actually issued and not merely planned.
    EXPECT_EQ(renderer->LastBackendStats().drawCalls, 1u);
    EXPECT_EQ(renderer->LastBackendStats().materialUploads, 1u);
}

namespace {

// Pixels of one row that are neither (nearly) the background's black nor (nearly) the object's white.
int BlendedPixelsInRow(RenderSystem& r, int y, int width)
{
    int blended = 0;
    for (int x = 0; x < width; ++x) {
        const float l = Luma(r.PixelAt(x, y));
        // The margin of 0.06 at either end keeps rounding from counting as blending.
        blended += l > 0.06f && l < 0.94f;
    }
    return blended;
}

} // namespace

// Adds a scene whose only brightness changes are the square's outline, so a count of in-between
// pixels measures how soft the edges are.
class RenderQualityGLTest : public RenderGLTest {
protected:
    // A flat white square on black, turned by `degrees` about the view axis.
    Camera& WhiteSquare(float degrees)
    {
        auto& camera = AddCamera(TheScene(), {0, 0, -10}, {0, 0, 0});
        camera.SetBackgroundColor({0, 0, 0, 1});
        // The square is the front face of a box scaled to 2: it spans -1 to 1 at z = -1, which is
        // the depth the tests use to find its pixels.
        auto& r = AddMeshObject(TheScene(), "Square", *box, &NewMaterial({1, 1, 1, 1}, Shader::Unlit()), {0, 0, 0},
                                {2.0f, 2.0f, 2.0f});
        r.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        return camera;
    }
    // Adds up the rows from `from` up to but not including `to`.
    int BlendedRows(int from, int to)
    {
        int total = 0;
        for (int y = from; y < to; ++y) total += BlendedPixelsInRow(*renderer, y, width);
        return total;
    }
};

TEST_F(RenderQualityGLTest, ByDefaultTheSceneIsDrawnStraightIntoTheFrameWithHardEdges)
{
    // A slanted edge crosses pixels at varying positions, so any smoothing would leave in-between
    // shades in the 80 rows examined.
    WhiteSquare(30.0f);
    Render();
    const BackendStats& s = renderer->LastBackendStats();
    EXPECT_EQ(s.sceneWidth, width);
    EXPECT_EQ(s.sceneHeight, height);
    EXPECT_EQ(s.samples, 0);
    EXPECT_EQ(BlendedRows(height / 2 - 40, height / 2 + 40), 0);
}

TEST_F(RenderQualityGLTest, ALowerRenderScaleDrawsASmallerSceneAndScalesItUpToTheFrame)
{
    Camera& camera = WhiteSquare(0.0f);
    // Draws the scene at a quarter of the frame's size, with multisampling off.
    renderer->SetQuality({0.25f, true, 0});
    Render();
    const BackendStats& s = renderer->LastBackendStats();
    // Adding half the divisor makes the integer division round to the nearest: a width of 854
    // would give 214, where plain division gives 213.
    EXPECT_EQ(s.sceneWidth, (width + 2) / 4);
    EXPECT_EQ(s.sceneHeight, height / 4);
    // The square still fills its place and the background its own; its upright edges are soft now.
    EXPECT_GT(Luma(Pixel(ScreenOf(camera, {0, 0, -1}))), 0.94f);
    // x = 2 is well outside the square, whose edge is at 1, so the blur must not reach it.
    EXPECT_LT(Luma(Pixel(ScreenOf(camera, {2.0f, 0, -1}))), 0.06f);
    EXPECT_GE(BlendedPixelsInRow(*renderer, height / 2, width), 4) << "both edges blur over more than one pixel";

    // Back to the default quality, to show that the smaller scene does not linger once the scale
    // is reset.
    renderer->SetQuality({});
    Render();
    EXPECT_EQ(renderer->LastBackendStats().sceneWidth, width);
    EXPECT_EQ(BlendedPixelsInRow(*renderer, height / 2, width), 0) << "back at full scale, the edges are hard again";
}

TEST_F(RenderQualityGLTest, MultisamplingSmoothsTheSlantedEdgesOfTheScene)
{
    Camera& camera = WhiteSquare(30.0f);
    // The sample limit is only known from the statistics of a rendered frame, so one is drawn
    // before deciding whether to skip.
    Render();
    const int maxSamples = renderer->LastBackendStats().maxSamples;
    if (maxSamples < 4) GTEST_SKIP() << "the GL offers " << maxSamples << " samples";
    renderer->SetQuality({1.0f, true, 4});
    Render();
    // The GL may provide more samples than were asked for, so only a lower bound is checked.
    EXPECT_GE(renderer->LastBackendStats().samples, 4);
    EXPECT_EQ(renderer->LastBackendStats().sceneWidth, width);
    // More than 40 over 80 rows; without multisampling the same rows hold none.
    EXPECT_GT(BlendedRows(height / 2 - 40, height / 2 + 40), 40) << "slanted edges get in-between shades";
    EXPECT_GT(Luma(Pixel(ScreenOf(camera, {0, 0, -1}))), 0.94f) << "the inside stays white";
    EXPECT_LT(Luma(Pixel({2.0f, 2.0f})), 0.06f) << "the background stays black";
}

TEST_F(RenderQualityGLTest, TheInterfaceIsDrawnAtTheFramesOwnSizeOverAScaledScene)
{
    WhiteSquare(0.0f);
    // A black bar one pixel high across the middle of the frame: at a quarter scale the scene could not hold it.
    UiDrawList ui;
    const glm::vec4 black(0, 0, 0, 1);
    const float y = height / 2.0f;
    // Fills the list by hand: four corners one pixel apart in height, and one untextured command
    // that covers them.
    ui.vertices = {{{0.0f, y}, {0, 0}, black},
                   {{float(width), y}, {1, 0}, black},
                   {{float(width), y + 1.0f}, {1, 1}, black},
                   {{0.0f, y + 1.0f}, {0, 1}, black}};
    ui.commands.push_back({nullptr, 0, 4});
    renderer->SetUiDrawList(&ui);
    renderer->SetQuality({0.25f, true, 0});
    Render();
    // The list is a local, so the renderer's pointer to it is cleared before it goes out of scope.
    renderer->SetUiDrawList(nullptr);
    // The bar must fill exactly its own row and leave the rows directly above and below white.
    // Drawn into the quarter-size scene, where one row stands for four of the frame, it would be
    // smeared or lost.
    EXPECT_LT(Luma(renderer->PixelAt(width / 2, height / 2)), 0.06f);
    EXPECT_GT(Luma(renderer->PixelAt(width / 2, height / 2 + 1)), 0.94f);
    EXPECT_GT(Luma(renderer->PixelAt(width / 2, height / 2 - 1)), 0.94f);
}
