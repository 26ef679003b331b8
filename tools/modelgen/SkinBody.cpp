/*
 * Turns a skin description into one model, made of a skinned middle and two rigid caps, plus a
 * texture tile for the middle. The three meshes take their outline from the same cross-section, so
 * they meet at the seams, and their colours come from one pattern function, sampled per face on
 * the caps and per pixel in the texture. BuildSkin runs the steps in order, because the places for
 * eyes and details are found by casting rays at a cap that must already have its surface. The eye
 * is a separate model.
 */
#include "SkinBody.h"

#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ModelGen {

namespace {

constexpr int kMiddleSegments = 4;
constexpr int kTextureWidth = 128;  // along the body: one tile is kMiddleRestLength long
constexpr int kTextureHeight = 256; // around the body

// std::pow returns NaN for a negative base with a fractional exponent, so the sign is taken off
// first and put back: -0.25 with exponent 0.5 gives -0.5.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::abs(v), e), v); }

glm::vec3 SeamPoint(const SkinDef& skin, int j)
{
    const glm::vec2 p = SectionPoint(skin, kTwoPi * static_cast<float>(j) / static_cast<float>(skin.sides));
    return {p.x, p.y, 0.0f};
}

// Z runs from 0 to 1 here, not to kMiddleRestLength, because it doubles as the texture coordinate
// along the body and as the head weight.
MeshBuilder BuildMiddle(const SkinDef& skin)
{
    MeshBuilder mb(skin.name + "Middle");
    mb.SetSkinned(true);
    mb.SetColor(glm::vec4(1.0f));
    for (int s = 0; s < kMiddleSegments; ++s) {
        const float z0 = static_cast<float>(s) / kMiddleSegments, z1 = static_cast<float>(s + 1) / kMiddleSegments;
        for (int j = 0; j < skin.sides; ++j) {
            const glm::vec3 a = SeamPoint(skin, j), b = SeamPoint(skin, j + 1);
            const float v0 = static_cast<float>(j) / static_cast<float>(skin.sides);
            // The last strip ends at v = 1 instead of wrapping to 0, which would squeeze the whole
            // texture backwards into that strip.
            const float v1 = static_cast<float>(j + 1) / static_cast<float>(skin.sides);
            const glm::vec3 p00(a.x, a.y, z0), p10(b.x, b.y, z0), p11(b.x, b.y, z1), p01(a.x, a.y, z1);
            const glm::vec3 out = (a + b) * 0.5f - glm::vec3(0.0f, kBodyCentreY, 0.0f);
            mb.TriangleFacing(p00, p10, p11, {z0, v0}, {z0, v1}, {z1, v1}, glm::vec3(out.x, out.y, 0.0f));
            mb.TriangleFacing(p00, p11, p01, {z0, v0}, {z1, v1}, {z1, v0}, glm::vec3(out.x, out.y, 0.0f));
        }
    }
    // The weights belong to the tail and head joints, in that order. Vertices at z = 0 follow the
    // tail alone and those at z = 1 the head alone, so both edges move with the rigid caps.
    for (Vertex& v : mb.Vertices()) v.weights = {1.0f - v.position.z, v.position.z};
    return mb;
}

MeshBuilder BuildCap(const SkinDef& skin, bool forward)
{
    MeshBuilder mb(skin.name + (forward ? "Forward" : "Back"));
    const auto& rings = forward ? skin.forwardRings : skin.backRings;
    const float depth = forward ? skin.forwardDepth : skin.backDepth;
    const float sign = forward ? 1.0f : -1.0f;
    mb.SetColorFn([&skin, forward](const glm::vec3& c, const glm::vec3& n) {
        // The front cap starts at its own z = 0, which is one full tile along the body, so a
        // pattern periodic in kMiddleRestLength runs on across the seam without an offset. On the
        // rear cap z is negative.
        const glm::vec4 base = skin.pattern(c.z, ThetaOf(c));
        if (skin.capColor)
            if (auto over = skin.capColor(base, c, n, forward)) return *over;
        return base;
    });
    const glm::vec3 centre(0.0f, kBodyCentreY, 0.0f);
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int j = 0; j < skin.sides; ++j) {
            auto at = [&](size_t ring, int idx) {
                const glm::vec3 s = SeamPoint(skin, idx);
                const glm::vec3 p = centre + (s - centre) * rings[ring].x;
                return glm::vec3(p.x, p.y, sign * depth * rings[ring].y);
            };
            const glm::vec3 a = at(k, j), b = at(k, j + 1), c = at(k + 1, j + 1), d = at(k + 1, j);
            const glm::vec3 mid = (a + b + c + d) * 0.25f;
            // Gradient of an ellipsoid through the cap: outward everywhere, also on flat ends.
            const float d2 = std::max(1e-3f, depth * rings.back().y);
            const glm::vec3 out(mid.x / (kBodyHalfWidth * kBodyHalfWidth),
                                (mid.y - kBodyCentreY) / (kBodyHalfHeight * kBodyHalfHeight), mid.z / (d2 * d2));
            mb.TriangleFacing(a, b, c, out);
            mb.TriangleFacing(a, c, d, out);
        }
    }
    mb.ClearColorFn();
    return mb;
}

void AddFace(MeshBuilder& cap, const SkinDef& skin)
{
    if (skin.smile) {
        std::vector<glm::vec3> arc;
        for (int i = 0; i <= 6; ++i) {
            const float t = -1.0f + 2.0f * static_cast<float>(i) / 6.0f;
            const float x = 0.1f * t, y = 0.43f - 0.045f * (1.0f - t * t);
            arc.push_back(CapSurfacePoint(cap, x, y, true, -0.006f));
        }
        cap.SetColor(Palette::Mouth);
        cap.Tube(arc, 0.018f, 0.018f, 4);
    }
    if (skin.cheeks) {
        cap.SetColor(Palette::Cheek);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 p = CapSurfacePoint(cap, side * 0.25f, 0.5f, true, 0.012f);
            cap.Push(AlongDirection(p, glm::normalize(glm::vec3(p.x, 0.0f, p.z))));
            cap.Sphere({0.06f, 0.016f, 0.045f}, 8, 4);
            cap.Pop();
        }
    }
}

void WriteTexture(ModelSet& set, const SkinDef& skin)
{
    Texture tex;
    tex.name = skin.name + "Body";
    tex.width = kTextureWidth;
    tex.height = kTextureHeight;
    tex.rgba.resize(static_cast<size_t>(kTextureWidth * kTextureHeight * 4));
    for (int y = 0; y < kTextureHeight; ++y) {
        for (int x = 0; x < kTextureWidth; ++x) {
            glm::vec4 sum(0.0f);
            // 3x3 supersampling keeps pattern edges smooth without blurring the tile seams.
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    // The samples lie at 1/6, 3/6 and 5/6 of a pixel, so u and v stay inside 0 to
                    // 1 and the tile never reads past its own edge.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3.0f) / kTextureWidth;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3.0f) / kTextureHeight;
                    sum += skin.pattern(u * kMiddleRestLength, v * kTwoPi);
                }
            sum /= 9.0f;
            const size_t o = static_cast<size_t>((y * kTextureWidth + x) * 4);
            for (int c = 0; c < 3; ++c)
                tex.rgba[o + static_cast<size_t>(c)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(sum[c], 0.0f, 1.0f) * 255.0f));
            tex.rgba[o + 3] = 255;
        }
    }
    set.textures.push_back(std::move(tex));
}

} // namespace

std::vector<glm::vec2> RoundRings()
{
    std::vector<glm::vec2> r;
    constexpr int steps = 7;
    for (int k = 0; k <= steps; ++k) {
        const float phi = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
        // The last ring is set exactly, since the float cosine of a quarter turn isn't quite 0 and
        // would leave a tiny hole at the tip.
        r.push_back({k == steps ? 0.0f : std::cos(phi), k == steps ? 1.0f : std::sin(phi)});
    }
    return r;
}

std::vector<glm::vec2> BoxyRings() { return {{1.0f, 0.0f}, {1.0f, 0.55f}, {0.85f, 0.85f}, {0.6f, 1.0f}, {0.0f, 1.0f}}; }

std::vector<glm::vec2> FlatRings() { return {{1.0f, 0.0f}, {0.97f, 0.12f}, {0.0f, 0.12f}}; }

glm::vec2 SectionPoint(const SkinDef& skin, float theta)
{
    const float s = std::sin(theta), c = std::cos(theta);
    // Squareness 2 gives exponent 1, a plain ellipse; 6 gives 1/3, which at 45 degrees moves x
    // from 0.283 to 0.356. The halves may differ, as both reach full width at centre height.
    const float e = 2.0f / (c < 0.0f ? skin.bottomSquareness : skin.squareness);
    return {kBodyHalfWidth * SignedPow(s, e), kBodyCentreY + kBodyHalfHeight * SignedPow(c, e)};
}

float ThetaOf(const glm::vec3& p)
{
    float t = std::atan2(p.x, p.y - kBodyCentreY);
    if (t < 0.0f) t += kTwoPi;
    return t;
}

glm::vec3 CapSurfacePoint(const MeshBuilder& cap, float x, float y, bool forward, float inset)
{
    constexpr float far = 10.0f;
    const float sign = forward ? 1.0f : -1.0f;
    const auto t = cap.Raycast({x, y, sign * far}, {0.0f, 0.0f, -sign});
    // On a miss the point falls back to the seam plane z = 0. A front hit after 9.5 units gives z
    // = 0.5, and an inset of 0.03 makes it 0.47; on the rear cap the inset is added to z instead.
    const float z = t ? sign * (far - *t) : 0.0f;
    return {x, y, z - sign * inset};
}

glm::vec3 CapTopPoint(const MeshBuilder& cap, float x, float z, float inset)
{
    constexpr float far = 10.0f;
    const auto t = cap.Raycast({x, far, z}, {0.0f, -1.0f, 0.0f});
    return {x, (t ? far - *t : kBodyCentreY) - inset, z};
}

void Spike(MeshBuilder& mb, const glm::vec3& base, const glm::vec3& dir, float radius, float length, int sides)
{
    mb.Push(AlongDirection(base, dir));
    mb.Frustum(radius, 0.0f, 0.0f, length, sides);
    mb.Pop();
}

void BuildSkin(ModelSet& set, const SkinDef& skin)
{
    ModelFile file("Skin" + skin.name);
    MeshBuilder back = BuildCap(skin, false);
    if (skin.back) skin.back(back);
    MeshBuilder forward = BuildCap(skin, true);
    // Measured before the smile, cheeks and accessories go on, so that the ray meets the bare cap
    // and not a nose or muzzle. The eye centre sinks in by 35% of its radius.
    const glm::vec3 eye = CapSurfacePoint(forward, skin.eye.x, skin.eye.y, true, kEyeRadius * 0.35f);
    AddFace(forward, skin);
    if (skin.forward) skin.forward(forward);

    const int backMesh = file.AddMesh(std::move(back));
    const int middleMesh = file.AddMesh(BuildMiddle(skin));
    const int forwardMesh = file.AddMesh(std::move(forward));

    const int root = file.AddNode(skin.name, -1);
    const int tail = file.AddNode("Tail", -1, glm::vec3(0.0f), root);
    const int head = file.AddNode("Head", -1, glm::vec3(0.0f, 0.0f, kMiddleRestLength), root);
    // A skinned mesh is placed by its joints alone, so its node stays at the scene root.
    const int middle = file.AddNode(skin.name + "Middle", middleMesh);
    file.AddTwoJointSkin(middle, tail, head);
    file.AddNode(skin.name + "Back", backMesh, glm::vec3(0.0f), tail);
    file.AddNode(skin.name + "Forward", forwardMesh, glm::vec3(0.0f), head);
    // Markers for the eye placement the skin data needs. The game looks along +z with +x to its right, so the
    // racer's left eye is at -x; the right one mirrors it.
    file.AddNode("EyeLeft", -1, glm::vec3(-eye.x, eye.y, eye.z), head);
    file.AddNode("EyeRight", -1, eye, head);
    set.models.push_back(std::move(file));
    WriteTexture(set, skin);
}

void BuildEye(ModelSet& set)
{
    MeshBuilder eye("Eye");
    eye.SetColor(Palette::White);
    eye.Sphere(glm::vec3(kEyeRadius), 12, 8);
    eye.SetColor(Palette::Black);
    // The pupil reaches 0.78 + 0.3 = 1.08 eye radii forward and so stands just proud of the white
    // ball.
    eye.Push(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, kEyeRadius * 0.78f)));
    eye.Sphere({kEyeRadius * 0.55f, kEyeRadius * 0.6f, kEyeRadius * 0.3f}, 10, 6);
    eye.Pop();
    eye.SetColor(glm::vec4(1.0f));
    eye.Push(glm::translate(glm::mat4(1.0f), glm::vec3(kEyeRadius * 0.2f, kEyeRadius * 0.25f, kEyeRadius * 1.03f)));
    eye.Sphere(glm::vec3(kEyeRadius * 0.16f, kEyeRadius * 0.16f, kEyeRadius * 0.06f), 6, 4);
    eye.Pop();
    ModelFile file("Eye");
    file.AddNode("Eye", file.AddMesh(std::move(eye)));
    set.models.push_back(std::move(file));
}

} // namespace ModelGen
