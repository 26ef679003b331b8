// The house kit's pictures of the game itself (the road, racers in the skins' colours, the crown on the
// leader): the poster of the interstitial and the rewarded video, the tile of the cross-promotion square
// and the strip of the banner.
#include "SpriteSet.h"

#include <algorithm>
#include <cmath>

namespace SpriteGen {

namespace {

glm::vec4 Hex(unsigned rgb, float a = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// A racer seen from behind the line: a rounded body with a face, `lean` pixels stretched upwards.
void Racer(Canvas& c, const Shape& frame, glm::vec2 base, float width, float lean, const glm::vec4& body)
{
    const glm::vec2 top = base - glm::vec2(0.0f, lean);
    auto shape = [=](glm::vec2 p) { return Sdf::Capsule(p, base, top, width); };
    c.Shadow(
        [=](glm::vec2 p) {
            return Sdf::Box(p, base + glm::vec2(0.0f, width * 0.9f), {width, width * 0.22f}, width * 0.2f);
        },
        {0.0f, 0.0f}, 8.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(shape(p), frame(p)); }, body);
    // A lighter belly and the face near the top.
    c.Fill(
        [=](glm::vec2 p) {
            return Sdf::Intersect(Sdf::Capsule(p, base + glm::vec2(0.0f, width * 0.2f), top, width * 0.62f), frame(p));
        },
        glm::vec4(glm::min(glm::vec3(body) * 1.18f + 0.08f, glm::vec3(1.0f)), 1.0f));
    const float eye = width * 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 at = top + glm::vec2(side * width * 0.36f, -width * 0.05f);
        c.Fill([=](glm::vec2 p) { return Sdf::Circle(p, at, eye); }, glm::vec4(1.0f));
        c.Fill([=](glm::vec2 p) { return Sdf::Circle(p, at + glm::vec2(0.0f, eye * 0.2f), eye * 0.55f); }, Hex(0x1B2447));
    }
    const glm::vec2 mouth = top + glm::vec2(0.0f, width * 0.38f);
    c.Fill(
        [=](glm::vec2 p) {
            return Sdf::Intersect(std::abs(Sdf::Circle(p, mouth - glm::vec2(0.0f, width * 0.18f), width * 0.24f)) - 3.0f,
                                  mouth.y - width * 0.14f - p.y);
        },
        Hex(0x1B2447));
}

// The crown over a racer's head: `at` is the middle of its base, `size` its width.
void CrownOn(Canvas& c, glm::vec2 at, float size)
{
    const float u = size / 100.0f;
    std::vector<glm::vec2> crown;
    for (glm::vec2 q : {glm::vec2{-50, 0}, {-40, -62}, {-18, -30}, {0, -76}, {18, -30}, {40, -62}, {50, 0}})
        crown.push_back(at + q * u);
    c.Fill([=](glm::vec2 p) { return Sdf::Polygon(p, crown) - 4.0f * u; }, Hex(0xE8A317));
    c.Fill([=](glm::vec2 p) { return Sdf::Polygon(p, crown); }, Hex(0xFFD34D));
}

// The race seen from behind the line, filling a rounded frame of w x h with a white rim: sky with the
// sun, grass, the road to the horizon, and three racers with the crowned leader in front. Laid out on the
// poster's 600 x 720 and scaled to the frame.
void RaceScene(Canvas& c, float w, float h, float radius, float rim)
{
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    const glm::vec2 k(w / 600.0f, h / 720.0f);
    const float u = std::min(k.x, k.y);
    auto frame = [=](glm::vec2 p) { return Sdf::Box(p, centre, centre - glm::vec2(4.0f), radius); };
    const float horizon = 300.0f * k.y;
    c.Fill(frame, VerticalGradient(Hex(0x7CC8F2), Hex(0xD4F1FF), 0.0f, horizon));
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Circle(p, glm::vec2(470.0f, 120.0f) * k, 54.0f * u), frame(p)); },
           Hex(0xFFF1B0));
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(horizon - p.y, frame(p)); },
           VerticalGradient(Hex(0x7BD36A), Hex(0x4DB35A), horizon, h));
    const std::vector<glm::vec2> road{glm::vec2{262.0f, 300.0f} * k, glm::vec2{338.0f, 300.0f} * k,
                                      glm::vec2{590.0f, 730.0f} * k, glm::vec2{10.0f, 730.0f} * k};
    c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Polygon(p, road), frame(p)); }, Hex(0x5A606B));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 a = glm::vec2(300.0f + side * 34.0f, 300.0f) * k, b = glm::vec2(300.0f + side * 262.0f, 730.0f) * k;
        c.Fill([=](glm::vec2 p) { return Sdf::Intersect(Sdf::Capsule(p, a, b, 4.0f * u), frame(p)); }, Hex(0xFFFFFF));
    }
    for (int i = 0; i < 5; ++i) {
        const float t0 = 0.12f + 0.19f * static_cast<float>(i), t1 = t0 + 0.08f;
        const float y0 = horizon + (h - horizon) * t0 * t0, y1 = horizon + (h - horizon) * t1 * t1;
        c.Fill(
            [=](glm::vec2 p) {
                return Sdf::Intersect(Sdf::Capsule(p, {w * 0.5f, y0}, {w * 0.5f, y1}, (2.0f + 6.0f * t1) * u), frame(p));
            },
            Hex(0xFFFFFF, 0.9f));
    }
    Racer(c, frame, glm::vec2(352.0f, 392.0f) * k, 26.0f * u, 18.0f * k.y, Hex(0xF28C28));
    Racer(c, frame, glm::vec2(420.0f, 560.0f) * k, 56.0f * u, 150.0f * k.y, Hex(0xFFC53D));
    Racer(c, frame, glm::vec2(190.0f, 600.0f) * k, 74.0f * u, 40.0f * k.y, Hex(0x3FA9F5));
    CrownOn(c, glm::vec2(190.0f, 500.0f) * k, 100.0f * u);
    c.Fill([=](glm::vec2 p) { return std::abs(frame(p)) - rim; }, Hex(0xFFFFFF));
}

Canvas Poster()
{
    Canvas c(600, 720);
    RaceScene(c, 600.0f, 720.0f, 56.0f, 5.0f);
    return c;
}

// The square: the same race, cropped to a tile.
Canvas SquareTile()
{
    Canvas c(300, 300);
    RaceScene(c, 300.0f, 300.0f, 40.0f, 6.0f);
    return c;
}

// The banner's strip, 1080 x 120 at the canvas's width: the game's navy with a lighter lane of road running
// along it, dashes, and a crowned racer stretching on the left where the poster would be.
Canvas BannerStrip()
{
    const float w = 1080.0f, h = 120.0f;
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    c.Fill(
        [=](glm::vec2 p) {
            return Sdf::Box(p, {w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f});
        },
        VerticalGradient(Hex(0x2B3A67), Hex(0x1B2447), 0.0f, h));
    // A thin yellow edge on top, so the strip reads as the game's and not as the page behind it.
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, {w * 0.5f, 3.0f}, {w * 0.5f, 3.0f}); }, Hex(0xFFC53D));
    // The road under the racers: a grey band with white dashes.
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, {120.0f, h - 18.0f}, {106.0f, 12.0f}, 12.0f); }, Hex(0x5A606B));
    for (int i = 0; i < 4; ++i) {
        const float x = 30.0f + 52.0f * static_cast<float>(i);
        c.Fill(
            [=](glm::vec2 p) {
                return Sdf::Capsule(p, {x, h - 18.0f}, {x + 22.0f, h - 18.0f}, 2.5f);
            },
            Hex(0xFFFFFF, 0.9f));
    }
    auto all = [](glm::vec2) { return -1.0f; };
    // Lying along the strip: a stretched yellow racer behind, the crowned blue one in front.
    Racer(c, all, {150.0f, h - 24.0f}, 20.0f, 62.0f, Hex(0xFFC53D));
    Racer(c, all, {70.0f, h - 24.0f}, 30.0f, 24.0f, Hex(0x3FA9F5));
    CrownOn(c, {70.0f, h - 82.0f}, 44.0f);
    return c;
}

} // namespace

void AddPoster(std::vector<Sprite>& out)
{
    out.push_back({"ad-poster", Poster(), {0, 0, 0, 0}});
    out.push_back({"ad-square", SquareTile(), {0, 0, 0, 0}});
    out.push_back({"ad-banner", BannerStrip(), {0, 0, 0, 0}});
}

} // namespace SpriteGen
