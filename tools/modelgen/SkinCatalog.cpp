/*
 * Describes the body skins as data and has each one built. A skin function starts from Base, then
 * sets shape numbers, a colour pattern and hooks that add details to the front or rear cap. The
 * hooks run later, once a cap's surface exists, so they can measure where a detail must sit; the
 * bending middle takes no details. A pattern is evaluated both for cap faces and for the texture
 * tile, so it should repeat over kTile along the body and over a full turn around it. AddSkins
 * builds the shared eye and then the skins in list order.
 */
#include "SkinBody.h"

#include "Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace ModelGen {

namespace {

using namespace Palette;

constexpr float kTile = kMiddleRestLength;
// Halfway between the half width 0.4 and the half height 0.5, since one factor from angle to
// length has to serve an oval body.
constexpr float kMeanRadius = 0.45f; // turns angles around the body into lengths for round spots

// Floor rounds down for negative input too, so -0.25 gives 0.75. The rear cap passes negative z,
// where std::fmod would return negative values and break the bands.
float Frac(float v) { return v - std::floor(v); }
bool IsBelly(float theta) { return std::cos(theta) < -0.55f; }

// Distance (world units) from (z, theta) to the nearest of a periodic set of jittered spots, minus its radius.
float SpotField(float z, float theta, int cellsZ, int cellsT, float radius, std::uint32_t seed)
{
    const float cz = kTile / static_cast<float>(cellsZ), ct = kTwoPi / static_cast<float>(cellsT);
    const int iz = static_cast<int>(std::floor(z / cz)), it = static_cast<int>(std::floor(theta / ct));
    float best = 1e9f;
    // A spot can reach out of its own cell, so the eight neighbours are checked as well. Radii
    // must stay well below a cell's size for one ring of neighbours to be enough.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dt = -1; dt <= 1; ++dt) {
            const int gz = iz + dz, gt = it + dt;
            // Only the hash input is wrapped, not the position below. With two cells, index -1
            // hashes as 1 but stays left of cell 0, so a spot cut by the seam continues on the
            // other side. The extra addition is needed because % keeps the sign of a negative
            // index.
            const auto wz = static_cast<std::uint32_t>(((gz % cellsZ) + cellsZ) % cellsZ);
            const auto wt = static_cast<std::uint32_t>(((gt % cellsT) + cellsT) % cellsT);
            // For hashes from 0 to 1 the centre stays between 20% and 80% of the cell. The values
            // seed to seed + 2 are used up here, so seeds of different skins should lie at least
            // three apart to stay unrelated.
            const float sz = (static_cast<float>(gz) + 0.2f + 0.6f * Hash01(seed, wz, wt)) * cz;
            const float st = (static_cast<float>(gt) + 0.2f + 0.6f * Hash01(seed + 1, wz, wt)) * ct;
            const float r = radius * (0.7f + 0.6f * Hash01(seed + 2, wz, wt));
            // Negative inside a spot, which is what the callers test for. The angle difference
            // becomes a length first, so that both parts of the distance share one unit.
            const float d = std::hypot(z - sz, (theta - st) * kMeanRadius) - r;
            best = std::min(best, d);
        }
    return best;
}

// Rings around the body, `count` per tile; `width` is the dark share of each ring.
bool Ring(float z, int count, float width, float wobble = 0.0f, float theta = 0.0f)
{
    // Three rings per tile of 0.5 with width 0.42: z = 0.05 gives 0.3 and is dark, z = 0.1 gives
    // 0.6 and is light. The wobble uses twice the angle, so it closes after a full turn.
    return Frac(z / kTile * static_cast<float>(count) + wobble * std::sin(theta * 2.0f)) < width;
}

void Ear(MeshBuilder& cap, const glm::vec3& base, const glm::vec3& dir, float radius, float length, const glm::vec4& color,
         const glm::vec4& tip)
{
    cap.Push(AlongDirection(base, dir));
    cap.SetColor(color);
    cap.Frustum(radius, radius * 0.45f, 0.0f, length * 0.6f, 6);
    cap.SetColor(tip);
    cap.Frustum(radius * 0.45f, 0.0f, length * 0.6f, length, 6);
    cap.Pop();
}

void Antenna(MeshBuilder& cap, float x, float z, const glm::vec3& lean, const glm::vec4& stalk, const glm::vec4& ball)
{
    const glm::vec3 base = CapTopPoint(cap, x, z, 0.03f);
    // Half the lean but two thirds of the extra height are used up here, so the stalk rises first
    // and then bends outwards.
    const glm::vec3 mid = base + lean * 0.5f + glm::vec3(0.0f, 0.12f, 0.0f);
    const glm::vec3 end = base + lean + glm::vec3(0.0f, 0.18f, 0.0f);
    cap.SetColor(stalk);
    cap.Tube({base, mid, end}, 0.022f, 0.016f, 4);
    cap.SetColor(ball);
    cap.Push(glm::translate(glm::mat4(1.0f), end));
    cap.Sphere(glm::vec3(0.055f), 8, 5);
    cap.Pop();
}

// A tail leaving the rear cap: points relative to where it starts, coloured in bands.
void Tail(MeshBuilder& cap, const std::vector<glm::vec3>& pts, float r0, float r1, const glm::vec4& a, const glm::vec4& b,
          int bands)
{
    // Fewer than two points draw nothing, which also keeps the divisions by size - 1 away from
    // zero. The radius changes evenly per segment, whatever the segment lengths are.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
        // The band value acts as a switch, not a count: above 0, each odd segment takes the second
        // colour.
        cap.SetColor((bands > 0 && (i % 2 == 1)) ? b : a);
        cap.Tube({pts[i], pts[i + 1]}, r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1, 5);
    }
}

SkinDef Base(const std::string& name)
{
    // Shape, eyes, smile and cheeks keep the SkinDef defaults. The pattern is still empty here and
    // must be set, since the build calls it without a check and an empty std::function throws.
    SkinDef s;
    s.name = name;
    s.backRings = RoundRings();
    s.forwardRings = RoundRings();
    return s;
}

SkinDef Classic()
{
    SkinDef s = Base("Classic");
    s.pattern = [](float, float t) { return IsBelly(t) ? Rgb(0x9AD4FF) : Blue; };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 top = CapTopPoint(cap, 0.0f, 0.12f, 0.02f);
        cap.SetColor(DarkBlue);
        // The tuft rises to 0.16 at its third point and then drops to 0.11 while moving back,
        // which makes it curl. Its start is sunk by 0.02 so that no gap shows.
        cap.Tube({top, top + glm::vec3(0.0f, 0.12f, -0.02f), top + glm::vec3(0.0f, 0.16f, -0.1f),
                  top + glm::vec3(0.0f, 0.11f, -0.13f)},
                 0.04f, 0.015f, 5);
    };
    return s;
}

SkinDef Zebra()
{
    SkinDef s = Base("Zebra");
    s.smile = false;
    s.pattern = [](float z, float t) {
        if (IsBelly(t)) return White;
        return Ring(z, 3, 0.42f, 0.08f, t) ? Black : White;
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 muzzle = CapSurfacePoint(cap, 0.0f, 0.36f, true, 0.09f);
        cap.SetColor(DarkGrey);
        cap.Push(glm::translate(glm::mat4(1.0f), muzzle));
        cap.Sphere({0.2f, 0.13f, 0.13f}, 10, 6);
        cap.Pop();
        cap.SetColor(Black);
        for (float x : {-0.07f, 0.07f}) {
            cap.Push(glm::translate(glm::mat4(1.0f), muzzle + glm::vec3(x, 0.03f, 0.115f)));
            cap.Sphere({0.025f, 0.02f, 0.02f}, 6, 4);
            cap.Pop();
        }
        for (float x : {-0.2f, 0.2f}) {
            const glm::vec3 base = CapTopPoint(cap, x, 0.12f, 0.04f);
            Ear(cap, base, {x * 1.5f, 1.0f, -0.3f}, 0.07f, 0.26f, White, Black);
        }
        cap.SetColor(Black);
        for (int i = 0; i < 4; ++i) {
            // Blocks 0.06 deep stand every 0.065, leaving a gap of 0.005. Each one probes the cap
            // again, so the mane follows the curve of the head.
            const float z = 0.2f - 0.065f * static_cast<float>(i);
            const glm::vec3 p = CapTopPoint(cap, 0.0f, z, 0.03f);
            cap.Box(p + glm::vec3(-0.025f, 0.0f, -0.03f), p + glm::vec3(0.025f, 0.11f, 0.03f));
        }
    };
    s.back = [](MeshBuilder& cap) {
        cap.SetColor(Black);
        for (int i = 0; i < 5; ++i) {
            const float z = -0.02f - 0.065f * static_cast<float>(i);
            const glm::vec3 p = CapTopPoint(cap, 0.0f, z, 0.03f);
            cap.Box(p + glm::vec3(-0.025f, 0.0f, -0.03f),
                    p + glm::vec3(0.025f, 0.1f - 0.012f * static_cast<float>(i), 0.03f));
        }
        const glm::vec3 start = CapSurfacePoint(cap, 0.0f, 0.7f, false, 0.03f);
        Tail(cap, {start, start + glm::vec3(0.0f, 0.02f, -0.15f), start + glm::vec3(0.0f, -0.12f, -0.25f)}, 0.03f, 0.02f,
             White, White, 0);
        cap.SetColor(Black);
        cap.Push(glm::translate(glm::mat4(1.0f), start + glm::vec3(0.0f, -0.2f, -0.27f)));
        cap.Blob({0.06f, 0.1f, 0.06f}, 0, 0.15f, 7);
        cap.Pop();
    };
    return s;
}

SkinDef Tiger()
{
    SkinDef s = Base("Tiger");
    s.smile = false;
    s.pattern = [](float z, float t) {
        if (IsBelly(t)) return Cream;
        const float side = std::abs(std::sin(t)); // stripes are widest on the flanks, thin over the spine
        return Ring(z, 3, 0.12f + 0.22f * side, 0.1f, t) ? Black : Orange;
    };
    s.forward = [](MeshBuilder& cap) {
        for (float x : {-0.22f, 0.22f}) {
            const glm::vec3 base = CapTopPoint(cap, x, 0.08f, 0.03f);
            cap.Push(AlongDirection(base, {x * 0.8f, 1.0f, 0.0f}));
            // The quarter turn brings the disc's axis from upright to front-to-back, giving round
            // ears that face forward. The black disc starts at 0.03, where the orange one ends, so
            // it lies on its front.
            cap.Rotate(90.0f, {1.0f, 0.0f, 0.0f});
            cap.SetColor(Orange);
            cap.Frustum(0.1f, 0.1f, -0.03f, 0.03f, 8);
            cap.SetColor(Black);
            cap.Frustum(0.055f, 0.055f, 0.03f, 0.04f, 8);
            cap.Pop();
        }
        const glm::vec3 muzzle = CapSurfacePoint(cap, 0.0f, 0.37f, true, 0.07f);
        cap.SetColor(Cream);
        for (float x : {-0.07f, 0.07f}) {
            cap.Push(glm::translate(glm::mat4(1.0f), muzzle + glm::vec3(x, 0.0f, 0.0f)));
            cap.Sphere({0.1f, 0.08f, 0.09f}, 8, 5);
            cap.Pop();
        }
        cap.SetColor(Pink);
        cap.Push(glm::translate(glm::mat4(1.0f), muzzle + glm::vec3(0.0f, 0.06f, 0.08f)));
        cap.Sphere({0.045f, 0.03f, 0.03f}, 6, 4);
        cap.Pop();
    };
    s.back = [](MeshBuilder& cap) {
        const glm::vec3 start = CapSurfacePoint(cap, 0.0f, 0.6f, false, 0.03f);
        // Five points make four segments coloured orange, black, orange, black, so the tip ends
        // black.
        Tail(cap,
             {start, start + glm::vec3(0.0f, 0.05f, -0.12f), start + glm::vec3(0.0f, 0.16f, -0.22f),
              start + glm::vec3(0.0f, 0.3f, -0.26f), start + glm::vec3(0.0f, 0.42f, -0.22f)},
             0.05f, 0.035f, Orange, Black, 1);
    };
    return s;
}

SkinDef Candy()
{
    SkinDef s = Base("Candy");
    // Whole factors in both terms make the spiral close: a full turn adds 3 and a full tile adds
    // 2, and Frac drops both.
    s.pattern = [](float z, float t) { return Frac(z / kTile * 2.0f + t / kTwoPi * 3.0f) < 0.5f ? Rgb(0xFF4F8B) : White; };
    s.back = [](MeshBuilder& cap) {
        const glm::vec3 end = CapSurfacePoint(cap, 0.0f, kBodyCentreY, false, 0.02f);
        cap.Push(AlongDirection(end, {0.0f, 0.0f, -1.0f}));
        cap.SetColor(Rgb(0xFF4F8B));
        cap.Frustum(0.09f, 0.05f, 0.0f, 0.08f, 8);
        cap.SetColor(Rgb(0xFFB3CF));
        cap.Frustum(0.05f, 0.2f, 0.08f, 0.22f, 8, true, 0.2f);
        cap.Pop();
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 top = CapTopPoint(cap, 0.0f, 0.1f, 0.02f);
        cap.SetColor(Rgb(0xFF4F8B));
        // This frame stays open for the loops below, which are placed relative to the knot; the
        // last Pop closes it.
        cap.Push(glm::translate(glm::mat4(1.0f), top + glm::vec3(0.0f, 0.05f, 0.0f)));
        cap.Sphere(glm::vec3(0.05f), 8, 5);
        for (float side : {-1.0f, 1.0f}) {
            cap.Push(AlongDirection(glm::vec3(0.0f), {side, 0.3f, 0.0f}));
            cap.Frustum(0.0f, 0.09f, 0.0f, 0.17f, 6);
            cap.Pop();
        }
        cap.Pop();
    };
    return s;
}

SkinDef Robot()
{
    SkinDef s = Base("Robot");
    s.squareness = 6.0f;
    s.bottomSquareness = 6.0f;
    s.backRings = BoxyRings();
    s.forwardRings = BoxyRings();
    s.smile = false;
    s.cheeks = false;
    s.pattern = [](float z, float t) {
        // Adding and subtracting a half turns Frac into the distance to the nearest whole number.
        // At z / kTile = 0.98 that is 0.02, or 0.01 units, which counts as seam.
        const float seamZ = std::abs(Frac(z / kTile + 0.5f) - 0.5f) * kTile; // distance to a panel seam
        const float seamT = std::abs(Frac(t / (kPi * 0.5f) + 0.5f) - 0.5f) * 0.5f * kPi * kMeanRadius;
        // The order of the tests sets what wins: seam, rivet, flank band, belly, then the upper
        // plating.
        if (seamZ < 0.012f || seamT < 0.012f) return Rgb(0x56657A);
        // The distances have no sign, so one rivet test yields four rivets around each crossing,
        // 0.05 from both seams.
        const float rz = std::abs(Frac(z / kTile + 0.5f) - 0.5f) * kTile - 0.05f; // rivets beside seams
        const float rt = std::abs(Frac(t / (kPi * 0.5f) + 0.5f) - 0.5f) * 0.5f * kPi * kMeanRadius - 0.05f;
        if (std::hypot(rz, rt) < 0.018f) return Rgb(0xDCE6F0);
        if (std::abs(std::cos(t)) < 0.2f) return Rgb(0xFF9F1C); // an orange band along each flank
        return IsBelly(t) ? Rgb(0x7D8FA6) : Rgb(0xA9BCD0);
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 top = CapTopPoint(cap, 0.0f, 0.15f, 0.02f);
        cap.SetColor(DarkGrey);
        cap.Tube({top, top + glm::vec3(0.0f, 0.22f, 0.0f)}, 0.02f, 0.02f, 4);
        cap.SetColor(Red);
        cap.Push(glm::translate(glm::mat4(1.0f), top + glm::vec3(0.0f, 0.26f, 0.0f)));
        cap.Sphere(glm::vec3(0.05f), 8, 5);
        cap.Pop();
        const glm::vec3 grille = CapSurfacePoint(cap, 0.0f, 0.38f, true, 0.02f);
        cap.SetColor(Rgb(0x2B3442));
        cap.Box(grille + glm::vec3(-0.14f, -0.045f, -0.01f), grille + glm::vec3(0.14f, 0.045f, 0.03f));
        cap.SetColor(Rgb(0x7FE7FF));
        for (int i = -1; i <= 1; ++i)
            cap.Box(grille + glm::vec3(0.085f * static_cast<float>(i) - 0.03f, -0.02f, 0.03f),
                    grille + glm::vec3(0.085f * static_cast<float>(i) + 0.03f, 0.02f, 0.04f));
        cap.SetColor(Grey);
        for (float side : {-1.0f, 1.0f}) {
            // Fixed positions, since the probes measure only along z and downwards, not sideways.
            // At x = 0.38 the base lies 0.02 inside the half width.
            cap.Push(AlongDirection({side * 0.38f, 0.6f, 0.2f}, {side, 0.0f, 0.0f}));
            cap.Frustum(0.08f, 0.07f, 0.0f, 0.08f, 8);
            cap.Pop();
        }
    };
    s.back = [](MeshBuilder& cap) {
        for (float x : {-0.17f, 0.17f}) {
            const glm::vec3 p = CapSurfacePoint(cap, x, 0.32f, false, 0.05f);
            cap.Push(AlongDirection(p, {0.0f, 0.0f, -1.0f}));
            cap.SetColor(DarkGrey);
            // The profile goes up the outside to 0.13, over the rim and back down to 0.1, leaving
            // a hollow. The orange disc with radius 0.048 then fits inside the inner wall of 0.05.
            cap.Lathe({{0.0f, 0.0f}, {0.07f, 0.0f}, {0.07f, 0.13f}, {0.05f, 0.13f}, {0.05f, 0.1f}, {0.0f, 0.1f}}, 8);
            cap.SetColor(Orange);
            cap.Frustum(0.048f, 0.048f, 0.1f, 0.105f, 8);
            cap.Pop();
        }
    };
    return s;
}

SkinDef Dragon()
{
    SkinDef s = Base("Dragon");
    s.pattern = [](float z, float t) {
        if (IsBelly(t)) return Ring(z, 4, 0.2f) ? Rgb(0xE0B83E) : Rgb(0xF7D95C);
        // Overlapping scales: each cell is darker towards its lower edge.
        const float cz = Frac(z / kTile * 4.0f);
        // The number of rows has to be even: alternate rows shift by half a scale, and row 13 must
        // differ from row 0 next to it.
        const float row = std::floor(t / kTwoPi * 14.0f);
        const float ct = Frac(t / kTwoPi * 14.0f);
        const float shift = std::fmod(row, 2.0f) * 0.5f;
        const float cz2 = Frac(cz + shift);
        const float d = std::hypot(cz2 - 0.5f, (ct - 0.5f) * 0.7f);
        return d > 0.42f ? Rgb(0x2A8C43) : Mix(Rgb(0x4FD36A), Rgb(0x3AAE54), cz2);
    };
    auto spikes = [](MeshBuilder& cap, float z0, float z1, int count) {
        cap.SetColor(Orange);
        for (int i = 0; i < count; ++i) {
            // Puts each spike in the middle of its slice: 0 to 0.22 with two spikes gives 0.055
            // and 0.165. A negative z1 works too and walks backwards on the rear cap.
            const float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const glm::vec3 p = CapTopPoint(cap, 0.0f, z, 0.03f);
            Spike(cap, p, {0.0f, 1.0f, -0.35f}, 0.06f, 0.17f, 5);
        }
    };
    // Captured by value, because the hook runs after this function has returned and its locals are
    // gone.
    s.forward = [spikes](MeshBuilder& cap) {
        spikes(cap, 0.0f, 0.22f, 2);
        cap.SetColor(Cream);
        for (float x : {-0.18f, 0.18f}) {
            const glm::vec3 base = CapTopPoint(cap, x, 0.16f, 0.03f);
            cap.Tube({base, base + glm::vec3(x * 0.3f, 0.12f, -0.06f), base + glm::vec3(x * 0.5f, 0.2f, -0.18f)}, 0.05f,
                     0.008f, 5);
        }
        cap.SetColor(DarkGreen);
        for (float x : {-0.06f, 0.06f}) {
            const glm::vec3 p = CapSurfacePoint(cap, x, 0.5f, true, 0.01f);
            cap.Push(glm::translate(glm::mat4(1.0f), p));
            cap.Sphere({0.025f, 0.018f, 0.015f}, 6, 4);
            cap.Pop();
        }
    };
    s.back = [spikes](MeshBuilder& cap) {
        spikes(cap, 0.0f, -0.4f, 3);
        const glm::vec3 start = CapSurfacePoint(cap, 0.0f, 0.45f, false, 0.04f);
        const glm::vec3 tip = start + glm::vec3(0.0f, 0.1f, -0.45f);
        Tail(cap, {start, start + glm::vec3(0.0f, -0.05f, -0.2f), tip}, 0.12f, 0.04f, Rgb(0x3AAE54), Rgb(0x3AAE54), 0);
        cap.SetColor(Orange);
        cap.Push(AlongDirection(tip, {0.0f, 0.2f, -1.0f}));
        cap.Rotate(90.0f, {0.0f, 1.0f, 0.0f});
        cap.Extrude({{-0.1f, -0.02f}, {0.0f, -0.05f}, {0.1f, -0.02f}, {0.0f, 0.16f}}, -0.02f, 0.02f);
        cap.Pop();
    };
    return s;
}

SkinDef Snowman()
{
    SkinDef s = Base("Snowman");
    s.pattern = [](float z, float t) {
        if (SpotField(z, t, 1, 1, 0.035f, 5) < 0.0f && std::cos(t) > 0.8f) return Black; // a coal button on top
        return Mix(Rgb(0xF7FBFF), Rgb(0xC9DAF0), std::clamp(-std::cos(t), 0.0f, 1.0f) * 0.8f);
    };
    s.capColor = [](const glm::vec4&, const glm::vec3& p, const glm::vec3&, bool forward) -> std::optional<glm::vec4> {
        // Tested on face centroids. With round rings those of the first row lie below z = 0.08 and
        // those of the second above 0.14, so exactly one row of faces turns red.
        if (forward && p.z < 0.1f) return Red; // scarf
        return std::nullopt;
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 nose = CapSurfacePoint(cap, 0.0f, 0.55f, true, 0.03f);
        cap.SetColor(Orange);
        Spike(cap, nose, {0.0f, -0.1f, 1.0f}, 0.05f, 0.22f, 6);
        const glm::vec3 top = CapTopPoint(cap, 0.0f, 0.12f, 0.03f);
        cap.Push(AlongDirection(top, {0.0f, 1.0f, -0.15f}));
        cap.SetColor(Black);
        cap.Frustum(0.27f, 0.27f, 0.0f, 0.03f, 12);
        cap.Frustum(0.16f, 0.17f, 0.03f, 0.3f, 12);
        cap.SetColor(Red);
        cap.Frustum(0.165f, 0.168f, 0.04f, 0.09f, 12, false);
        cap.Pop();
        cap.SetColor(Brown);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 base(side * 0.36f, 0.5f, 0.18f);
            const glm::vec3 elbow = base + glm::vec3(side * 0.2f, 0.12f, 0.0f);
            cap.Tube({base, elbow, elbow + glm::vec3(side * 0.12f, 0.16f, 0.0f)}, 0.025f, 0.015f, 4);
            cap.Tube({elbow, elbow + glm::vec3(side * 0.12f, 0.0f, 0.02f)}, 0.015f, 0.01f, 4);
        }
        cap.SetColor(Red);
        const glm::vec3 knot = CapSurfacePoint(cap, 0.3f, 0.25f, true, 0.02f);
        cap.Box(knot + glm::vec3(-0.05f, -0.22f, -0.04f), knot + glm::vec3(0.05f, 0.02f, 0.03f));
    };
    return s;
}

SkinDef Watermelon()
{
    SkinDef s = Base("Watermelon");
    // The rings after the first share one depth, so they add no shape. They split the flat cut
    // into rows of faces, because the cap is coloured per face and needs an edge wherever the
    // colour changes.
    s.backRings = {{1.0f, 0.0f},   {0.97f, 0.12f}, {0.88f, 0.12f}, {0.8f, 0.12f},
                   {0.55f, 0.12f}, {0.25f, 0.12f}, {0.0f, 0.12f}};
    s.pattern = [](float z, float t) {
        const float wave = 0.06f * std::sin(z / kTile * kTwoPi * 2.0f);
        return Frac(t / kTwoPi * 8.0f + wave) < 0.38f ? Rgb(0x7CCB5B) : Rgb(0x2E8B3A);
    };
    s.capColor = [](const glm::vec4&, const glm::vec3& p, const glm::vec3& n, bool forward) -> std::optional<glm::vec4> {
        // The rim between the first two rings faces mostly sideways, so it fails this test and
        // keeps the striped pattern.
        if (forward || n.z > -0.7f) return std::nullopt;
        const float r = std::hypot(p.x / kBodyHalfWidth, (p.y - kBodyCentreY) / kBodyHalfHeight);
        // The radius is 1 on the body outline. Faces between the rings 0.97 and 0.88 count as
        // rind, those between 0.88 and 0.8 fall in the pale band, and the rest is flesh; moving
        // the rings means moving these limits.
        if (r > 0.86f) return Rgb(0x2E8B3A);
        if (r > 0.78f) return Rgb(0xE4F7C4);
        return Rgb(0xFF4D5E);
    };
    s.back = [](MeshBuilder& cap) {
        cap.SetColor(Black);
        for (int i = 0; i < 7; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / 7.0f + 0.3f;
            const float r = (i % 2 == 0) ? 0.45f : 0.25f;
            // The cut lies at z = -0.06, the ring depth 0.12 times kCapDepth, and the seeds are
            // centred 0.005 further out. A new ring depth needs the same change here.
            const glm::vec3 p(r * kBodyHalfWidth * std::sin(a), kBodyCentreY + r * kBodyHalfHeight * std::cos(a),
                              -kCapDepth * 0.12f - 0.005f);
            cap.Push(glm::translate(glm::mat4(1.0f), p));
            // Turning about -z by the same angle that placed the seed points its long axis away
            // from the centre.
            cap.Rotate(glm::degrees(a), {0.0f, 0.0f, -1.0f});
            cap.Sphere({0.022f, 0.04f, 0.01f}, 6, 4);
            cap.Pop();
        }
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 top = CapTopPoint(cap, 0.0f, 0.05f, 0.02f);
        cap.SetColor(Brown);
        cap.Tube({top, top + glm::vec3(0.0f, 0.1f, -0.02f)}, 0.025f, 0.02f, 4);
        cap.SetColor(Leaf);
        cap.Push(glm::translate(glm::mat4(1.0f), top + glm::vec3(0.08f, 0.07f, 0.0f)));
        cap.Rotate(25.0f, {0.0f, 0.0f, 1.0f});
        cap.Sphere({0.11f, 0.018f, 0.06f}, 8, 4);
        cap.Pop();
    };
    return s;
}

SkinDef Dino()
{
    SkinDef s = Base("Dino");
    s.bottomSquareness = 3.0f;
    s.forwardDepth = 0.56f;
    s.pattern = [](float z, float t) {
        if (IsBelly(t)) return Rgb(0xFFE48A);
        return SpotField(z, t, 2, 7, 0.05f, 11) < 0.0f ? Rgb(0x1E9C8F) : Rgb(0x35D0BE);
    };
    auto plates = [](MeshBuilder& cap, float z0, float z1, int count) {
        cap.SetColor(Orange);
        for (int i = 0; i < count; ++i) {
            const float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const glm::vec3 p = CapTopPoint(cap, 0.0f, z, 0.04f);
            cap.Push(glm::translate(glm::mat4(1.0f), p));
            // Turns the outline's x axis along the body, so the plates stand lengthwise and are
            // 0.05 thick across it.
            cap.Rotate(90.0f, {0.0f, 1.0f, 0.0f});
            const float h = 0.16f - 0.02f * static_cast<float>(i);
            cap.Extrude({{-0.08f, 0.0f}, {0.08f, 0.0f}, {0.02f, h}, {-0.02f, h}}, -0.025f, 0.025f);
            cap.Pop();
        }
    };
    s.forward = [plates](MeshBuilder& cap) { plates(cap, 0.0f, 0.2f, 2); };
    s.back = [plates](MeshBuilder& cap) {
        plates(cap, 0.0f, -0.36f, 3);
        const glm::vec3 start = CapSurfacePoint(cap, 0.0f, 0.35f, false, 0.06f);
        cap.SetColor(Rgb(0x35D0BE));
        Spike(cap, start, {0.0f, -0.2f, -1.0f}, 0.17f, 0.42f, 7);
    };
    return s;
}

SkinDef Ghost()
{
    SkinDef s = Base("Ghost");
    s.bottomSquareness = 4.5f;
    s.smile = false;
    s.pattern = [](float, float t) {
        return Mix(Rgb(0xFAF8FF), Rgb(0xD9CCFF), std::clamp(-std::cos(t) * 1.2f, 0.0f, 1.0f));
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 mouth = CapSurfacePoint(cap, 0.0f, 0.42f, true, 0.02f);
        cap.SetColor(Mouth);
        cap.Push(glm::translate(glm::mat4(1.0f), mouth));
        cap.Sphere({0.055f, 0.07f, 0.03f}, 8, 5);
        cap.Pop();
        cap.SetColor(Rgb(0xFAF8FF));
        for (float side : {-1.0f, 1.0f}) {
            cap.Push(glm::translate(glm::mat4(1.0f), {side * 0.38f, 0.45f, 0.16f}));
            cap.Rotate(side * 30.0f, {0.0f, 0.0f, 1.0f});
            cap.Sphere({0.1f, 0.06f, 0.07f}, 8, 5);
            cap.Pop();
        }
    };
    s.back = [](MeshBuilder& cap) {
        // The start lies 0.22 deep since the tube begins with a radius of 0.17; nearer the surface
        // its blunt end would show.
        const glm::vec3 start = CapSurfacePoint(cap, 0.0f, 0.35f, false, 0.22f);
        cap.SetColor(Rgb(0xEDE6FF));
        cap.Tube({start, start + glm::vec3(0.0f, -0.03f, -0.3f), start + glm::vec3(0.0f, 0.06f, -0.46f),
                  start + glm::vec3(0.0f, 0.26f, -0.5f)},
                 0.17f, 0.02f, 6);
    };
    return s;
}

SkinDef Bee()
{
    SkinDef s = Base("Bee");
    s.pattern = [](float z, float) { return Ring(z, 2, 0.42f) ? Black : Rgb(0xFFD21F); };
    s.forward = [](MeshBuilder& cap) {
        Antenna(cap, 0.1f, 0.16f, {0.08f, 0.05f, 0.06f}, Black, Black);
        Antenna(cap, -0.1f, 0.16f, {-0.08f, 0.05f, 0.06f}, Black, Black);
    };
    s.back = [](MeshBuilder& cap) {
        const glm::vec3 tip = CapSurfacePoint(cap, 0.0f, 0.45f, false, 0.03f);
        cap.SetColor(Black);
        Spike(cap, tip, {0.0f, 0.0f, -1.0f}, 0.06f, 0.16f, 6);
        cap.SetColor(Rgb(0xE3F6FF));
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 root = CapTopPoint(cap, side * 0.1f, -0.05f, 0.02f);
            // The wing's half length of 0.24 exceeds the shift of 0.17, so its inner end reaches
            // back past the root into the body.
            cap.Push(glm::translate(glm::mat4(1.0f), root + glm::vec3(side * 0.17f, 0.08f, -0.05f)));
            cap.Rotate(side * -25.0f, {0.0f, 0.0f, 1.0f});
            cap.Rotate(side * 20.0f, {0.0f, 1.0f, 0.0f});
            cap.Sphere({0.24f, 0.025f, 0.14f}, 10, 4);
            cap.Pop();
        }
    };
    return s;
}

SkinDef GoldSkin()
{
    SkinDef s = Base("Gold");
    s.sides = 8;
    s.cheeks = false;
    s.pattern = [](float z, float t) {
        if (SpotField(z, t, 2, 6, 0.012f, 23) < 0.0f) return White; // sparkles
        // Runs from 0 to 1 and peaks at 0.6 radians, about 34 degrees from the top towards +x, so
        // the body looks lit from that side.
        const float light = 0.5f + 0.5f * std::cos(t - 0.6f);
        return Mix(DarkGold, Rgb(0xFFE27A), light);
    };
    s.forward = [](MeshBuilder& cap) {
        const glm::vec3 gem = CapSurfacePoint(cap, 0.0f, 0.88f, true, 0.03f);
        cap.SetColor(Rgb(0xE8344E));
        cap.Push(glm::translate(glm::mat4(1.0f), gem));
        cap.Sphere({0.07f, 0.09f, 0.05f}, 4, 2);
        cap.Pop();
    };
    s.back = [](MeshBuilder& cap) {
        const glm::vec3 top = CapTopPoint(cap, 0.0f, -0.12f, 0.04f);
        std::vector<glm::vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float a = kPi * 0.5f + kTwoPi * static_cast<float>(i) / 10.0f;
            // Ten points alternate between radius 0.14 and 0.06; starting at a quarter turn makes
            // the first, outer one point up.
            const float r = (i % 2 == 0) ? 0.14f : 0.06f;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        cap.SetColor(Rgb(0xFFE27A));
        cap.Push(glm::translate(glm::mat4(1.0f), top + glm::vec3(0.0f, 0.15f, 0.0f)));
        cap.Extrude(star, -0.025f, 0.025f);
        cap.Pop();
        cap.SetColor(DarkGold);
        cap.Tube({top, top + glm::vec3(0.0f, 0.05f, 0.0f)}, 0.03f, 0.03f, 4);
    };
    return s;
}

SkinDef Ladybug()
{
    SkinDef s = Base("Ladybug");
    s.smile = false;
    s.pattern = [](float z, float t) {
        if (IsBelly(t)) return Black;
        // The sine is near 0 at the top and bottom alike; the cosine test keeps just the top, a
        // strip of about 3 degrees to each side.
        if (std::abs(std::sin(t)) < 0.05f && std::cos(t) > 0.0f) return Black; // the line between the wing cases
        return SpotField(z, t, 2, 6, 0.055f, 31) < 0.0f ? Black : Rgb(0xE8322B);
    };
    s.capColor = [](const glm::vec4&, const glm::vec3& p, const glm::vec3&, bool forward) -> std::optional<glm::vec4> {
        // The limit falls between the centroids of the first two rows of faces, so the dark head
        // starts at the second row and the first one keeps the shell pattern.
        if (forward && p.z > 0.14f) return Rgb(0x2A2A33);
        return std::nullopt;
    };
    s.forward = [](MeshBuilder& cap) {
        Antenna(cap, 0.09f, 0.22f, {0.1f, 0.02f, 0.1f}, Black, Black);
        Antenna(cap, -0.09f, 0.22f, {-0.1f, 0.02f, 0.1f}, Black, Black);
        cap.SetColor(White);
        const glm::vec3 m = CapSurfacePoint(cap, 0.0f, 0.42f, true, 0.01f);
        cap.Push(glm::translate(glm::mat4(1.0f), m));
        cap.Sphere({0.06f, 0.02f, 0.015f}, 8, 4);
        cap.Pop();
    };
    return s;
}

} // namespace

void AddSkins(ModelSet& set)
{
    BuildEye(set);
    // The list holds its own copies for the whole loop, so the reference stays valid. Its order is
    // the order in which models and textures are added to the set.
    for (const SkinDef& skin : {Classic(), Zebra(), Tiger(), Candy(), Robot(), Dragon(), Snowman(), Watermelon(), Dino(),
                                Ghost(), Bee(), GoldSkin(), Ladybug()})
        BuildSkin(set, skin);
}

} // namespace ModelGen
