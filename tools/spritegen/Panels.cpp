// Sliceable interface pieces (buttons, panels, bars, toggle) and plain shapes. They are drawn in white and
// greys so the interface tints them with its own colours; borders keep the rounded corners out of the stretch,
// so every corner radius stays below its borders and each side has a straight stretch between them.
#include "SpriteSet.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace SpriteGen {

namespace {

const glm::vec4 kLip(0.7f, 0.71f, 0.74f, 1.0f);

glm::vec4 Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

// A raised rounded shape: a darker lip under a face lit from above.
Canvas Raised(int w, int h, float radius, float lip)
{
    Canvas c(w, h);
    const glm::vec2 half(static_cast<float>(w) * 0.5f - 2.0f, (static_cast<float>(h) - lip) * 0.5f - 2.0f);
    const glm::vec2 top(static_cast<float>(w) * 0.5f, half.y + 2.0f);
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, top + glm::vec2(0.0f, lip), half, radius); }, kLip);
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, top, half, radius); },
           VerticalGradient(kWhite, Grey(0.9f), 2.0f, 2.0f + 2.0f * half.y));
    return c;
}

Canvas Flat(int w, int h, float radius, const Paint& paint)
{
    Canvas c(w, h);
    const glm::vec2 centre(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    const glm::vec2 half = centre - glm::vec2(2.0f);
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, centre, half, radius); }, paint);
    return c;
}

Canvas Outlined(int w, int h, float radius, float outline)
{
    Canvas c(w, h);
    const glm::vec2 centre(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    const glm::vec2 half = centre - glm::vec2(2.0f);
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, centre, half, radius); }, Grey(0.78f));
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, centre, half - glm::vec2(outline), radius - outline); }, kWhite);
    return c;
}

// The keyboard focus: a bright rounded ring with a dark halo outside it, hollow in the middle.
Canvas FocusRing()
{
    Canvas c(128, 128);
    const glm::vec2 centre(64.0f);
    const glm::vec2 half(56.0f);
    // An invisible white fill keeps the hollow's colour white, so filtering the stretched middle stays clean.
    c.Fill([=](glm::vec2 p) { return Sdf::Box(p, centre, half - glm::vec2(5.0f), 30.0f); },
           glm::vec4(1.0f, 1.0f, 1.0f, 0.0015f));
    c.Fill(
        [=](glm::vec2 p) {
            const float d = Sdf::Box(p, centre, half - glm::vec2(5.0f), 30.0f);
            return Sdf::Intersect(d - 9.0f, -d);
        },
        glm::vec4(0.05f, 0.08f, 0.2f, 0.45f));
    c.Fill([=](glm::vec2 p) { return std::abs(Sdf::Box(p, centre, half - glm::vec2(5.0f), 30.0f)) - 5.0f; }, kWhite);
    return c;
}

// A banner for titles: a wide rounded body over two darker tails that stick out at its lower ends.
Canvas Ribbon()
{
    Canvas c(256, 128);
    for (float x : {30.0f, 226.0f})
        c.Fill([x](glm::vec2 p) { return Sdf::Box(p, {x, 70.0f}, {26.0f, 28.0f}, 6.0f); }, Grey(0.7f));
    c.Fill([](glm::vec2 p) { return Sdf::Box(p, {128.0f, 58.0f}, {100.0f, 44.0f}, 16.0f); }, Grey(0.6f));
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Box(p, {128.0f, 54.0f}, {100.0f, 42.0f}, 16.0f);
        },
        VerticalGradient(kWhite, Grey(0.9f), 12.0f, 96.0f));
    return c;
}

Canvas Square(const glm::vec4& color)
{
    Canvas c(32, 32);
    c.Fill([](glm::vec2 p) { return Sdf::Box(p, glm::vec2(16.0f), glm::vec2(17.0f)); }, color);
    return c;
}

Canvas ProgressBackground()
{
    Canvas c(128, 64);
    c.Fill([](glm::vec2 p) { return Sdf::Box(p, {64.0f, 32.0f}, {62.0f, 30.0f}, 24.0f); }, Grey(0.72f));
    // Recessed look: the inner part is lighter and sits a little lower.
    c.Fill([](glm::vec2 p) { return Sdf::Box(p, {64.0f, 34.0f}, {58.0f, 25.0f}, 19.0f); }, Grey(0.9f));
    return c;
}

Canvas ProgressFill()
{
    Canvas c(128, 64);
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Box(p, {64.0f, 32.0f}, {62.0f, 30.0f}, 24.0f);
        },
        VerticalGradient(kWhite, Grey(0.8f), 2.0f, 62.0f));
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Capsule(p, {20.0f, 17.0f}, {108.0f, 17.0f}, 6.0f);
        },
        glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    return c;
}

Canvas ToggleKnob()
{
    Canvas c(72, 72);
    c.Shadow([](glm::vec2 p) { return Sdf::Circle(p, {36.0f, 36.0f}, 30.0f); }, {0.0f, 3.0f}, 5.0f, Grey(0.0f, 0.3f));
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Circle(p, {36.0f, 35.0f}, 30.0f);
        },
        VerticalGradient(kWhite, Grey(0.92f), 5.0f, 65.0f));
    return c;
}

Canvas Dust()
{
    Canvas c(64, 64);
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Circle(p, {32.0f, 32.0f}, 31.0f);
        },
        [](glm::vec2 p) {
            const float t = std::clamp(glm::length(p - glm::vec2(32.0f)) / 31.0f, 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, std::pow(1.0f - t, 1.6f));
        });
    return c;
}

Canvas Sparkle()
{
    Canvas c(64, 64);
    const auto star = Sdf::StarPoints({32.0f, 32.0f}, 30.0f, 7.0f, 4);
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::Circle(p, {32.0f, 32.0f}, 20.0f);
        },
        [](glm::vec2 p) {
            const float t = std::clamp(glm::length(p - glm::vec2(32.0f)) / 20.0f, 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.45f * (1.0f - t) * (1.0f - t));
        });
    c.Fill([star](glm::vec2 p) { return Sdf::Polygon(p, star) - 1.0f; }, kWhite);
    return c;
}

// The sunburst behind a reward: soft rays from a glowing middle, fading out before the rim.
Canvas Rays()
{
    constexpr int kSize = 256;
    constexpr int kRays = 12;
    constexpr float kRadius = kSize * 0.5f - 1.0f;
    const glm::vec2 centre(kSize * 0.5f);
    Canvas c(kSize, kSize);
    c.Fill([centre](glm::vec2 p) { return Sdf::Circle(p, centre, kRadius); },
           [centre](glm::vec2 p) {
               const glm::vec2 d = p - centre;
               const float r = glm::length(d) / kRadius;
               // 0 on a ray's axis, 1 half-way between two rays.
               const float turns = (std::atan2(d.y, d.x) / (2.0f * glm::pi<float>()) + 1.0f) * kRays;
               const float across = std::abs(turns - std::floor(turns) - 0.5f) * 2.0f;
               const float ray = glm::smoothstep(0.62f, 0.38f, across) * std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 1.3f);
               const float glow = 0.8f * std::pow(std::clamp(1.0f - r / 0.4f, 0.0f, 1.0f), 2.0f);
               return glm::vec4(1.0f, 1.0f, 1.0f, std::max(ray * 0.8f, glow));
           });
    return c;
}

} // namespace

void AddPanels(std::vector<Sprite>& out)
{
    out.push_back({"button", Raised(128, 128, 36.0f, 10.0f), {44, 52, 44, 44}});
    out.push_back({"button-flat", Flat(128, 128, 36.0f, Solid(kWhite)), {42, 42, 42, 42}});
    out.push_back({"button-pill", Raised(128, 104, 38.0f, 10.0f), {50, 56, 50, 44}});
    out.push_back({"panel", Flat(192, 192, 48.0f, VerticalGradient(kWhite, Grey(0.95f), 0.0f, 192.0f)), {56, 56, 56, 56}});
    out.push_back({"panel-outline", Outlined(192, 192, 48.0f, 8.0f), {56, 56, 56, 56}});
    out.push_back({"progress-bg", ProgressBackground(), {32, 30, 32, 30}});
    out.push_back({"progress-fill", ProgressFill(), {32, 30, 32, 30}});
    out.push_back(
        {"toggle-bg", Flat(136, 72, 28.0f, VerticalGradient(Grey(0.95f), Grey(0.85f), 0.0f, 72.0f)), {36, 34, 36, 34}});
    out.push_back({"toggle-knob", ToggleKnob(), {0, 0, 0, 0}});
    out.push_back({"level-badge", Outlined(160, 96, 38.0f, 7.0f), {48, 46, 48, 46}});
    out.push_back({"focus-ring", FocusRing(), {48, 48, 48, 48}});
    out.push_back({"ribbon", Ribbon(), {72, 52, 72, 48}});
    Canvas circle(256, 256);
    circle.Fill([](glm::vec2 p) { return Sdf::Circle(p, {128.0f, 128.0f}, 126.0f); }, kWhite);
    out.push_back({"circle", std::move(circle), {0, 0, 0, 0}});
    out.push_back({"white-square", Square(kWhite), {0, 0, 0, 0}});
    out.push_back({"black-square", Square(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)), {0, 0, 0, 0}});
    out.push_back({"dust", Dust(), {0, 0, 0, 0}});
    out.push_back({"sparkle", Sparkle(), {0, 0, 0, 0}});
    out.push_back({"rays", Rays(), {0, 0, 0, 0}});
}

} // namespace SpriteGen
