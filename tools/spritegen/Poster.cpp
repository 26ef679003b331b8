// The house kit's poster: a picture of the game itself (the road, racers in the skins' colours, the
// crown on the leader) for the interstitial and the rewarded video.
#include "SpriteSet.h"

#include <algorithm>
#include <cmath>

namespace SpriteGen {

namespace {

glm::vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// A racer seen from behind the line: a rounded body with a face, `lean` pixels stretched upwards.
void Racer(Canvas& c, const Shape& frame, glm::vec2 base, float width, float lean, const glm::vec4& body) {
    const glm::vec2 top = base - glm::vec2(0.0f, lean);
    auto shape = [=](glm::vec2 p) { return Sdf::Capsule(p, base, top, width); };
    c.Shadow([=](glm::vec2 p) { return Sdf::Box(p, base + glm::vec2(0.0f, width * 0.9f), {width, width * 0.22f}, width * 0.2f); },
             {0.0f, 0.0f}, 8.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(shape(p), frame(p)); }, body);
    // A lighter belly and the face near the top.
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Capsule(p, base + glm::vec2(0.0f, width * 0.2f), top, width * 0.62f), frame(p)); },
           glm::vec4(glm::min(glm::vec3(body) * 1.18f + 0.08f, glm::vec3(1.0f)), 1.0f));
    const float eye = width * 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 at = top + glm::vec2(side * width * 0.36f, -width * 0.05f);
        c.Fill([=](glm::vec2 p) { return Sdf::Circle(p, at, eye); }, glm::vec4(1.0f));
        c.Fill([=](glm::vec2 p) { return Sdf::Circle(p, at + glm::vec2(0.0f, eye * 0.2f), eye * 0.55f); }, Hex(0x1B2447));
    }
    const glm::vec2 mouth = top + glm::vec2(0.0f, width * 0.38f);
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(std::abs(Sdf::Circle(p, mouth - glm::vec2(0.0f, width * 0.18f), width * 0.24f)) - 3.0f,
                                                     mouth.y - width * 0.14f - p.y); },
           Hex(0x1B2447));
}

Canvas Poster() {
    const int w = 600, h = 720;
    Canvas c(w, h);
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    auto frame = [=](glm::vec2 p) { return Sdf::Box(p, centre, centre - glm::vec2(4.0f), 56.0f); };
    const float horizon = 300.0f;
    c.Fill(frame, VerticalGradient(Hex(0x7CC8F2), Hex(0xD4F1FF), 0.0f, horizon));
    // Sun and grass either side of the road.
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Circle(p, {470.0f, 120.0f}, 54.0f), frame(p)); }, Hex(0xFFF1B0));
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(horizon - p.y, frame(p)); }, VerticalGradient(Hex(0x7BD36A), Hex(0x4DB35A), horizon, h));
    // The road narrowing to the horizon, its edges and dashes.
    const std::vector<glm::vec2> road{{262.0f, horizon}, {338.0f, horizon}, {590.0f, h + 10.0f}, {10.0f, h + 10.0f}};
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Polygon(p, road), frame(p)); }, Hex(0x5A606B));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 a(300.0f + side * 34.0f, horizon), b(300.0f + side * 262.0f, h + 10.0f);
        c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Capsule(p, a, b, 4.0f), frame(p)); }, Hex(0xFFFFFF));
    }
    for (int i = 0; i < 5; ++i) {
        const float t0 = 0.12f + 0.19f * static_cast<float>(i), t1 = t0 + 0.08f;
        const float y0 = horizon + (h - horizon) * t0 * t0, y1 = horizon + (h - horizon) * t1 * t1;
        c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Capsule(p, {300.0f, y0}, {300.0f, y1}, 2.0f + 6.0f * t1), frame(p)); },
               Hex(0xFFFFFF, 0.9f));
    }
    // Racers in the skins' colours: far, stretched, and the crowned leader in front.
    Racer(c, frame, {352.0f, 392.0f}, 26.0f, 18.0f, Hex(0xF28C28));
    Racer(c, frame, {420.0f, 560.0f}, 56.0f, 150.0f, Hex(0xFFC53D));
    Racer(c, frame, {190.0f, 600.0f}, 74.0f, 40.0f, Hex(0x3FA9F5));
    const std::vector<glm::vec2> crown{{140.0f, 500.0f}, {150.0f, 438.0f}, {172.0f, 470.0f}, {190.0f, 424.0f},
                                       {208.0f, 470.0f}, {230.0f, 438.0f}, {240.0f, 500.0f}};
    c.Fill([=](glm::vec2 p) { return Sdf::Polygon(p, crown) - 4.0f; }, Hex(0xE8A317));
    c.Fill([=](glm::vec2 p) { return Sdf::Polygon(p, crown); }, Hex(0xFFD34D));
    c.Fill([=](glm::vec2 p) { return std::abs(frame(p)) - 5.0f; }, Hex(0xFFFFFF));
    return c;
}

} // namespace

void AddPoster(std::vector<Sprite>& out) {
    out.push_back({"ad-poster", Poster(), {0, 0, 0, 0}});
}

} // namespace SpriteGen
