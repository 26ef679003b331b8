// Icons: glyphs for buttons are white with a soft shadow (the interface may tint them); the collectables
// (coin, crown, star, trophy) carry their own colours with a dark outline so they read on any background.
#include "SpriteSet.h"

#include <cmath>

namespace SpriteGen {

namespace {

using namespace Sdf;

// Draws each icon back to front on its own square canvas, by filling signed distance functions,
// and hands the results over as named sprites. Plain glyphs go through Glyph, which lays a shadow
// under a white fill; the gold icons, the hand and both star states build up coloured layers,
// mostly starting with Outlined. Shapes combine as distances, so subtracting a constant from one
// grows it by that many pixels. The drawing functions share only constants, so their order matters
// only in the list AddIcons appends.
constexpr float kPi = 3.14159265358979323846f;
const glm::vec4 kShadow(0.05f, 0.08f, 0.2f, 0.3f);
const glm::vec4 kGoldLight(1.0f, 0.9f, 0.4f, 1.0f);
const glm::vec4 kGold(0.98f, 0.74f, 0.16f, 1.0f);
const glm::vec4 kGoldDark(0.72f, 0.43f, 0.05f, 1.0f);

Canvas Glyph(int size, const Shape& shape)
{
    Canvas c(size, size);
    // The shadow must come first: fills are source-over, so a later shadow would darken the white.
    c.Shadow(shape, {0.0f, 4.0f}, 4.0f, kShadow);
    c.Fill(shape, kWhite);
    return c;
}

// Outline first, then the body, so the outline shows only around it.
void Outlined(Canvas& c, const Shape& shape, float width, const glm::vec4& outline, const Paint& body)
{
    // A point 3 px outside the shape has distance 3; with a width of 5 it becomes -2 and falls
    // inside the outline.
    c.Fill([=](glm::vec2 p) { return shape(p) - width; }, outline);
    c.Fill(shape, body);
}

Canvas Gear()
{
    const glm::vec2 o(64.0f);
    return Glyph(128, [o](glm::vec2 p) {
        float d = Circle(p, o, 36.0f);
        for (int i = 0; i < 8; ++i) {
            // Turns the sample point instead of the tooth, so one box above the hub serves all
            // eight positions, 45 degrees apart. The box spans y 10 to 34 and the hub starts at y
            // 28, so they overlap and leave no gap.
            const glm::vec2 q = Rotate(p, o, -2.0f * kPi * static_cast<float>(i) / 8.0f);
            d = Union(d, Box(q, o - glm::vec2(0.0f, 42.0f), {10.0f, 12.0f}, 4.0f));
        }
        // The hole is cut after the union, so it goes through everything joined so far.
        return Subtract(d, Circle(p, o, 15.0f));
    });
}

Canvas Coin()
{
    Canvas c(128, 128);
    const glm::vec2 o(64.0f);
    c.Fill([o](glm::vec2 p) { return Circle(p, o, 58.0f); }, kGoldDark);
    c.Fill([o](glm::vec2 p) { return Circle(p, o, 51.0f); }, VerticalGradient(kGoldLight, kGold, 14.0f, 114.0f));
    // The absolute value turns the circle's edge into a ring, here from radius 38.5 to 43.5.
    // Multiplying by (1, 1, 1, 0.6) changes only the alpha, which works because paints are
    // straight alpha.
    c.Fill([o](glm::vec2 p) { return std::abs(Circle(p, o, 41.0f)) - 2.5f; }, kGoldDark * glm::vec4(1, 1, 1, 0.6f));
    const auto star = StarPoints(o + glm::vec2(0.0f, 2.0f), 25.0f, 11.0f, 5);
    c.Fill([star](glm::vec2 p) { return Polygon(p, star) - 2.0f; }, kGoldDark * glm::vec4(1, 1, 1, 0.8f));
    // Sampling 2 px lower draws the star 2 px higher, so the darker copy beneath shows along its
    // lower edges and the star looks raised.
    c.Fill([star](glm::vec2 p) { return Polygon(p - glm::vec2(0.0f, -2.0f), star) - 1.5f; },
           glm::vec4(1.0f, 0.95f, 0.65f, 1.0f));
    c.Fill([](glm::vec2 p) { return Capsule(p, {40.0f, 34.0f}, {52.0f, 26.0f}, 5.0f); }, glm::vec4(1, 1, 1, 0.55f));
    return c;
}

Canvas Crown()
{
    Canvas c(128, 128);
    const std::vector<glm::vec2> body = {{20, 92}, {16, 42}, {42, 66}, {64, 30}, {86, 66}, {112, 42}, {108, 92}};
    auto shape = [body](glm::vec2 p) {
        float d = Polygon(p, body) - 2.0f;
        d = Union(d, Box(p, {64, 98}, {46, 10}, 5.0f));
        // Each ball sits 4 px above its spike's point, and its 9 px radius hides the tip.
        for (glm::vec2 tip : {glm::vec2(16, 38), glm::vec2(64, 26), glm::vec2(112, 38)}) d = Union(d, Circle(p, tip, 9.0f));
        return d;
    };
    Outlined(c, shape, 5.0f, kGoldDark, VerticalGradient(kGoldLight, kGold, 20.0f, 100.0f));
    // Repeats the band's box from the shape above to give it a flat tone over the gradient; change
    // both together or the tint will no longer match the silhouette.
    c.Fill([](glm::vec2 p) { return Box(p, {64, 98}, {46, 10}, 5.0f); }, kGold * glm::vec4(0.92f, 0.9f, 0.9f, 1.0f));
    c.Fill([](glm::vec2 p) { return Circle(p, {64, 98}, 6.5f); }, glm::vec4(0.93f, 0.2f, 0.3f, 1.0f));
    for (float x : {38.0f, 90.0f})
        c.Fill([x](glm::vec2 p) { return Circle(p, {x, 98}, 5.0f); }, glm::vec4(0.2f, 0.55f, 0.95f, 1.0f));
    return c;
}

Canvas Star(bool active)
{
    Canvas c(128, 128);
    const auto pts = StarPoints({64.0f, 68.0f}, 56.0f, 25.0f, 5);
    // Both states share this shape and the same outline width, so switching between them changes
    // colours but not the silhouette.
    auto shape = [pts](glm::vec2 p) { return Polygon(p, pts) - 3.0f; };
    if (active) {
        Outlined(c, shape, 5.0f, glm::vec4(0.93f, 0.5f, 0.05f, 1.0f),
                 VerticalGradient(glm::vec4(1.0f, 0.93f, 0.4f, 1.0f), glm::vec4(1.0f, 0.72f, 0.1f, 1.0f), 12.0f, 118.0f));
        c.Fill([](glm::vec2 p) { return Capsule(p, {50.0f, 52.0f}, {58.0f, 40.0f}, 5.0f); }, glm::vec4(1, 1, 1, 0.6f));
    } else {
        Outlined(c, shape, 5.0f, glm::vec4(0.45f, 0.47f, 0.52f, 1.0f),
                 VerticalGradient(glm::vec4(0.78f, 0.79f, 0.82f, 1.0f), glm::vec4(0.64f, 0.66f, 0.7f, 1.0f), 12.0f, 118.0f));
    }
    return c;
}

Canvas Video()
{
    const std::vector<glm::vec2> lens = {{84, 64}, {114, 42}, {114, 86}};
    const std::vector<glm::vec2> play = {{42, 50}, {42, 78}, {66, 64}};
    return Glyph(128, [lens, play](glm::vec2 p) {
        const float body = Box(p, {50, 64}, {36, 28}, 10.0f);
        // The lens tip at x 84 reaches inside the body, whose right edge is x 86, so the two join.
        // The play triangle is subtracted last and stays a real hole.
        return Subtract(Union(body, Polygon(p, lens) - 3.0f), Polygon(p, play) - 1.0f);
    });
}

Canvas Spinner()
{
    Canvas c(128, 128);
    const glm::vec2 o(64.0f);
    const float r = 44.0f, w = 9.0f;
    c.Fill([=](glm::vec2 p) { return std::abs(Circle(p, o, r)) - w; },
           [o](glm::vec2 p) {
               // With y down, this gives 0 straight up, 0.25 right, 0.5 down and 0.75 left, so it
               // grows clockwise. The upper left quarter comes out between -0.25 and 0, and the
               // floor below wraps it to 0.75 to 1.
               float a = std::atan2(p.y - o.y, p.x - o.x) / (2.0f * kPi) + 0.25f;
               a -= std::floor(a);
               // Alpha runs from 0.08 through 0.31 at half a turn to 1. The jump back to 0.08 is
               // at the top, where the round head goes.
               return glm::vec4(1.0f, 1.0f, 1.0f, 0.08f + 0.92f * a * a);
           });
    // Round head at the bright end (straight up).
    c.Fill([=](glm::vec2 p) { return Circle(p, o + glm::vec2(-1.5f, -r), w); }, kWhite);
    return c;
}

Canvas Hand()
{
    Canvas c(192, 192);
    auto shape = [](glm::vec2 p) {
        float d = Capsule(p, {84, 32}, {84, 104}, 15.0f);
        d = Union(d, Box(p, {104, 128}, {36, 36}, 20.0f));
        d = Union(d, Capsule(p, {112, 98}, {112, 114}, 14.0f));
        d = Union(d, Capsule(p, {136, 102}, {136, 120}, 13.0f));
        d = Union(d, Capsule(p, {68, 128}, {50, 104}, 13.0f));
        return d;
    };
    c.Shadow(shape, {4.0f, 6.0f}, 6.0f, kShadow);
    Outlined(c, shape, 6.0f, glm::vec4(0.16f, 0.18f, 0.26f, 1.0f),
             VerticalGradient(kWhite, glm::vec4(0.9f, 0.92f, 0.96f, 1.0f), 20.0f, 170.0f));
    const glm::vec4 crease(0.16f, 0.18f, 0.26f, 0.8f);
    // The creases lie where neighbouring fingers meet: the first finger's right edge is 84 + 15 =
    // 99. The union has no inner edges, so without these strokes the fingers would merge.
    c.Fill([](glm::vec2 p) { return Capsule(p, {99, 104}, {99, 120}, 2.0f); }, crease);
    c.Fill([](glm::vec2 p) { return Capsule(p, {124, 108}, {124, 124}, 2.0f); }, crease);
    // The cuff is not part of the shape, so it carries its own border: the blue box is 5 px
    // smaller on every side. It overlaps the palm's bottom by 2 px.
    c.Fill([](glm::vec2 p) { return Box(p, {106, 174}, {30, 12}, 5.0f); }, glm::vec4(0.16f, 0.18f, 0.26f, 1.0f));
    c.Fill([](glm::vec2 p) { return Box(p, {106, 174}, {25, 7}, 3.0f); }, glm::vec4(0.25f, 0.55f, 0.95f, 1.0f));
    return c;
}

Canvas Chevron(bool left)
{
    const float s = left ? 1.0f : -1.0f;
    return Glyph(128, [s](glm::vec2 p) {
        // For the right arrow this is 128 - x, a mirror about the middle, so one set of strokes
        // serves both directions.
        const glm::vec2 q(64.0f + s * (p.x - 64.0f), p.y);
        return Union(Capsule(q, {78, 26}, {42, 64}, 13.0f), Capsule(q, {42, 64}, {78, 102}, 13.0f));
    });
}

Canvas Close()
{
    return Glyph(128, [](glm::vec2 p) {
        return Union(Capsule(p, {36, 36}, {92, 92}, 12.0f), Capsule(p, {92, 36}, {36, 92}, 12.0f));
    });
}

Canvas Check()
{
    return Glyph(128, [](glm::vec2 p) {
        return Union(Capsule(p, {28, 68}, {52, 92}, 12.0f), Capsule(p, {52, 92}, {100, 40}, 12.0f));
    });
}

Canvas Trophy()
{
    Canvas c(128, 128);
    auto shape = [](glm::vec2 p) {
        // Intersecting with 30 - y keeps only the part of the circle below y 30; the box above
        // supplies the flat rim, which the circle's top at y 14 would otherwise bulge over.
        float cup = Union(Box(p, {64, 32}, {30, 14}, 3.0f), Intersect(Circle(p, {64, 44}, 30.0f), 30.0f - p.y));
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec2 hc(64.0f + side * 30.0f, 46.0f);
            const float ring = std::abs(Circle(p, hc, 14.0f)) - 4.5f;
            // Keeps the outer half of each ring: x above 94 on the right, x below 34 on the left.
            cup = Union(cup, Intersect(ring, side * (64.0f + side * 30.0f - p.x)));
        }
        cup = Union(cup, Box(p, {64, 84}, {7, 12}));
        cup = Union(cup, Box(p, {64, 100}, {24, 7}, 3.0f));
        return Union(cup, Box(p, {64, 112}, {32, 6}, 3.0f));
    };
    Outlined(c, shape, 5.0f, kGoldDark, VerticalGradient(kGoldLight, kGold, 14.0f, 116.0f));
    const auto star = StarPoints({64.0f, 46.0f}, 15.0f, 6.5f, 5);
    c.Fill([star](glm::vec2 p) { return Polygon(p, star) - 1.0f; }, glm::vec4(1.0f, 0.97f, 0.75f, 1.0f));
    c.Fill([](glm::vec2 p) { return Box(p, {64, 112}, {32, 6}, 3.0f); }, kGoldDark * glm::vec4(1, 1, 1, 0.5f));
    return c;
}

Canvas Lock()
{
    return Glyph(128, [](glm::vec2 p) {
        // Keeps the ring's upper half, which ends at y 50. The body starts at y 60, so the legs
        // bridge the gap; they span x 33 to 47 and 81 to 95, exactly the ring's width there.
        const float arc = Intersect(std::abs(Circle(p, {64, 50}, 24.0f)) - 7.0f, p.y - 50.0f);
        const float legs = Union(Box(p, {40, 60}, {7, 10}), Box(p, {88, 60}, {7, 10}));
        const float body = Box(p, {64, 88}, {38, 28}, 9.0f);
        const float hole = Union(Circle(p, {64, 82}, 7.0f), Box(p, {64, 94}, {3.5f, 9.0f}, 2.0f));
        return Subtract(Union(Union(arc, legs), body), hole);
    });
}

} // namespace

// Only appends, so sprites already in the list stay, and a second call would add every name again.
void AddIcons(std::vector<Sprite>& out)
{
    out.push_back({"icon-settings", Gear()});
    out.push_back({"icon-coin", Coin()});
    out.push_back({"icon-crown", Crown()});
    out.push_back({"icon-star", Star(true)});
    out.push_back({"icon-star-inactive", Star(false)});
    out.push_back({"icon-video", Video()});
    out.push_back({"icon-spinner", Spinner()});
    out.push_back({"icon-hand", Hand()});
    out.push_back({"icon-arrow-left", Chevron(true)});
    out.push_back({"icon-arrow-right", Chevron(false)});
    out.push_back({"icon-close", Close()});
    out.push_back({"icon-check", Check()});
    out.push_back({"icon-trophy", Trophy()});
    out.push_back({"icon-lock", Lock()});
}

} // namespace SpriteGen
