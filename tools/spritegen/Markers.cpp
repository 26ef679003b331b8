// Sprites drawn in their own colours (not tinted by the interface): the "YOU" badge that floats over the
// player's racer before the race. Its letters are strokes as round as the game's font.
#include "SpriteSet.h"

#include <algorithm>
#include <cmath>

namespace SpriteGen {

namespace {

const glm::vec4 kMarkerGold(1.0f, 0.79f, 0.16f, 1.0f);
const glm::vec4 kMarkerGoldLow(0.97f, 0.62f, 0.08f, 1.0f);
const glm::vec4 kNavy(0.13f, 0.17f, 0.36f, 1.0f);

// "YOU" in strokes of radius `r`, letters `h` high, centred on `c`.
float YouLetters(glm::vec2 p, glm::vec2 c, float h, float r)
{
    const float top = c.y - h * 0.5f, bottom = c.y + h * 0.5f, w = h * 0.36f, gap = h * 1.05f;
    const float yx = c.x - gap, ox = c.x, ux = c.x + gap;
    const float fork = top + h * 0.5f;
    float y = Sdf::Capsule(p, {yx - w, top}, {yx, fork}, r);
    y = Sdf::Union(y, Sdf::Capsule(p, {yx + w, top}, {yx, fork}, r));
    y = Sdf::Union(y, Sdf::Capsule(p, {yx, fork}, {yx, bottom}, r));
    const float o = std::abs(Sdf::Box(p, {ox, c.y}, {w, h * 0.5f}, w)) - r;
    const float bend = bottom - w;
    float u = Sdf::Capsule(p, {ux - w, top}, {ux - w, bend}, r);
    u = Sdf::Union(u, Sdf::Capsule(p, {ux + w, top}, {ux + w, bend}, r));
    u = Sdf::Union(u, Sdf::Intersect(std::abs(Sdf::Circle(p, {ux, bend}, w)) - r, bend - p.y));
    return Sdf::Union(y, Sdf::Union(o, u));
}

Canvas YouBadge()
{
    Canvas c(256, 224);
    const glm::vec2 centre(128.0f, 72.0f), half(116.0f, 60.0f);
    auto badge = [=](glm::vec2 p) {
        const float pill = Sdf::Box(p, centre, half, 56.0f);
        const float pointer = Sdf::Polygon(p, {{96.0f, 120.0f}, {160.0f, 120.0f}, {128.0f, 176.0f}}) - 6.0f;
        return Sdf::Union(pill, pointer);
    };
    c.Shadow(badge, {0.0f, 8.0f}, 10.0f, glm::vec4(0.05f, 0.07f, 0.18f, 0.45f));
    c.Fill(badge, kWhite);
    c.Fill([=](glm::vec2 p) { return badge(p) + 9.0f; }, VerticalGradient(kMarkerGold, kMarkerGoldLow, 20.0f, 170.0f));
    c.Fill([=](glm::vec2 p) { return YouLetters(p, centre, 56.0f, 9.0f); }, kNavy);
    return c;
}

} // namespace

void AddMarkers(std::vector<Sprite>& out) { out.push_back({"marker-you", YouBadge(), {0, 0, 0, 0}}); }

} // namespace SpriteGen
