// Forest scenery: trees, bushes, "corals" (the forest's odd bright growths), ferns, florets and flowers.
// Every piece stands on its origin on the ground and faces no particular way (scenery may be turned at random).
#include "ModelSet.h"
#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iterator>
#include <string>

namespace ModelGen {

namespace {

using namespace Palette;

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// Shade a colour with height: darker near the ground, lighter on top, like soft sky light.
ColorFn HeightShade(const glm::vec4& base, float y0, float y1, float amount = 0.25f)
{
    // Captures by copy, since the function is kept by the builder and called after the arguments,
    // often temporaries, are gone.
    return [=](const glm::vec3& c, const glm::vec3& n) {
        // The lower limit on the divisor keeps an empty height range from dividing by zero, and
        // the clamp gives points outside y0 to y1 the end colours.
        const float t = std::clamp((c.y - y0) / std::max(1e-3f, y1 - y0), 0.0f, 1.0f);
        // The darkening is stronger than the lightening: with an amount of 0.25 the foot is mixed
        // 25% towards black and the top 15% towards white.
        glm::vec4 col =
            Mix(Mix(base, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), amount), Mix(base, glm::vec4(1.0f), amount * 0.6f), t);
        if (n.y < -0.3f) col = Mix(col, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.2f);
        return col;
    };
}

// Stands on the origin of the current frame and leaves its own shading set on the builder, so a
// caller must choose a new colour before adding the next part.
void Trunk(MeshBuilder& mb, float r0, float r1, float height, const glm::vec4& color = Brown)
{
    mb.SetColorFn(HeightShade(color, 0.0f, height, 0.2f));
    mb.Frustum(r0, r1, 0.0f, height, 7);
}

void Save(ModelSet& set, MeshBuilder mb)
{
    // A copy, so that the name outlives the move of the mesh; file, mesh and node all carry it.
    const std::string name = mb.Name();
    ModelFile file(name);
    file.AddNode(name, file.AddMesh(std::move(mb)));
    set.models.push_back(std::move(file));
}

// Stacks cones that each start 60% of a tier above the last, so neighbours overlap by 40%. The
// radius shrinks by 22% of the base per tier: 1.5, 1.17, 0.84, 0.51 for four tiers. More than five
// tiers would make it negative.
MeshBuilder Pine(const std::string& name, int tiers, float baseRadius, float tierHeight, float trunkHeight,
                 const glm::vec4& green)
{
    MeshBuilder mb(name);
    // The trunk runs up to the tip of the first cone, where the second cone, if there is one,
    // already surrounds it.
    Trunk(mb, baseRadius * 0.18f, baseRadius * 0.12f, trunkHeight + tierHeight);
    float y = trunkHeight;
    // Tip of the last cone: it starts 0.6 * (tiers - 1) tiers up and is one tier high. For 4 tiers
    // of 1.6 on a 0.8 trunk this gives 0.8 + 1.6 * 2.8 = 5.28. Sharing the range makes the shading
    // run on through the whole crown instead of restarting at each cone.
    const float top = trunkHeight + tierHeight * (0.6f * static_cast<float>(tiers) + 0.4f);
    for (int i = 0; i < tiers; ++i) {
        const float r = baseRadius * (1.0f - 0.22f * static_cast<float>(i));
        mb.SetColorFn(HeightShade(green, trunkHeight, top));
        mb.Frustum(r, 0.0f, y, y + tierHeight, 8, true, 0.4f * static_cast<float>(i));
        y += tierHeight * 0.6f;
    }
    return mb;
}

// Each entry of `blobs` holds a centre in xyz and a radius in w. The seed goes up by one per blob
// so that the clumps do not share a seed.
MeshBuilder RoundTree(const std::string& name, float trunkHeight, const std::vector<glm::vec4>& blobs,
                      const glm::vec4& green, const glm::vec4& trunk, std::uint32_t seed)
{
    MeshBuilder mb(name);
    // The extra 0.3 pushes the trunk's end up into the foliage. A low main blob is still needed:
    // one at 3.6 with radius 1.5 reaches down to about 2.25, and a 2.4 trunk ends at 2.7.
    Trunk(mb, 0.2f, 0.13f, trunkHeight + 0.3f, trunk);
    float top = 0.0f;
    // Highest point of the crown, for shading all the blobs over one range. It is slightly
    // generous, because the blobs are only 0.9 of their radius tall.
    for (const auto& b : blobs) top = std::max(top, b.y + b.w);
    for (size_t i = 0; i < blobs.size(); ++i) {
        const glm::vec4& b = blobs[i];
        mb.SetColorFn(HeightShade(green, trunkHeight * 0.8f, top));
        mb.Push(At(glm::vec3(b)));
        mb.Blob(glm::vec3(b.w, b.w * 0.9f, b.w), 1, 0.12f, seed + static_cast<std::uint32_t>(i));
        mb.Pop();
    }
    return mb;
}

// A white trunk with seven dark marks and three foliage blobs, all at fixed sizes; only the name
// varies.
MeshBuilder Birch(const std::string& name)
{
    MeshBuilder mb(name);
    Trunk(mb, 0.16f, 0.1f, 4.2f, White);
    mb.SetColor(Black);
    for (int i = 0; i < 7; ++i) {
        const float y = 0.4f + 0.5f * static_cast<float>(i);
        const float a = 2.0f * kPi * Hash01(3, static_cast<std::uint32_t>(i));
        // Follows the taper given to Trunk above, from 0.16 at the ground to 0.1 at 4.2, so each
        // mark is centred on the bark and half sunk in it. Change the two together, or the marks
        // will float or vanish inside.
        const float r = 0.16f - 0.06f * y / 4.2f;
        mb.Push(At({r * std::cos(a), y, r * std::sin(a)}));
        mb.Box({-0.05f, -0.025f, -0.05f}, {0.05f, 0.025f, 0.05f});
        mb.Pop();
    }
    // Centre in xyz and radius in w, as for the other trees. The loop below has the count 3
    // written out, so a crown added here needs that changed too.
    const glm::vec4 crowns[] = {{0.0f, 4.3f, 0.0f, 1.1f}, {0.5f, 3.6f, 0.3f, 0.8f}, {-0.45f, 3.5f, -0.35f, 0.75f}};
    for (size_t i = 0; i < 3; ++i) {
        // Heights are those of the whole model, not of the blob. The crowns reach slightly past
        // both ends of this range, where the shading simply holds its end colour.
        mb.SetColorFn(HeightShade(Rgb(0xB7DA4A), 2.8f, 5.4f));
        mb.Push(At(glm::vec3(crowns[i])));
        mb.Blob(glm::vec3(crowns[i].w, crowns[i].w * 1.15f, crowns[i].w), 1, 0.14f, 40 + static_cast<std::uint32_t>(i));
        mb.Pop();
    }
    return mb;
}

// Blobs are centre and radius again, shaded from the ground up to the highest one. With `berries`
// set the list must not be empty, since the berry loop takes a remainder by its size.
MeshBuilder Bush(const std::string& name, const std::vector<glm::vec4>& blobs, const glm::vec4& green, bool berries,
                 std::uint32_t seed)
{
    MeshBuilder mb(name);
    float top = 0.0f;
    for (const auto& b : blobs) top = std::max(top, b.y + b.w);
    for (size_t i = 0; i < blobs.size(); ++i) {
        mb.SetColorFn(HeightShade(green, 0.0f, top, 0.3f));
        mb.Push(At(glm::vec3(blobs[i])));
        mb.Blob(glm::vec3(blobs[i].w, blobs[i].w * 0.85f, blobs[i].w), 1, 0.15f, seed + static_cast<std::uint32_t>(i));
        mb.Pop();
    }
    if (berries) {
        mb.SetColor(Red);
        for (int i = 0; i < 9; ++i) {
            // Deals the berries out in turn: nine over three blobs gives three each.
            const glm::vec4& b = blobs[static_cast<size_t>(i) % blobs.size()];
            const float a = 2.0f * kPi * Hash01(seed, static_cast<std::uint32_t>(i), 1);
            // Elevation in radians: a hash from 0 to 1 gives 0.2 to 1.1, about 11 to 63 degrees,
            // which keeps berries off the underside.
            const float e = 0.2f + 0.9f * Hash01(seed, static_cast<std::uint32_t>(i), 2);
            // The 0.85 repeats the vertical squash of the blobs, so the direction ends on the
            // flattened surface rather than above it.
            const glm::vec3 dir(std::cos(a) * std::cos(e), std::sin(e) * 0.85f, std::sin(a) * std::cos(e));
            mb.Push(At(glm::vec3(b) + dir * b.w * 0.98f));
            mb.Sphere(glm::vec3(0.07f), 6, 4);
            mb.Pop();
        }
    }
    return mb;
}

// Five stems leave one root, each bent outwards halfway up, with a side twig at the bend and a
// ball on the tip.
MeshBuilder BranchCoral(const std::string& name, const glm::vec4& color, std::uint32_t seed)
{
    MeshBuilder mb(name);
    mb.SetColorFn(HeightShade(color, 0.0f, 1.4f));
    for (int i = 0; i < 5; ++i) {
        // The jitter is at most a tenth of a turn against a spacing of a fifth, so neighbouring
        // stems stay at least 36 degrees apart.
        const float a = 2.0f * kPi * (static_cast<float>(i) / 5.0f + 0.1f * Hash01(seed, static_cast<std::uint32_t>(i)));
        const float lean = 0.25f + 0.25f * Hash01(seed, static_cast<std::uint32_t>(i), 1);
        const float h = 0.9f + 0.5f * Hash01(seed, static_cast<std::uint32_t>(i), 2);
        const glm::vec3 d(std::cos(a) * lean, 1.0f, std::sin(a) * lean);
        // d has a y of 1, so h is the stem's true height however far it leans. The extra 0.15 at
        // the end bends the upper half further out.
        const glm::vec3 mid = d * (h * 0.5f), end = d * h + glm::vec3(std::cos(a) * 0.15f, 0.0f, std::sin(a) * 0.15f);
        mb.Tube({glm::vec3(0.0f), mid, end}, 0.09f, 0.05f, 5);
        // The twig leaves at right angles to the stem's lean, going 0.3 sideways and 0.3 up.
        const glm::vec3 side = mid + glm::vec3(-std::sin(a) * 0.3f, 0.3f, std::cos(a) * 0.3f);
        mb.Tube({mid, side}, 0.06f, 0.035f, 5);
        mb.Push(At(end));
        // Wider than the tube's 0.05 end, so it hides the cut.
        mb.Sphere(glm::vec3(0.07f), 6, 4);
        mb.Pop();
    }
    return mb;
}

// One tube in the middle and five around it at 0.28. Heights come from the hash, between 0.5 and
// 1.1, which is why the shading range ends at 1.1.
MeshBuilder TubeCoral(const std::string& name, const glm::vec4& color, std::uint32_t seed)
{
    MeshBuilder mb(name);
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
        const float d = i == 0 ? 0.0f : 0.28f;
        const float h = 0.5f + 0.6f * Hash01(seed, static_cast<std::uint32_t>(i));
        mb.Push(At({i == 0 ? 0.0f : d * std::cos(a), 0.0f, i == 0 ? 0.0f : d * std::sin(a)}));
        mb.SetColorFn(HeightShade(color, 0.0f, 1.1f));
        // An open tube: outer wall, a lip and a dark inside.
        mb.Lathe({{0.11f, 0.0f}, {0.13f, h}, {0.1f, h}}, 8);
        mb.SetColor(Mix(color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f));
        // A thin dark plug whose top is 0.08 below the lip, so looking into the tube shows depth
        // without modelling it down to the ground.
        mb.Frustum(0.1f, 0.1f, h - 0.1f, h - 0.08f, 8, true);
        mb.Pop();
    }
    return mb;
}

// A sea-fan shape: flattened lobes fanning out from a short stalk.
MeshBuilder FanCoral(const std::string& name, const glm::vec4& color)
{
    MeshBuilder mb(name);
    mb.SetColorFn(HeightShade(Mix(color, Brown, 0.3f), 0.0f, 0.4f));
    mb.Frustum(0.08f, 0.06f, 0.0f, 0.3f, 6);
    // Centre in xyz and size in w. The small z offsets keep the overlapping flat lobes from lying
    // in the same plane.
    const glm::vec4 lobes[] = {{0.0f, 0.8f, 0.0f, 0.5f},
                               {-0.45f, 0.62f, 0.02f, 0.36f},
                               {0.45f, 0.64f, -0.02f, 0.38f},
                               {-0.2f, 1.12f, 0.03f, 0.3f},
                               {0.25f, 1.1f, -0.03f, 0.32f}};
    for (size_t i = 0; i < std::size(lobes); ++i) {
        const glm::vec4& l = lobes[i];
        mb.SetColorFn(HeightShade(i % 2 == 0 ? color : Mix(color, Yellow, 0.3f), 0.2f, 1.4f));
        mb.Push(At(glm::vec3(l)));
        // Uses the sideways offset as an angle in radians, so lobes lean away from the stalk: x =
        // 0.45 gives about -20.6 degrees and the middle lobe stays upright. Coming after the
        // translation, the turn is about the lobe's own centre.
        mb.Rotate(-glm::degrees(l.x) * 0.8f, {0.0f, 0.0f, 1.0f});
        mb.Blob({l.w * 0.8f, l.w, 0.07f}, 1, 0.12f, 60 + static_cast<std::uint32_t>(i));
        mb.Pop();
    }
    return mb;
}

MeshBuilder Mushrooms(const std::string& name)
{
    MeshBuilder mb(name);
    // Foot position in xyz and overall scale in w. The feet stay at y = 0, which the cap's shading
    // range relies on, as it is scaled but not shifted.
    const glm::vec4 caps[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.35f, 0.0f, 0.2f, 0.6f}, {-0.25f, 0.0f, 0.3f, 0.45f}};
    for (const auto& c : caps) {
        const float s = c.w;
        mb.Push(At(glm::vec3(c)));
        mb.SetColor(Cream);
        mb.Frustum(0.12f * s, 0.09f * s, 0.0f, 0.6f * s, 7);
        mb.SetColorFn(HeightShade(Red, 0.4f * s, 0.95f * s, 0.2f));
        // The profile begins and ends on the axis, closing the cap. Its underside starts at 0.5 *
        // s, below the stalk's end at 0.6 * s, so the two overlap.
        mb.Lathe({{0.0f, 0.5f * s}, {0.42f * s, 0.55f * s}, {0.38f * s, 0.75f * s}, {0.2f * s, 0.9f * s}, {0.0f, 0.94f * s}},
                 10);
        mb.SetColor(White);
        for (int i = 0; i < 5; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
            // At full scale the cap's slope at radius 0.27 is about 0.84 high, so dots centred at
            // 0.8 are mostly sunk and only a shallow bump shows.
            mb.Push(At({0.27f * s * std::cos(a), 0.8f * s, 0.27f * s * std::sin(a)}));
            mb.Sphere(glm::vec3(0.05f * s), 6, 4);
            mb.Pop();
        }
        mb.Pop();
    }
    return mb;
}

// The first crystal is upright, thicker and 1.3 long; the other five surround it, leaning out by
// about 19 degrees and 0.6 to 1.0 long.
MeshBuilder Crystals(const std::string& name, const glm::vec4& color, std::uint32_t seed)
{
    MeshBuilder mb(name);
    for (int i = 0; i < 6; ++i) {
        // The hash is added as radians, so a crystal may turn by up to about 57 degrees, just
        // under the 60 degree spacing.
        const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f + Hash01(seed, static_cast<std::uint32_t>(i));
        const float lean = i == 0 ? 0.0f : 0.35f;
        const float h = (i == 0 ? 1.3f : 0.6f + 0.4f * Hash01(seed, static_cast<std::uint32_t>(i), 1));
        const glm::vec3 dir(std::cos(a) * lean, 1.0f, std::sin(a) * lean);
        mb.Push(glm::translate(glm::mat4(1.0f), glm::vec3(std::cos(a), 0.0f, std::sin(a)) * (i == 0 ? 0.0f : 0.12f)));
        // Tilts after the move, so each crystal leans about its own foot; the two pushes need the
        // two pops below.
        mb.Push(AlongDirection(glm::vec3(0.0f), dir));
        mb.SetColorFn(HeightShade(color, 0.0f, h, 0.3f));
        const float r = i == 0 ? 0.16f : 0.11f;
        mb.Frustum(r, r, 0.0f, h * 0.75f, 6);
        // The point takes over at three quarters of the length with the same radius and number of
        // sides, so it meets the shaft edge to edge.
        mb.Frustum(r, 0.0f, h * 0.75f, h, 6, false);
        mb.Pop();
        mb.Pop();
    }
    return mb;
}

MeshBuilder BrainCoral(const std::string& name, const glm::vec4& color)
{
    MeshBuilder mb(name);
    mb.SetColorFn(HeightShade(color, 0.0f, 0.8f));
    // The centre is lower than the blob's 0.45 half height, so its underside goes below the ground
    // and it looks rooted. The smaller growth does the same.
    mb.Push(At({0.0f, 0.3f, 0.0f}));
    mb.Blob({0.55f, 0.45f, 0.55f}, 2, 0.09f, 77);
    mb.Pop();
    mb.SetColorFn(HeightShade(Mix(color, Yellow, 0.4f), 0.0f, 0.6f));
    mb.Push(At({0.5f, 0.18f, 0.25f}));
    mb.Blob({0.28f, 0.22f, 0.28f}, 1, 0.1f, 78);
    mb.Pop();
    return mb;
}

// A frond arching out from the centre: a chain of leaf segments getting narrower.
void Frond(MeshBuilder& mb, float angle, float length, float rise, float width)
{
    const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
    // The outward direction turned a quarter in the ground plane; the leaf's width is measured
    // along it.
    const glm::vec3 side(-out.z, 0.0f, out.x);
    const int segments = 5;
    for (int i = 0; i < segments; ++i) {
        auto spine = [&](int k) {
            const float t = static_cast<float>(k) / segments;
            // The sine stops at 0.8 of a half turn: the frond is highest at about 62% of its
            // length and droops to some 59% of the rise at the tip. The 0.05 lifts it clear of the
            // ground.
            return out * (length * t) + glm::vec3(0.0f, rise * std::sin(t * kPi * 0.8f) + 0.05f, 0.0f);
        };
        auto half = [&](int k) {
            const float t = static_cast<float>(k) / segments;
            // Starts at about 45% of `width`, is widest near the second joint at about 76%, and
            // closes to a point at the tip, where the sine reaches zero.
            return width * std::sin(kPi * (0.15f + 0.85f * t)) * (1.0f - 0.6f * t);
        };
        // Each segment recomputes its start with the same functions that gave the previous one its
        // end, so the joints match without gaps.
        const glm::vec3 a = spine(i), b = spine(i + 1);
        const glm::vec3 al = a - side * half(i), ar = a + side * half(i);
        const glm::vec3 bl = b - side * half(i + 1), br = b + side * half(i + 1);
        const glm::vec3 mid = (a + b) * 0.5f + glm::vec3(0.0f, 0.03f, 0.0f);
        // Two sloped halves meeting at the raised midrib, seen from above and below.
        for (const glm::vec3& up : {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}) {
            mb.TriangleFacing(al, a, mid, up);
            mb.TriangleFacing(al, mid, bl, up);
            mb.TriangleFacing(bl, mid, b, up);
            mb.TriangleFacing(ar, mid, a, up);
            mb.TriangleFacing(ar, br, mid, up);
            mb.TriangleFacing(br, b, mid, up);
        }
    }
}

// Spreads the fronds over equal slots, each shifted by up to 0.3 of a slot: with six fronds, 60
// degree slots and at most 18 degrees of shift.
MeshBuilder Fern(const std::string& name, int fronds, float length, float rise, const glm::vec4& green, std::uint32_t seed)
{
    MeshBuilder mb(name);
    for (int i = 0; i < fronds; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.3f * Hash01(seed, static_cast<std::uint32_t>(i))) /
                        static_cast<float>(fronds);
        const float l = length * (0.8f + 0.3f * Hash01(seed, static_cast<std::uint32_t>(i), 1));
        mb.SetColorFn(HeightShade(green, 0.0f, rise, 0.3f));
        // Length varies from 0.8 to 1.1 of the given value, but the width comes from the unvaried
        // length, so the fronds of one fern are equally broad.
        Frond(mb, a, l, rise, 0.12f * length);
    }
    return mb;
}

// Builds a flower head in the caller's current frame, so any tilt already pushed carries over to
// it. It leaves the heart's colour set on the builder.
void Blossom(MeshBuilder& mb, const glm::vec3& at, float radius, int petals, const glm::vec4& petal, const glm::vec4& heart)
{
    mb.Push(At(at));
    mb.SetColor(petal);
    for (int i = 0; i < petals; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(petals);
        mb.Push(At({std::cos(a) * radius * 0.6f, 0.0f, std::sin(a) * radius * 0.6f}));
        // Order matters: the turn about y first points local x outwards, and then the 22 degrees
        // about the turned z axis raise the outer end. Swapped, the petals would not all cup the
        // same way.
        mb.Rotate(-glm::degrees(a), {0.0f, 1.0f, 0.0f});
        mb.Rotate(22.0f, {0.0f, 0.0f, 1.0f});
        // The half length equals the distance from the centre, 0.6 of the radius, so petals start
        // at the heart and reach about 1.2 times `radius`.
        mb.Sphere({radius * 0.6f, radius * 0.16f, radius * 0.38f}, 6, 3);
        mb.Pop();
    }
    mb.SetColor(heart);
    mb.Sphere({radius * 0.35f, radius * 0.22f, radius * 0.35f}, 6, 4);
    mb.Pop();
}

// A low leafy mound with five thin stems, each carrying a small blossom. Different third arguments
// to the hash give angle, distance and height separate values from one seed.
MeshBuilder Florets(const std::string& name, const glm::vec4& petal, const glm::vec4& heart, std::uint32_t seed)
{
    MeshBuilder mb(name);
    mb.SetColorFn(HeightShade(Leaf, 0.0f, 0.3f));
    mb.Push(At({0.0f, 0.0f, 0.0f}));
    mb.Blob({0.2f, 0.07f, 0.2f}, 1, 0.2f, seed);
    mb.Pop();
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) / 5.0f + 0.1f * Hash01(seed, static_cast<std::uint32_t>(i)));
        const float d = 0.08f + 0.2f * Hash01(seed, static_cast<std::uint32_t>(i), 1);
        const float h = 0.25f + 0.2f * Hash01(seed, static_cast<std::uint32_t>(i), 2);
        const glm::vec3 top(std::cos(a) * d, h, std::sin(a) * d);
        mb.SetColor(DarkGreen);
        // The stem starts at 30% of the blossom's sideways offset, so the stems stand close at the
        // ground and spread towards the top.
        mb.Tube({glm::vec3(top.x * 0.3f, 0.0f, top.z * 0.3f), top}, 0.015f, 0.012f, 3);
        Blossom(mb, top, 0.07f, 5, petal, heart);
    }
    return mb;
}

MeshBuilder Flower(const std::string& name, float height, float radius, int petals, const glm::vec4& petal,
                   const glm::vec4& heart)
{
    MeshBuilder mb(name);
    mb.SetColor(DarkGreen);
    mb.Tube({{0.0f, 0.0f, 0.0f}, {0.03f, height * 0.5f, 0.0f}, {0.0f, height, 0.0f}}, 0.03f, 0.022f, 4);
    mb.SetColorFn(HeightShade(Leaf, 0.0f, height * 0.4f));
    for (float side : {-1.0f, 1.0f}) {
        mb.Push(At({side * 0.12f, height * 0.25f, 0.0f}));
        // The opposite signs make both leaves droop outwards by 30 degrees. With a half length of
        // 0.14 and a centre at 0.12, their inner ends just reach the stem.
        mb.Rotate(side * -30.0f, {0.0f, 0.0f, 1.0f});
        mb.Sphere({0.14f, 0.025f, 0.06f}, 6, 3);
        mb.Pop();
    }
    mb.Push(At({0.0f, height, 0.0f}));
    // Tips the whole head 20 degrees towards -z about the top of the stem, so the blossom isn't
    // seen flat from the side.
    mb.Rotate(-20.0f, {1.0f, 0.0f, 0.0f});
    Blossom(mb, glm::vec3(0.0f), radius, petals, petal, heart);
    mb.Pop();
    return mb;
}

} // namespace

void AddScenery(ModelSet& set)
{
    Save(set, Pine("BigTree1Forest", 4, 1.5f, 1.6f, 0.8f, Rgb(0x2F9E57)));
    Save(set,
         RoundTree(
             "BigTree2Forest", 2.4f,
             {{0.0f, 3.6f, 0.0f, 1.5f}, {1.0f, 3.0f, 0.4f, 1.0f}, {-0.9f, 3.1f, -0.3f, 1.05f}, {0.2f, 4.6f, -0.2f, 0.9f}},
             Rgb(0x4DBA4E), Brown, 10));
    Save(set, Birch("BigTree3Forest"));
    Save(set, Bush("Bush1Forest", {{0.0f, 0.35f, 0.0f, 0.5f}}, Rgb(0x48B552), false, 20));
    // Bush adds the blob index to the seed, so three blobs starting at 23 use 23 to 25, clear of
    // the next bush at 27. Leave such gaps when adding blobs.
    Save(set, Bush("Bush2Forest", {{0.0f, 0.4f, 0.0f, 0.55f}, {0.5f, 0.28f, 0.15f, 0.4f}, {-0.45f, 0.25f, -0.1f, 0.38f}},
                   Rgb(0x3FA54B), true, 23));
    Save(set, Bush("Bush3Forest",
                   {{0.0f, 0.25f, 0.0f, 0.45f},
                    {0.55f, 0.2f, 0.0f, 0.38f},
                    {-0.55f, 0.2f, 0.05f, 0.38f},
                    {0.25f, 0.18f, 0.45f, 0.32f}},
                   Rgb(0x7BC74D), false, 27));
    Save(set, BranchCoral("Coral1Forest", Pink, 31));
    Save(set, TubeCoral("Coral2Forest", Purple, 32));
    Save(set, FanCoral("Coral3Forest", Orange));
    Save(set, Mushrooms("Coral4Forest"));
    Save(set, Crystals("Coral5Forest", Rgb(0x4FD6E0), 35));
    Save(set, BrainCoral("Coral6Forest", Rgb(0xFF7A59)));
    Save(set, Fern("Fern1Forest", 6, 0.8f, 0.35f, Rgb(0x3DAF4F), 41));
    Save(set, Fern("Fern2Forest", 8, 1.1f, 0.5f, Rgb(0x2E9A48), 42));
    Save(set, Fern("Fern3Forest", 5, 0.7f, 0.55f, Rgb(0x6CC64B), 43));
    Save(set, Florets("Floret1Forest", White, Yellow, 51));
    Save(set, Florets("Floret2Forest", Rgb(0xB58CFF), Rgb(0xFFF1A8), 52));
    Save(set, Florets("Floret3Forest", Yellow, Orange, 53));
    Save(set, Flower("Flower1Forest", 0.7f, 0.22f, 6, Red, Yellow));
    Save(set, Flower("Flower2Forest", 0.85f, 0.26f, 8, Yellow, Brown));
    Save(set, Flower("Flower3Forest", 0.6f, 0.2f, 5, Rgb(0x4F8DFF), White));
    Save(set, Pine("Tree1Forest", 3, 1.0f, 1.1f, 0.5f, Rgb(0x37A85A)));
    // Traced through RoundTree: the trunk ends at 1.6, inside the main blob that starts near 1.25,
    // and the foliage is shaded from 1.04 to 3.05.
    Save(set,
         RoundTree("Tree2Forest", 1.3f, {{0.0f, 2.1f, 0.0f, 0.95f}, {0.45f, 1.8f, 0.3f, 0.6f}}, Rgb(0x5CC45A), Brown, 60));
}

} // namespace ModelGen
