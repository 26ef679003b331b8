/*
 * Draws antialiased shapes into a float image and converts it to 8-bit RGBA. A Shape gives the
 * signed distance from a point to an edge, negative inside, and a Paint gives the colour at a
 * point; the Sdf functions supply distances and helpers for building shapes. Fill and Shadow blend
 * over what is already there, so later calls land on top. Pixels hold colour multiplied by alpha
 * until ToRgba8 divides it out again.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SpriteGen {

Paint Solid(const glm::vec4& color)
{
    return [color](glm::vec2) { return color; };
}

// Clamped outside y0 to y1, which must differ because their difference is the divisor.
Paint VerticalGradient(const glm::vec4& top, const glm::vec4& bottom, float y0, float y1)
{
    return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f))
{
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Samples at the pixel centre, hence the half.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge spreads over one pixel: distance -0.5 or less covers fully, 0 covers half,
            // and 0.5 or more not at all.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const glm::vec4 c = paint(p);
            const float a = c.a * coverage;
            glm::vec4& d = pixels_[static_cast<size_t>(y * width_ + x)];
            // Paints return plain colour and the multiplication by alpha happens here. Alpha 0.8
            // at half coverage gives 0.4, so 60% of the old pixel remains.
            d = glm::vec4(glm::vec3(c) * a, a) + d * (1.0f - a);
        }
}

void Canvas::Shadow(const Shape& shape, glm::vec2 offset, float softness, const glm::vec4& color)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Moving the sample point back by the offset moves the shadow forward by it.
            const float d = shape(p - offset);
            const float t = std::clamp(0.5f - d / std::max(1.0f, softness), 0.0f, 1.0f);
            // A smooth S-curve across the softness width, centred on the edge. With softness 8,
            // the edge itself gets 0.5 of the alpha and a point 2 pixels outside about 0.16.
            const float a = color.a * t * t * (3.0f - 2.0f * t);
            if (a <= 0.0f) continue;
            glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
            dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
        }
}

// Fully transparent pixels get the colour of their neighbours but keep alpha 0. Without this they
// would be black, and filtered sampling would draw dark fringes round the shapes.
std::vector<std::uint8_t> Canvas::ToRgba8() const
{
    const size_t n = pixels_.size();
    std::vector<glm::vec3> rgb(n, glm::vec3(0.0f));
    std::vector<std::uint8_t> known(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (pixels_[i].a > 1e-4f) {
            rgb[i] = glm::vec3(pixels_[i]) / pixels_[i].a;
            known[i] = 1;
        }
    // Bleed colours outwards a few pixels into the transparent area.
    for (int pass = 0; pass < 6; ++pass) {
        // Each pass reads the old arrays and writes the copies, so colour spreads exactly one
        // pixel per pass whatever the scan order.
        std::vector<std::uint8_t> next = known;
        std::vector<glm::vec3> nextRgb = rgb;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y * width_ + x);
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny * width_ + nx);
                        if (known[j]) {
                            sum += rgb[j];
                            ++count;
                        }
                    }
                if (count > 0) {
                    nextRgb[i] = sum / static_cast<float>(count);
                    next[i] = 1;
                }
            }
        known.swap(next);
        rgb.swap(nextRgb);
    }
    std::vector<std::uint8_t> out(n * 4);
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < n; ++i) {
        out[i * 4 + 0] = q(rgb[i].r);
        out[i * 4 + 1] = q(rgb[i].g);
        out[i * 4 + 2] = q(rgb[i].b);
        // Alpha comes from the canvas itself, so the bleeding never makes a pixel visible.
        out[i * 4 + 3] = q(pixels_[i].a);
    }
    return out;
}

namespace Sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius)
{
    // half is the full outer half size, rounding included. With half (10, 6) and radius 2, a point
    // 13 to the right of the centre gives q = (5, -4) and a distance of 5 - 2 = 3.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r)
{
    const glm::vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment, held between its ends. a and b must differ,
    // or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Needs at least one vertex, and neighbouring vertices must differ. The outline closes itself,
// because j starts at the last vertex.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        // Compares squared distances, so a single square root at the end is enough.
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign each time an edge crosses the ray from p, so an odd number of crossings
        // means inside, whichever way the vertices run.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points, float rotation)
{
    std::vector<glm::vec2> v;
    constexpr float kPi = 3.14159265358979323846f;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points towards smaller y when rotation is 0. Five points give ten
        // vertices, 36 degrees apart, alternating outer and inner.
        const float a = rotation - kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

// A quarter turn takes (1, 0) to (0, 1) about the origin. To turn a shape, rotate its sample point
// by the opposite angle.
glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians)
{
    const float s = std::sin(radians), co = std::cos(radians);
    const glm::vec2 d = p - c;
    return c + glm::vec2(d.x * co - d.y * s, d.x * s + d.y * co);
}

} // namespace Sdf

} // namespace SpriteGen
